/*
 * Saves and loads three of the economy's save sections and checks their bytes before a load. One
 * constant field table per section ties byte offsets to the global records, and both the writer
 * and the reader go through that table. A loader works in a fixed order: null and size, then the
 * section's check on the raw bytes, then the copy into the globals. The checks read single records
 * out of the bytes and leave the globals alone.
 */
#include "sim/FinanceSections.h"

#include <cstring>

#include "core/GameSections.h"
#include "sim/Accounts.h"
#include "sim/BusinessClimate.h"
#include "sim/InterestRate.h"
#include "sim/Loans.h"
#include "sim/Stocks.h"

namespace {

// Copies the record out instead of casting the pointer, since the bytes may not be aligned for T.
// The caller must make sure that offset plus sizeof(T) stays inside the buffer.
template <typename T>
T ReadFinanceRecord(const uint8_t* bytes, size_t offset)
{
    T value;
    std::memcpy(&value, bytes + offset, sizeof(T));
    return value;
}

// Zero passes besides the inclusive range: with 150 and 249, the values 0, 150 and 249 pass and
// 149 does not.
bool PeriodSound(int32_t period, int32_t low, int32_t high) { return period == 0 || (period >= low && period <= high); }

constexpr SectionField kStockSectionFields[] = {
    SectionFieldAt(0, g_StockRecords),
};
// The loans must stay at byte 0, where IsLoanSectionSound reads them as an array.
constexpr SectionField kLoanSectionFields[] = {
    SectionFieldAt(0, g_LoanRecords),
    SectionFieldAt(2000, g_InterestRate.History),
};
constexpr SectionField kFinanceHistorySectionFields[] = {
    SectionFieldAt(0, g_Finance),
    SectionFieldAt(7680, g_FinanceDaily),
    SectionFieldAt(13632, g_ConsumptionTaxBase),
};

constexpr SectionLayout kStockSectionLayout = MakeSectionLayout(kStockSectionFields, kStockSectionSize);
constexpr SectionLayout kLoanSectionLayout = MakeSectionLayout(kLoanSectionFields, kLoanSectionSize);
constexpr SectionLayout kFinanceHistorySectionLayout =
    MakeSectionLayout(kFinanceHistorySectionFields, kFinanceHistorySectionSize);

} // namespace

const SectionLayout& StockSectionLayout() { return kStockSectionLayout; }
const SectionLayout& LoanSectionLayout() { return kLoanSectionLayout; }
const SectionLayout& FinanceHistorySectionLayout() { return kFinanceHistorySectionLayout; }

bool SaveStockSection(uint8_t* dest)
{
    WriteSectionLayout(kStockSectionLayout, dest);
    return true;
}

// Sections 5, 6 and 8 are checked whole before they are taken over.
bool LoadStockSection(const uint8_t* bytes, uint64_t size)
{
    // The size test must come before the check, which reads kStockCount records without knowing
    // the length; the || stops at the first failure.
    if (bytes == nullptr || size != kStockSectionSize || !IsStockSectionSound(bytes))
        return false;
    return ReadSectionLayout(kStockSectionLayout, bytes, size);
}

bool SaveLoanSection(uint8_t* dest)
{
    WriteSectionLayout(kLoanSectionLayout, dest);
    return true;
}

bool LoadLoanSection(const uint8_t* bytes, uint64_t size)
{
    if (bytes == nullptr || size != kLoanSectionSize || !IsLoanSectionSound(bytes))
        return false;
    return ReadSectionLayout(kLoanSectionLayout, bytes, size);
}

bool SaveFinanceHistorySection(uint8_t* dest)
{
    WriteSectionLayout(kFinanceHistorySectionLayout, dest);
    return true;
}

bool LoadFinanceHistorySection(const uint8_t* bytes, uint64_t size)
{
    if (bytes == nullptr || size != kFinanceHistorySectionSize || !IsFinanceSectionSound(bytes))
        return false;
    return ReadSectionLayout(kFinanceHistorySectionLayout, bytes, size);
}

bool IsStockSectionSound(const uint8_t* bytes)
{
    for (int i = 0; i < kStockCount; ++i) {
        const auto s = ReadFinanceRecord<StockRecord>(bytes, sizeof(StockRecord) * static_cast<size_t>(i));
        if (s.SharesHeld < 0 || s.SharesHeld > kMaxSharesHeld || s.Price < 0)
            return false;
    }
    return true;
}

bool IsLoanSectionSound(const uint8_t* bytes)
{
    for (int i = 0; i < kLoanCount; ++i) {
        const auto r = ReadFinanceRecord<LoanRecord>(bytes, sizeof(LoanRecord) * static_cast<size_t>(i));
        // The word must be exactly 0 or 1; a loan with 0 then passes whatever its other fields
        // hold.
        if (r.Active != 0 && r.Active != 1)
            return false;
        if (r.Active == 1 && (r.MaturityMonth < 1 || r.MaturityMonth > 12 || r.MaturityDay < 1 ||
                              r.MaturityDay > 31 || r.TermCode < 0 || r.TermCode > kMaxLoanTermCode))
            return false;
        // The amounts no loan of the bank reaches: the sums of the bank
        // window and the accounts stay within range.
        if (r.Active == 1 && (r.Principal < 0 || r.Principal > kLargestLoanAmount || r.Interest < 0 ||
                              r.Interest > kLargestLoanInterest))
            return false;
    }
    return true;
}

bool IsFinanceSectionSound(const uint8_t* bytes)
{
    // Just the record at byte 0 is read; cash exactly at either limit passes.
    const auto r = ReadFinanceRecord<FinanceRecord>(bytes, 0);
    return r.Cash >= -kCashLimit && r.Cash <= kCashLimit;
}

bool IsBusinessClimateSound(const uint8_t* record)
{
    const auto c = ReadFinanceRecord<BusinessClimateState>(record, 0);
    // The upper phase bound is exclusive while the index bounds are inclusive: phase 360 is
    // refused, index 100 passes.
    return c.Phase >= 0 && c.Phase < 360 && PeriodSound(c.Period1, 150, 249) && PeriodSound(c.Period2, 1400, 2099) &&
           PeriodSound(c.Period3, 8000, 11999) && c.Index >= -100 && c.Index <= 100;
}
