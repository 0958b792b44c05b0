// Save section 16, the station timetables: the byte-for-byte round trip
// through the container's handler that the world load installs, the damaged
// sections that are refused with the timetables left as they were, and the
// generated benchmark map's departures.
#include "core/GameHooks.h"
#include "core/SaveSections.h"
#include "core/WorldPointers.h"
#include "support/GeneratedMapWorld.h"
#include "tools/datagen/GenTimetables.h"
#include "trains/StationTimetable.h"
#include "trains/StationTimetableSection.h"
#include "world/StationTable.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Copies the live block into a vector, so the result stays a snapshot when the block changes
// later. It reads through g_pStationTimetables and so must not be called between
// FreeStationTimetables and CreateStationTimetables.
std::vector<uint8_t> TimetableBlockBytes()
{
    const auto* p = reinterpret_cast<const uint8_t*>(g_pStationTimetables);
    return {p, p + kStationTimetableSectionSize};
}

// Goes through the section's installed handler, not straight to the block. The buffer has twice
// the section's size and is then cut to the size the call reports, so a wrong length shows in the
// caller's comparison.
std::vector<uint8_t> SerializeTimetableSection()
{
    std::vector<uint8_t> out(static_cast<size_t>(GetSectionSize(kTimetableSection) * 2));
    uint64_t size = 0;
    EXPECT_TRUE(SerializeSection(kTimetableSection, out.data(), &size));
    out.resize(static_cast<size_t>(size));
    return out;
}

// Every kind of entry: each flag bit that is ever set, weekday bit 7 and
// month bits 12-15 (kept by the clears), per-platform minute maps and the
// reserved bytes as they were stored.
void FillTimetables(StationTimetableRecord* block)
{
    // The fixed seed gives the same block on every run, so a failure can be repeated.
    uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1'103'515'245u + 12'345u;
        // The low bits of such a generator repeat after very few steps (the lowest just
        // alternates), so the bottom eight are dropped.
        return seed >> 8;
    };
    for (int s = 0; s < kTimetableStationCount; ++s) {
        StationTimetableRecord& r = block[s];
        for (auto& platform : r.MinuteMaps)
            for (auto& map : platform)
                for (uint8_t& b : map)
                    b = static_cast<uint8_t>(next());
        for (int t = 0; t < kTimetableTrainCount; ++t) {
            for (int p = 0; p < kTimetablePlatformCount; ++p) {
                // The unused bits must stay clear, because a section with one of them set is
                // refused on load. Weekdays and months may take any value.
                r.Flags[t][p] = static_cast<uint16_t>(next() & ~kStopUnusedBits);
                r.Weekdays[t][p] = static_cast<uint8_t>(next());
                r.Months[t][p] = static_cast<uint16_t>(next());
            }
        }
        // Position and value both differ from record to record (station 0 has 1 in byte 0, station
        // 99 has 100 in byte 99), so swapped records would not compare equal.
        r.Reserved[s] = static_cast<uint8_t>(s + 1);
    }
}

class StationTimetableSectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved before CreateStationTimetables, which installs its own InitStationTimetable hook.
        m_Hooks = g_GameHooks;
        ResetSectionHandlers();
        CreateStationTimetables();
    }
    void TearDown() override
    {
        // Freeing also clears the timetable hook, so the saved hooks go back only after it; the
        // other way round, the restored hook would be lost.
        FreeStationTimetables();
        ResetSectionHandlers();
        g_GameHooks = m_Hooks;
        g_StopEntriesShared = 1;
    }

private:
    GameHooks m_Hooks;
};

