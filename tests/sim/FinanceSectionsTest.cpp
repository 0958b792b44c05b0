/*
 * Checks that the stock, loan and account sections of a save, and the business climate inside the
 * clock section, come back unchanged and are refused when damaged. FillEconomyRecords sets the
 * global records, and one table of save and load functions lets the same loops drive the first
 * three sections. Damage is written straight into saved bytes, so the offsets here are the file's
 * layout and must change with it. A refused load is judged by saving again and comparing the
 * bytes.
 */
#include "AccountsFixture.h"
#include "core/GameSections.h"
#include "sim/FinanceSections.h"
#include "sim/GameClockSection.h"

#include "ui/windows/game/DropDownList.h"

#include <random>

namespace {

// Fills every record of the economy's sections with varied, sound values.
void FillEconomyRecords()
{
    // The fixed seed gives the same values on each call, so a refill brings back exactly the
    // records an earlier fill made.
    std::mt19937_64 gen(42);
    // The whole structure is filled as a plain run of 64-bit words, so this relies on it holding
    // nothing else.
    auto* finance = reinterpret_cast<int64_t*>(&g_Finance);
    // The shift leaves 0 to 2^56 - 1, and taking off 2^54 mixes in negative amounts without coming
    // near the 64-bit limits.
    for (size_t i = 0; i < sizeof(g_Finance) / 8; ++i)
        finance[i] = static_cast<int64_t>(gen() >> 8) - (int64_t{1} << 54);
    // Set after the random fill, because the load checks this amount against kCashLimit and the
    // offset test looks for this exact number.
    g_Finance.Years[0].Cash = 123'456'789;
    for (auto& row : g_FinanceDaily)
        for (int64_t& v : row)
            v = static_cast<int64_t>(gen());
    g_ConsumptionTaxBase = 987'654'321;
    // The reset comes first: it supplies the fields the loop leaves alone, such as the price.
    ResetStockRecords();
    for (int i = 0; i < kStockCount; ++i) {
        StockRecord& s = g_StockRecords[i];
        // The remainder stays below kMaxSharesHeld, as the load refuses a count above it or below
        // zero.
        s.SharesHeld = static_cast<int64_t>(gen() % kMaxSharesHeld);
        // Dropping four bits keeps the value under 2^60, so the cast cannot make it negative.
        s.TotalPaid = static_cast<int64_t>(gen() >> 4);
        s.Dividend = i;
        for (int64_t& h : s.History)
            h = static_cast<int64_t>(gen() % 5000);
    }
    // Every third loan is active: 0, 3, 6 and so on. The remainders keep the checked fields in
    // range; loan 15 gets month 1 + 15 % 12 = 4, day 16 and term code 0.
    for (int i = 0; i < kLoanCount; i += 3)
        g_LoanRecords[i] = LoanRecord{1, 0, 1'000'000 + i, 5'000 + i, 2010 + i, 1 + i % 12, 1 + i % 28, i % 5};
    for (int i = 0; i < 30; ++i)
        g_InterestRate.History[i] = 400 + i;
    g_BusinessClimate = BusinessClimateState{123, 200, 1'800, 9'999, -42};
}

using EconomySaveFn = bool (*)(uint8_t*);
using EconomyLoadFn = bool (*)(const uint8_t*, uint64_t);
// One section's size and its save and load functions, so that one loop can serve all three.
struct EconomySectionCase {
    const char* Name;
    uint32_t Size;
    EconomySaveFn Save;
    EconomyLoadFn Load;
};
// The order matters: Damage::Section below is an index into this table, with 0 for stocks, 1 for
// loans and 2 for accounts.
const EconomySectionCase kEconomySections[] = {
    {"stocks", kStockSectionSize, SaveStockSection, LoadStockSection},
    {"loans", kLoanSectionSize, SaveLoanSection, LoadLoanSection},
    {"accounts", kFinanceHistorySectionSize, SaveFinanceHistorySection, LoadFinanceHistorySection},
};

TEST_F(AccountsTest, EconomySectionsRoundTripByteForByte)
{
    FillEconomyRecords();
    for (const EconomySectionCase& c : kEconomySections) {
        // The two buffers start with different bytes, so a byte the save leaves unwritten makes
        // them differ.
        std::vector<uint8_t> first(c.Size), second(c.Size, 0xCD);
        ASSERT_TRUE(c.Save(first.data())) << c.Name;
        // Clear the records, read them back and write them again.
        std::memset(&g_Finance, 0, sizeof(g_Finance));
        std::memset(g_FinanceDaily, 0, sizeof(g_FinanceDaily));
        g_ConsumptionTaxBase = 0;
        std::memset(g_StockRecords, 0, sizeof(g_StockRecords));
        std::memset(g_LoanRecords, 0, sizeof(g_LoanRecords));
        g_InterestRate = InterestRateState{};
        ASSERT_TRUE(c.Load(first.data(), first.size())) << c.Name;
        ASSERT_TRUE(c.Save(second.data())) << c.Name;
        EXPECT_EQ(first, second) << c.Name;
        // The records of the other sections were cleared as well, and the next pass has to save
        // filled ones.
        FillEconomyRecords();
    }
    // The fields sit where the file puts them.
    std::vector<uint8_t> bytes(kFinanceHistorySectionSize);
    SaveFinanceHistorySection(bytes.data());
    int64_t cash = 0, base = 0, daily = 0;
    std::memcpy(&cash, bytes.data() + 176, 8);
    std::memcpy(&base, bytes.data() + 13'632, 8);
    // A daily row is 496 bytes, 62 amounts of 8. Row 3, amount 2 is at 7'680 + 1'488 + 16 = 9'184.
    std::memcpy(&daily, bytes.data() + 7'680 + 496 * 3 + 8 * 2, 8);
    EXPECT_EQ(cash, 123'456'789);
    EXPECT_EQ(base, 987'654'321);
    EXPECT_EQ(daily, g_FinanceDaily[3][2]);
    bytes.assign(kLoanSectionSize, 0);
    SaveLoanSection(bytes.data());
    int64_t rate = 0;
    // The interest rates follow the loans at byte 2'000, 8 bytes each. Entry 5 was filled with 400
    // + 5 = 405.
    std::memcpy(&rate, bytes.data() + 2'000 + 8 * 5, 8);
    EXPECT_EQ(rate, 405);
    bytes.assign(kStockSectionSize, 0);
    SaveStockSection(bytes.data());
    int32_t price = 0;
    // A stock record is 552 bytes with its 32-bit price at byte 16, so stock 7's price is at
    // 3'880.
    std::memcpy(&price, bytes.data() + 552 * 7 + 16, 4);
    EXPECT_EQ(price, g_StockRecords[7].Price);

    std::vector<uint8_t> clock(kClockSectionSize), again(kClockSectionSize);
    ASSERT_TRUE(SaveClockSection(clock.data()));
    // The climate travels in the clock section, so it is cleared and read back separately from the
    // three economy sections.
    g_BusinessClimate = BusinessClimateState{};
    ASSERT_TRUE(LoadClockSection(clock.data(), clock.size()));
    EXPECT_EQ(g_BusinessClimate.Period3, 9'999);
    EXPECT_EQ(g_BusinessClimate.Index, -42);
    SaveClockSection(again.data());
    EXPECT_EQ(clock, again);
}

// A damaged section is refused whole: the records stay as they were.
TEST_F(AccountsTest, DamagedEconomySectionsAreRefused)
{
    // Width bytes of Value are laid over the saved section at Offset. With a width of 4 the low
    // half is copied, which relies on a little-endian machine.
    struct Damage {
        int Section; // index into kEconomySections
        size_t Offset;
        int64_t Value;
        int Width;
        const char* What;
    } damages[] = {
        {0, 552 * 3 + 8, -1, 8, "negative shares"},
        {0, 552 * 49 + 8, kMaxSharesHeld + 1, 8, "shares over the cap"},
        {0, 552 * 10 + 16, -5, 4, "negative price"},
        {1, 40 * 4, 2, 4, "active word 2"},
        {1, 40 * 0 + 28, 13, 4, "month 13"},
        {1, 40 * 3 + 32, 0, 4, "day 0"},
        {1, 40 * 6 + 36, -1, 4, "negative term"},
        {1, 40 * 9 + 8, -1, 8, "negative principal"},
        {1, 40 * 9 + 8, kLargestLoanAmount + 1, 8, "principal over the largest loan"},
        {1, 40 * 12 + 8, INT64_MAX, 8, "principal far over"},
        {1, 40 * 15 + 16, -1, 8, "negative interest"},
        {1, 40 * 15 + 16, kLargestLoanInterest + 1, 8, "interest over the most a loan carries"},
        {1, 40 * 18 + 16, INT64_MAX, 8, "interest far over"},
        {2, 176, kCashLimit + 1, 8, "cash over the limit"},
        {2, 176, INT64_MIN, 8, "cash far below"},
    };
    // One fill is enough for all cases, because a refused load must leave the records as they are.
    FillEconomyRecords();
    for (const Damage& d : damages) {
        const EconomySectionCase& c = kEconomySections[d.Section];
        std::vector<uint8_t> bytes(c.Size), after(c.Size);
        c.Save(bytes.data());
        std::memcpy(bytes.data() + d.Offset, &d.Value, static_cast<size_t>(d.Width));
        // A record the damage lands in must be active to count.
        if (d.Section == 1 && d.Offset % 40 != 0) {
            // Dividing and multiplying by 40 rounds down to the start of the record: offset 368,
            // loan 9's principal, gives 360, its active word. Damage to the active word itself, at
            // a multiple of 40, is left alone.
            const int32_t one = 1;
            std::memcpy(bytes.data() + d.Offset / 40 * 40, &one, 4);
        }
        // Saved from the records, not from the damaged bytes, so a load that changed even one
        // field before refusing would make the two differ.
        std::vector<uint8_t> before(c.Size);
        c.Save(before.data());
        EXPECT_FALSE(c.Load(bytes.data(), bytes.size())) << d.What;
        c.Save(after.data());
        EXPECT_EQ(before, after) << d.What;
    }
    // Wrong sizes and no bytes.
    for (const EconomySectionCase& c : kEconomySections) {
        // One byte larger than the section, so the oversized load has real memory behind the size
        // it is given.
        std::vector<uint8_t> bytes(c.Size + 1);
        c.Save(bytes.data());
        EXPECT_FALSE(c.Load(bytes.data(), c.Size - 1)) << c.Name;
        EXPECT_FALSE(c.Load(bytes.data(), c.Size + 1)) << c.Name;
        EXPECT_FALSE(c.Load(nullptr, c.Size)) << c.Name;
    }
    // The largest loan the bank's list offers at the highest rate for the
    // longest term is taken, as is an empty principal.
    EXPECT_EQ(g_LoanAmountTable[kLoanAmountRows - 1], kLargestLoanAmount);
    std::memset(g_LoanRecords, 0, sizeof(g_LoanRecords));
    // The checked fields stand at their upper ends together: amount, interest, month 12, day 31
    // and the longest term code. One more on the amount or interest is refused above.
    g_LoanRecords[0] = LoanRecord{1, 0, kLargestLoanAmount, kLargestLoanInterest, 2050, 12, 31, kMaxLoanTermCode};
    g_LoanRecords[1] = LoanRecord{1, 0, 0, 0, 2011, 1, 1, 0};
    std::vector<uint8_t> largest(kLoanSectionSize);
    SaveLoanSection(largest.data());
    // Cleared so that the interest checked below can only have come from the bytes.
    std::memset(g_LoanRecords, 0, sizeof(g_LoanRecords));
    EXPECT_TRUE(LoadLoanSection(largest.data(), largest.size()));
    EXPECT_EQ(g_LoanRecords[0].Interest, kLargestLoanInterest);

    // An inactive loan's words are not checked.
    std::vector<uint8_t> loans(kLoanSectionSize);
    std::memset(g_LoanRecords, 0, sizeof(g_LoanRecords));
    SaveLoanSection(loans.data());
    const int32_t month = 77;
    // Byte 28 is the month of loan 0. Month 13 was refused there while the loan was active; 77
    // passes now because its active word is 0.
    std::memcpy(loans.data() + 28, &month, 4);
    EXPECT_TRUE(LoadLoanSection(loans.data(), loans.size()));
}

TEST_F(AccountsTest, DamagedClimateRefusesTheClockSection)
{
    // The second and third cases hold the high and low ends that load, and the refused ones step
    // past an end: phase 359 loads and 360 does not. The all-zero climate loads although 149 alone
    // is refused as the second value.
    struct Case {
        BusinessClimateState Climate;
        bool Sound;
    } cases[] = {
        {{0, 0, 0, 0, 0}, true},
        {{359, 249, 2'099, 11'999, 100}, true},
        {{0, 150, 1'400, 8'000, -100}, true},
        {{360, 150, 1'400, 8'000, 0}, false},
        {{-1, 150, 1'400, 8'000, 0}, false},
        {{0, 149, 1'400, 8'000, 0}, false},
        {{0, 150, 2'100, 8'000, 0}, false},
        {{0, 150, 1'400, -8'000, 0}, false},
        {{0, 150, 1'400, 8'000, 101}, false},
        {{0, 150, 1'400, 8'000, INT32_MIN}, false},
    };
    for (const Case& c : cases) {
        g_BusinessClimate = c.Climate;
        std::vector<uint8_t> bytes(kClockSectionSize);
        // The save writes the climate unchecked, so the unsound bytes can be made by the save
        // itself.
        SaveClockSection(bytes.data());
        // A sound climate with index 7, which no case uses, shows whether a refused load touched
        // the record.
        g_BusinessClimate = BusinessClimateState{1, 200, 1'500, 9'000, 7};
        EXPECT_EQ(LoadClockSection(bytes.data(), bytes.size()), c.Sound) << c.Climate.Phase << " " << c.Climate.Index;
        EXPECT_EQ(g_BusinessClimate.Index, c.Sound ? c.Climate.Index : 7);
    }
}

} // namespace
