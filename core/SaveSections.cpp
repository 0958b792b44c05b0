/*
 * Routes each section number to a handler that sizes, writes and reads that section. Two tables
 * back this: the program's entries, and the current handlers, which start as a copy of them and
 * serve the size, save and load calls. Where neither the program nor an owner has installed a
 * handler, a section with a fixed format is kept as raw bytes in a block store, made on first use
 * from zeros and an optional fill. The tables are function-local statics, so handlers can be
 * installed before this file's own globals are set up.
 */
#include "core/SaveSections.h"

#include "core/GameSections.h"
#include "core/SectionFile.h"

#include <array>
#include <cstring>
#include <string_view>
#include <vector>

int32_t g_KeepWizardSchedules = 0;

namespace {

// Section 0: a note for people who look into the file; nothing reads it.
constexpr std::string_view kSaveHeaderText = "Dovrin-QZ save data file. Copyright (C) 2008 the Dovrin project.";
// The trailing space pads this text to the length of the save text, so section 0 has the same size
// with either.
constexpr std::string_view kNewGameHeaderText = "Dovrin-QZ new game file. Copyright (C) 2008 the Dovrin project. ";
static_assert(kSaveHeaderText.size() == 64 && kNewGameHeaderText.size() == 64);

// The construction section: two words, the 65,536 stage bytes and the site
// count, then 40 bytes per site.
constexpr uint64_t kConstructionBaseSize = 65'548;
constexpr uint64_t kConstructionSiteSize = 40;

// The sizes of the sections a block store keeps until the program or their
// owner installs a handler (0: not a block-store section).
constexpr uint64_t BlockStoreSize(int section)
{
    switch (section) {
    case kGameHeaderSection: return kGameHeaderSectionSize;
    case kClockSection: return kClockSectionSize;
    case kUiStateSection: return kUiStateSectionSize;
    case kWeatherSection: return kWeatherSectionSize;
    case kStockSection: return kStockSectionSize;
    case kLoanSection: return kLoanSectionSize;
    case kPropertySection: return kPropertySectionSize;
    case kFinanceHistorySection: return kFinanceHistorySectionSize;
    case kTerrainSection: return 852'481;
    case kStructMapSection: return 8'388'608;
    case kCellFlagSection: return 65'536;
    case kTrainTableSection: return 51'720;
    case kTrainStateSection: return 69'376;
    case kPointScheduleSection: return 5'408'000;
    case kStationSection: return 54'000;
    case kTimetableSection: return 5'790'000;
    case kConstructionSection: return kConstructionBaseSize;
    case kDevelopSection: return 131'080;
    default: return 0;
    }
}

// The bytes of the block-store sections: the empty state until a file is
// loaded, then that file's bytes. Allocated on first use.
std::array<std::vector<uint8_t>, kSectionCount>& StoredBlocks()
{
    static std::array<std::vector<uint8_t>, kSectionCount> blocks;
    return blocks;
}

// The empty states the program gave the block stores (none: zero bytes).
std::array<std::function<void(uint8_t*)>, kSectionCount>& EmptyStates()
{
    static std::array<std::function<void(uint8_t*)>, kSectionCount> states;
    return states;
}

// An empty vector means "not made yet". Dropping a block is therefore enough to have it rebuilt
// from the current empty state at its next use. A section of size 0 stays empty and never reaches
// the fill.
std::vector<uint8_t>& StoredBlock(int section)
{
    std::vector<uint8_t>& block = StoredBlocks()[section];
    if (block.empty()) {
        block.assign(BlockStoreSize(section), 0);
        if (const auto& fill = EmptyStates()[section]; fill && !block.empty())
            fill(block.data());
    }
    return block;
}

// The construction section may grow by whole sites: 65,628 bytes (two sites) pass, 65,600 do not,
// as the extra 52 are no multiple of 40. The base size is tested first because the unsigned
// subtraction would wrap for anything smaller.
bool AcceptsStoredSize(int section, uint64_t size)
{
    if (section == kConstructionSection)
        return size >= kConstructionBaseSize && (size - kConstructionBaseSize) % kConstructionSiteSize == 0;
    return size == BlockStoreSize(section);
}

// The functions capture only the section number and look the block up at each call. Copies of the
// handler in both tables so share one block, and keep working after it was dropped and rebuilt.
SectionHandler BlockStoreHandler(int section)
{
    return SectionHandler{
        [section]() -> uint64_t { return StoredBlock(section).size(); },
        [section](uint8_t* dest, uint64_t* size) {
            const std::vector<uint8_t>& block = StoredBlock(section);
            std::memcpy(dest, block.data(), block.size());
            *size = block.size();
            return true;
        },
        [section](const uint8_t* bytes, uint64_t size) {
            if (bytes == nullptr || !AcceptsStoredSize(section, size))
                return false;
            // The block takes on the loaded length, so a construction section with sites is later
            // reported and written at that longer size.
            StoredBlocks()[section].assign(bytes, bytes + size);
            return true;
        },
    };
}

// Load accepts and ignores whatever a file holds here, so bytes in such a section do not fail the
// load.
SectionHandler EmptySectionHandler()
{
    return SectionHandler{
        []() -> uint64_t { return 0; },
        [](uint8_t*, uint64_t* size) {
            *size = 0;
            return true;
        },
        [](const uint8_t*, uint64_t) { return true; },
    };
}

// The text is chosen anew at each call, since it follows g_NewGameFileFlag; the flag must not
// change between asking for the size and saving.
SectionHandler HeaderTextHandler()
{
    return SectionHandler{
        []() { return GetHeaderTextSize(); },
        [](uint8_t* dest, uint64_t* size) {
            *size = GetHeaderTextSize();
            std::memcpy(dest, GetHeaderText(), *size);
            return true;
        },
        [](const uint8_t*, uint64_t) { return true; },
    };
}

SectionHandler BuiltInHandler(int section)
{
    if (section == 0)
        return HeaderTextHandler();
    return BlockStoreSize(section) != 0 ? BlockStoreHandler(section) : EmptySectionHandler();
}

// What RestoreSectionHandler and ResetSectionHandlers put back: the
// program's entry, or the built-in handler where it has none.
std::array<SectionHandler, kSectionCount>& ProgramHandlers()
{
    static std::array<SectionHandler, kSectionCount> handlers = [] {
        std::array<SectionHandler, kSectionCount> built;
        for (int i = 0; i < kSectionCount; ++i)
            built[i] = BuiltInHandler(i);
        return built;
    }();
    return handlers;
}

std::array<SectionHandler, kSectionCount>& Handlers()
{
    // Copied at first use, so program entries set before then are included; later changes must be
    // made in both tables.
    static std::array<SectionHandler, kSectionCount> handlers = ProgramHandlers();
    return handlers;
}

bool IsSectionNumber(int section)
{
    return section >= 0 && section < kSectionCount;
}

} // namespace