TEST_F(StationTimetableSectionTest, WorldLoadInstallsTheBlockItsSectionAndTheStationBuildersHook)
{
    ASSERT_NE(g_pStationTimetables, nullptr);
    // That is 100 station records of 57,900 bytes each.
    EXPECT_EQ(GetSectionSize(kTimetableSection), 5'790'000u);
    ASSERT_NE(g_GameHooks.InitStationTimetable, nullptr);
    // A fresh world writes its initial timetables.
    auto fresh = std::make_unique<StationTimetableRecord>();
    InitStationTimetable(*fresh);
    const std::vector<uint8_t> bytes = SerializeTimetableSection();
    ASSERT_EQ(bytes.size(), kStationTimetableSectionSize);
    // Record 57 starts at byte 57 x 57,900 = 3,300,300 and has to equal a record initialised on
    // its own.
    EXPECT_EQ(std::memcmp(bytes.data() + 57 * sizeof(StationTimetableRecord), fresh.get(), sizeof(*fresh)), 0);

    // The station builder's hook starts a station's record again.
    g_pStationTimetables[57].Flags[0][0] = kStopStay;
    // The flag was changed to kStopStay just before, so finding the default again proves that the
    // hook rewrote the record.
    g_GameHooks.InitStationTimetable(57);
    EXPECT_EQ(g_pStationTimetables[57].Flags[0][0], kStopDefaultFlags);

    FreeStationTimetables();
    EXPECT_EQ(g_pStationTimetables, nullptr);
    EXPECT_EQ(g_GameHooks.InitStationTimetable, nullptr);
    // The block store keeps the section's bytes again.
    EXPECT_EQ(GetSectionSize(kTimetableSection), 5'790'000u);
    std::vector<uint8_t> stored(static_cast<size_t>(kStationTimetableSectionSize) * 2);
    uint64_t size = 0;
    EXPECT_TRUE(SerializeSection(kTimetableSection, stored.data(), &size));
    // TearDown frees the timetables, so the test hands them back as SetUp made them.
    CreateStationTimetables();
}

TEST_F(StationTimetableSectionTest, SectionRoundTripsByteForByte)
{
    FillTimetables(g_pStationTimetables);
    const std::vector<uint8_t> written = SerializeTimetableSection();
    // The section is the plain memory image of the block, with no header or conversion.
    EXPECT_EQ(written, TimetableBlockBytes());

    // Wipes the filled values first; otherwise a load that did nothing would still pass the
    // comparison below.
    InitStationTimetables();
    ASSERT_TRUE(DeserializeSection(kTimetableSection, written.data(), written.size()));
    EXPECT_EQ(TimetableBlockBytes(), written);
    EXPECT_EQ(SerializeTimetableSection(), written);
}

