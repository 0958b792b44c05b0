// Save section 1's event data (app/GameSections, sim/EventSlot, sim/EventRoute,
// sim/EventDirector): the input overwrites the event slots, the routes and
// the scheduling words of a written section; a section that is taken is run
// for a few frames of the director on the benchmark map and on another map.
#include "fuzz/FuzzSupport.h"

#include "core/GameClockState.h"
#include "app/GameSections.h"
#include "core/SlotFiles.h"
#include "sim/EventDirector.h"
#include "sim/EventRoute.h"
#include "sim/EventSlot.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr uint32_t kEventFuzzSchedulingOffset = 95408;
constexpr uint32_t kEventFuzzRoutesOffset = 97280;
constexpr size_t kEventFuzzBytes = 60 + 3 * 2296 + kEventSlotsBytes;

struct EventFuzzSaved {
    std::vector<uint8_t> Section = std::vector<uint8_t>(kGameHeaderSectionSize);
    int32_t Slot = 0;
    int32_t Delta = 0;
    GameDateRecord Date{};
};

EventFuzzSaved SaveEventFuzzState()
{
    EventFuzzSaved saved;
    SaveGameHeaderSection(saved.Section.data());
    saved.Slot = g_CurrentSlot;
    saved.Delta = g_FrameDeltaMs;
    saved.Date = GameDate;
    return saved;
}

void RestoreEventFuzzState(const EventFuzzSaved& saved)
{
    LoadGameHeaderSection(saved.Section.data(), saved.Section.size());
    g_CurrentSlot = saved.Slot;
    g_FrameDeltaMs = saved.Delta;
    GameDate = saved.Date;
}

// The event data in file order: scheduling words, the three route arrays,
// the slots.
void PutEventData(std::vector<uint8_t>& section, const uint8_t* data, size_t size)
{
    const size_t n = std::min(size, kEventFuzzBytes);
    const size_t first = std::min<size_t>(n, 60);
    std::memcpy(section.data() + kEventFuzzSchedulingOffset, data, first);
    if (n > 60)
        std::memcpy(section.data() + kEventFuzzRoutesOffset, data + 60, n - 60);
}

} // namespace

DOVRIN_FUZZ_TARGET(EventSlotSection)
{
    FuzzSetUp();
    const EventFuzzSaved saved = SaveEventFuzzState();
    std::vector<uint8_t> section = saved.Section;
    PutEventData(section, data, size);
    if (LoadGameHeaderSection(section.data(), section.size())) {
        GameDate.Month = 12;
        GameDate.Day = 24;
        GameDate.Hour = 19;
        g_FrameDeltaMs = 90'000;
        g_CurrentSlot = kBenchmarkSlot;
        UpdateEventDirector();
        g_CurrentSlot = 3;
        UpdateEventDirector();
        UpdateEventDirector();
    }
    RestoreEventFuzzState(saved);
    return 0;
}

DOVRIN_FUZZ_SEEDS(EventSlotSection)
{
    (void)context;
    // A fresh game's event data and the benchmark's three events.
    const EventFuzzSaved saved = SaveEventFuzzState();
    std::vector<uint8_t> section(kGameHeaderSectionSize);
    auto add = [&](const char* name) {
        SaveGameHeaderSection(section.data());
        std::vector<uint8_t> bytes(kEventFuzzBytes);
        std::memcpy(bytes.data(), section.data() + kEventFuzzSchedulingOffset, 60);
        std::memcpy(bytes.data() + 60, section.data() + kEventFuzzRoutesOffset, kEventFuzzBytes - 60);
        AddSeed(name, bytes, seeds);
    };
    for (int s = 0; s < kEventSlotCount; ++s) {
        ResetEventSlot(s);
        ResetEventRoute(s);
    }
    add("new-game.bin");
    g_CurrentSlot = kBenchmarkSlot;
    StartBenchmarkEvents();
    g_EventSchedulingWords.Ports.X[0] = 40;
    g_EventSchedulingWords.Ports.Y[0] = 60;
    g_EventSchedulingWords.Ports.Direction[0] = 1;
    add("benchmark.bin");
    RestoreEventFuzzState(saved);
}