void SetSectionHandler(int section, SectionHandler handler)
{
    if (IsSectionNumber(section))
        Handlers()[section] = std::move(handler);
}

void RestoreSectionHandler(int section)
{
    if (IsSectionNumber(section))
        Handlers()[section] = ProgramHandlers()[section];
}

void ResetSectionHandlers()
{
    Handlers() = ProgramHandlers();
    // Swapping with a temporary frees the memory too, which clear() would not. The empty-state
    // functions stay installed and fill the blocks again when they are next needed.
    for (auto& block : StoredBlocks())
        std::vector<uint8_t>().swap(block);
}

void SetProgramSectionHandler(int section, SectionHandler handler)
{
    if (!IsSectionNumber(section))
        return;
    // Copied here and moved only below, so that both tables get it. A handler that an owner had
    // installed for this section is replaced as well.
    ProgramHandlers()[section] = handler;
    Handlers()[section] = std::move(handler);
}

void SetBlockStoreEmptyState(int section, std::function<void(uint8_t* block)> fill)
{
    if (!IsSectionNumber(section))
        return;
    EmptyStates()[section] = std::move(fill);
    std::vector<uint8_t>().swap(StoredBlocks()[section]);
}

const char* GetHeaderText()
{
    return g_NewGameFileFlag == 1 ? kNewGameHeaderText.data() : kSaveHeaderText.data();
}

uint64_t GetHeaderTextSize()
{
    // strlen works on these views because each covers a whole literal, whose zero follows the last
    // character: 64 + 1 = 65.
    return std::strlen(GetHeaderText()) + 1;
}

uint64_t GetSectionSize(int section)
{
    if (!IsSectionNumber(section))
        return 0;
    return Handlers()[section].GetSize();
}

bool SerializeSection(int section, uint8_t* dest, uint64_t* size)
{
    if (!IsSectionNumber(section)) {
        *size = 0;
        return false;
    }
    return Handlers()[section].Save(dest, size);
}

bool DeserializeSection(int section, const uint8_t* bytes, uint64_t size)
{
    if (!IsSectionNumber(section))
        return false;
    // Returning true without calling the reader lets the rest of the load go on. The flag from
    // section 2 must already be applied here, which holds because WriteSectionFile stores the
    // sections in ascending order.
    if ((section == kPointScheduleSection || section == kTimetableSection) && g_DiagramWizardActive == 1 &&
        g_KeepWizardSchedules == 1)
        return true;
    return Handlers()[section].Load(bytes, size);
}