TEST_F(StationTimetableSectionTest, DamagedSectionIsRefusedAndTheTimetablesKept)
{
    FillTimetables(g_pStationTimetables);
    const std::vector<uint8_t> good = TimetableBlockBytes();
    constexpr size_t kRecord = sizeof(StationTimetableRecord);
    constexpr size_t kFlags = offsetof(StationTimetableRecord, Flags);
    // Sets bits without touching the others in the byte. Offset and bits are captured by value
    // because the returned function runs after setByte has ended.
    auto setByte = [](size_t offset, uint8_t bits) {
        return [offset, bits](std::vector<uint8_t>& b) { b[offset] |= bits; };
    };
    struct Case {
        std::string Name;
        std::function<void(std::vector<uint8_t>&)> Damage;
    };
    // Flag words are stored low byte first, so the odd offsets hit the high byte: 0x08 there is
    // bit 11, 0x40 is bit 14 and 0x30 is bits 12 and 13. FillTimetables left these bits clear, so
    // each case really changes the section.
    const std::vector<Case> cases = {
        {"empty", [](std::vector<uint8_t>& b) { b.clear(); }},
        {"one byte short", [](std::vector<uint8_t>& b) { b.pop_back(); }},
        {"one record short", [](std::vector<uint8_t>& b) { b.resize(b.size() - kRecord); }},
        {"one byte long", [](std::vector<uint8_t>& b) { b.push_back(0); }},
        {"flag bit 11, first entry", setByte(kFlags + 1, 0x08)},
        {"flag bit 14, last entry of the last record", setByte(99 * kRecord + kFlags + 599, 0x40)},
        {"flag bits 12 and 13, middle record", setByte(50 * kRecord + kFlags + 2 * 151 + 1, 0x30)},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = good;
        c.Damage(bytes);
        EXPECT_FALSE(IsStationTimetableSectionSound(bytes.data(), bytes.size())) << c.Name;
        EXPECT_FALSE(DeserializeSection(kTimetableSection, bytes.data(), bytes.size())) << c.Name;
        // Soundness has to be decided before anything is copied, or a refused section would leave
        // part of itself in the block.
        EXPECT_EQ(TimetableBlockBytes(), good) << c.Name;
    }
    EXPECT_FALSE(LoadStationTimetableSection(g_pStationTimetables, nullptr, kStationTimetableSectionSize));
    EXPECT_FALSE(LoadStationTimetableSection(nullptr, good.data(), good.size()));

    // Bits the program never reads but keeps (weekday bit 7, month bits 12
    // to 15, the reserved bytes, the locked bit) are a sound section.
    std::vector<uint8_t> kept = good;
    kept[3 * kRecord + offsetof(StationTimetableRecord, Weekdays)] = 0xFF;
    kept[3 * kRecord + offsetof(StationTimetableRecord, Months) + 1] = 0xFF;
    kept[3 * kRecord + offsetof(StationTimetableRecord, Reserved)] = 0xAB;
    // This replaces the whole high byte: bit 15 is set and bits 8 to 14 are cleared, so no refused
    // bit remains.
    kept[3 * kRecord + kFlags + 1] = 0x80;
    EXPECT_TRUE(DeserializeSection(kTimetableSection, kept.data(), kept.size()));
    EXPECT_EQ(TimetableBlockBytes(), kept);

    // Without the block the section is neither written nor read.
    FreeStationTimetables();
    // Freeing gave the section back to the block store, so the handler is installed by hand to see
    // how it answers without a block.
    SetSectionHandler(kTimetableSection, StationTimetableSectionHandler());
    std::vector<uint8_t> out(static_cast<size_t>(kStationTimetableSectionSize));
    // Starts at 1 so that the 0 expected below must have been written by the failing call.
    uint64_t size = 1;
    EXPECT_FALSE(SerializeSection(kTimetableSection, out.data(), &size));
    EXPECT_EQ(size, 0u);
    EXPECT_FALSE(DeserializeSection(kTimetableSection, good.data(), good.size()));
    CreateStationTimetables();
}

// Frees the timetables before the generated world goes.
struct GeneratedTimetables {
    GeneratedTimetables() { CreateStationTimetables(); }
    ~GeneratedTimetables() { FreeStationTimetables(); }
};

TEST(StationTimetableGeneratedMapTest, LoopAndLineStationsDepartEveryFewMinutes)
{
    GeneratedMapWorld world;
    // Must be declared after world: locals are destroyed in reverse order, which frees the
    // timetables first.
    GeneratedTimetables timetables;
    ASSERT_TRUE(world.Load());
    ASSERT_NE(g_pStationTable, nullptr);
    for (const GenStationDepartures& d : kGenStationDepartures) {
        // The generator's list names stations by cell, so the record's index has to be looked up
        // in the loaded table.
        const int station = g_pStationTable->FindStationIndexAt(d.X, d.Y, d.Level);
        ASSERT_GE(station, 0) << d.X << "," << d.Y << "," << d.Level;
        const StationTimetableRecord& r = g_pStationTimetables[station];
        for (int t : {0, 1, 2, 3, 59}) {
            EXPECT_EQ(GetStopRule(1, r, t), StopRule::Minutes) << "station " << station << " train " << t;
            // Every departure minute of the day, every month, weekday and
            // kind of day; no minute in between.
            for (int m = 0; m < kMinutesPerDay; ++m) {
                // With a first minute of 300 and an interval of 10, minutes 300 and 310 depart and
                // 305 does not. Minute 290 also divides evenly, so the lower bound is needed to
                // exclude it.
                const bool departs = m >= d.FirstMinute && (m - d.FirstMinute) % d.Interval == 0;
                for (int month : {1, 12})
                    for (int weekday : {0, 3, 6})
                        ASSERT_EQ(IsTimetableMinuteDue(1, r, t, m, month, weekday, weekday == 0), departs)
                            << "station " << station << " train " << t << " minute " << m;
            }
        }
    }
}

} // namespace
