// The event data of save section 1: the 14 slots, the three route arrays and
// the scheduling words, written and read byte for byte.
#include "EventTestSupport.h"

#include "Common/LittleEndian.h"
#include "app/GameSections.h"

#include <cstring>
#include <limits>
#include <vector>

namespace {

// Byte offsets from the start of the section. The three route arrays follow one another and end
// where the slots begin: 97280 + 3 * 2296 = 104168.
constexpr uint32_t kSchedulingOffset = 95408;
constexpr uint32_t kRoutesOffset = 97280;
constexpr uint32_t kSlotsOffset = 104168;

// Each slot takes 716 bytes, so slot 3's field 0x0D4 lies at 104168 + 3 * 716 + 212 = 106528.
uint32_t SlotWord(int slot, uint32_t field) { return kSlotsOffset + static_cast<uint32_t>(slot) * 716u + field; }

} // namespace

class EventSlotSectionTest : public EventWorldTest {
protected:
    // Every slot and route filled with its own values.
    static void FillEventData()
    {
        for (int s = 0; s < kEventSlotCount; ++s) {
            EventSlot& slot = g_EventSlots[s];
            slot.Active = s % 2;
            slot.Position[0] = 100.0f + static_cast<float>(s);
            slot.DailyRoll = 10 + s;
            slot.TurnHistory[63] = 0.25f * static_cast<float>(s);
            slot.StuckMinutes = 5.0f;
            // The last byte of the slot: 0x210 + 187 = 715. A slot written too short or at the
            // wrong stride shows up here.
            slot.Reserved210[187] = static_cast<uint8_t>(s);
            // Both ends of the accepted range appear: -1 in slot 13, and otherwise the slot's own
            // number. Values of 14 and -2 are refused below.
            slot.ObstacleSlot = s == 13 ? -1 : s;
            // The remainder keeps the index in 0 to 3, because the load refuses 4 for a slot that
            // is a water craft.
            slot.HarbourIndex = s % 4;
            slot.WaypointCount = 40;
            // The x value names its own place: route 2, waypoint 5 gets 205, so a swapped route or
            // waypoint is noticed. The constant y and h tell the three arrays apart.
            for (int k = 0; k < kEventRouteWaypoints; ++k)
                SetWaypoint(s, k, static_cast<float>(s * 100 + k), 2.0f, 3.0f);
        }
        g_EventSchedulingWords = {};
        g_EventSchedulingWords.Ports.X[0] = 40;
        g_EventSchedulingWords.Ports.Y[0] = 200;
        g_EventSchedulingWords.Ports.Direction[0] = 3;
        // An x of -1 marks port entry 1 as free. The damage test relies on this when it puts 9999
        // in that entry's y and expects the load to take it.
        g_EventSchedulingWords.Ports.X[1] = -1;
        g_EventSchedulingWords.Words[2] = 77;
    }
};

TEST_F(EventSlotSectionTest, RoundTripByteForByte)
{
    FillEventData();
    std::vector<uint8_t> bytes(kGameHeaderSectionSize);
    ASSERT_TRUE(SaveGameHeaderSection(bytes.data()));
    // The layout: slot 3's daily roll at 0xD4, its last reserved byte at 715;
    // route 2's waypoint 5 in each array; the scheduling words.
    EXPECT_EQ(LeRead32(bytes.data() + SlotWord(3, 0x0D4)), 13u);
    EXPECT_EQ(bytes[SlotWord(3, 715)], 3);
    float f = 0;
    // Route 2 starts 2 * 41 floats into the array, so its waypoint 5 is float 87, at byte 348. The
    // bytes are copied out because the buffer holds no float objects.
    std::memcpy(&f, bytes.data() + kRoutesOffset + (2 * 41 + 5) * 4, 4);
    EXPECT_EQ(f, 205.0f);
    // One route array is 14 routes * 41 floats * 4 bytes = 2296 bytes, which is the step from x to
    // y and from y to h.
    std::memcpy(&f, bytes.data() + kRoutesOffset + 2296 + (2 * 41 + 5) * 4, 4);
    EXPECT_EQ(f, 2.0f);
    std::memcpy(&f, bytes.data() + kRoutesOffset + 2 * 2296 + (2 * 41 + 5) * 4, 4);
    EXPECT_EQ(f, 3.0f);
    EXPECT_EQ(LeRead32(bytes.data() + kSchedulingOffset), 40u);
    // The ports take three groups of four words, 48 bytes, so Words[2] lies at 48 + 2 * 4 = 56.
    EXPECT_EQ(LeRead32(bytes.data() + kSchedulingOffset + 56), 77u);

    // Copies are taken before the globals are cleared. Without the clearing, a load that wrote
    // nothing would still compare equal.
    std::vector<uint8_t> slots(kEventSlotsBytes);
    std::memcpy(slots.data(), g_EventSlots, kEventSlotsBytes);
    std::vector<float> routes(g_EventRouteX, g_EventRouteX + kEventRouteFloats);
    std::memset(g_EventSlots, 0, sizeof(g_EventSlots));
    std::fill(g_EventRouteX, g_EventRouteX + kEventRouteFloats, 0.0f);
    g_EventSchedulingWords = {};

    ASSERT_TRUE(LoadGameHeaderSection(bytes.data(), bytes.size()));
    EXPECT_EQ(std::memcmp(slots.data(), g_EventSlots, kEventSlotsBytes), 0);
    EXPECT_TRUE(std::equal(routes.begin(), routes.end(), g_EventRouteX));
    EXPECT_EQ(g_EventSchedulingWords.Ports.Direction[0], 3);
    EXPECT_EQ(g_EventSchedulingWords.Words[2], 77);
}

TEST_F(EventSlotSectionTest, DamagedEventDataIsRefused)
{
    FillEventData();
    std::vector<uint8_t> good(kGameHeaderSectionSize);
    ASSERT_TRUE(SaveGameHeaderSection(good.data()));
    // One 32-bit word laid over an otherwise good section, and whether the load should still take
    // it.
    struct Case {
        const char* name;
        uint32_t offset;
        int32_t value;
        bool taken;
    };
    // Neighbouring values pin the limits, such as obstacle slot 13 taken and 14 refused. The next
    // waypoint may be 41 although a waypoint count of 41 is refused, so the two words have
    // different upper limits.
    const Case cases[] = {
        {"obstacle slot 14", SlotWord(6, 0x07C), 14, false},
        {"obstacle slot -2", SlotWord(0, 0x07C), -2, false},
        {"obstacle slot 13", SlotWord(0, 0x07C), 13, true},
        {"waypoint count 41", SlotWord(7, 0x03C), 41, false},
        {"waypoint count -1", SlotWord(7, 0x03C), -1, false},
        {"next waypoint 42", SlotWord(1, 0x0D8), 42, false},
        {"next waypoint at the start of time", SlotWord(1, 0x0D8), std::numeric_limits<int32_t>::min(), false},
        {"next waypoint 41", SlotWord(1, 0x0D8), 41, true},
        {"turn state 3", SlotWord(2, 0x0BC), 3, false},
        {"wait state -1", SlotWord(2, 0x0CC), -1, false},
        {"harbour state 4 of a freighter", SlotWord(4, 0x008), 4, false},
        {"harbour index 4 of the ship", SlotWord(0, 0x204), 4, false},
        {"harbour index 9 of the jet (not a water craft)", SlotWord(9, 0x204), 9, true},
        {"port x 300", kSchedulingOffset + 0, 300, false},
        {"port y -5", kSchedulingOffset + 16, -5, false},
        {"port direction 4", kSchedulingOffset + 32, 4, false},
        {"a free port entry's other words", kSchedulingOffset + 4 * 4 + 4, 9999, true},
    };
    for (const Case& c : cases) {
        // Refilled for each case, because a case that is taken overwrites the globals.
        FillEventData();
        g_EventSlots[12].DailyRoll = 555; // to see whether anything was taken
        // A fresh copy keeps the damage of one case out of the next.
        std::vector<uint8_t> bytes = good;
        LeWrite32(bytes.data() + c.offset, static_cast<uint32_t>(c.value));
        EXPECT_EQ(LoadGameHeaderSection(bytes.data(), bytes.size()), c.taken) << c.name;
        // The saved section holds 10 + 12 = 22 for this slot. After a refusal 555 must still
        // stand, even though the damaged word usually belongs to another slot.
        EXPECT_EQ(g_EventSlots[12].DailyRoll, c.taken ? 22 : 555) << c.name;
    }
    // A short or long section is refused.
    EXPECT_FALSE(LoadGameHeaderSection(good.data(), good.size() - 1));
    // The size is right here, so only the null pointer can cause the refusal.
    EXPECT_FALSE(LoadGameHeaderSection(nullptr, good.size()));
}
