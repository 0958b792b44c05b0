/*
 * Maps live program state to the byte images of save sections 1 to 8 and registers their writers
 * and readers. Two field tables pair section offsets with the globals themselves, so a save copies
 * out of the running game and a load copies straight into it. The two readers here guard that step
 * differently: the header reader checks the raw bytes first, while the interface reader copies,
 * checks the live state and rolls back if it is damaged. InstallGameSections ties these and the
 * subsystems' handlers into the section table, and has to run before that table can serve them.
 */
#include "app/GameSections.h"

#include "core/GameStateBlocks.h"
#include "core/SaveSections.h"
#include "core/WeatherSection.h"
#include "sim/DevelopManager.h"
#include "sim/EventRoute.h"
#include "sim/EventSlot.h"
#include "sim/FinanceSections.h"
#include "sim/GameClockSection.h"
#include "sim/PropertySection.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPoses.h"
#include "trains/TrainSections.h"
#include "world/TerrainColours.h"
#include "ui/GameMessages.h"
#include "ui/GameWindows.h"
#include "ui/TrainCamera.h"
#include "ui/UiMapViews.h"
#include "core/SectionFile.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

// Event data of section 1.
constexpr uint32_t kSectionEventSchedulingOffset = 95408;
constexpr uint32_t kSectionEventSlotsOffset = 104168;

// The train camera's records in section 1.
constexpr uint32_t kSectionCameraSmoothingOffset = 68656;
// The three history records that start here have 91824 - 68784 = 23040 bytes of room, 7680 for
// each, before the remaining smoothing arrays begin.
constexpr uint32_t kSectionCameraHistoryOffset = 68784;
constexpr uint32_t kSectionCameraSmoothingRestOffset = 91824;
constexpr uint32_t kSectionCameraHistoryRestOffset = 114192;

// References to the globals, not copies, so the addresses taken in the tables below are those of
// the live state.
constexpr GameHeader& H = g_GameHeader;
constexpr GameStateBlocks& B = g_GameStateBlocks;
constexpr TrainCameraState& C = g_TrainCamera;

// The offsets are the file format: changing one makes existing saves load into the wrong fields.
// The camera rows are written out by hand because one row can span three neighbouring array
// elements, and because the camera's arrays are split over four places in the section. Their
// offsets and sizes are repeated in the checks of LoadGameHeaderSection and must change together
// with them.
const SectionField kGameHeaderFields[] = {
    SectionFieldAt(0, g_ScenarioId),
    SectionFieldAt(4, g_NewGameFileFlag),
    SectionFieldAt(8, H.ScenarioWords),
    SectionFieldAt(16, H.MilestoneWord),
    SectionFieldAt(20, H.GameName),
    SectionFieldAt(148, H.CityName),
    SectionFieldAt(276, H.CompanyName),
    SectionFieldAt(404, H.Description),
    SectionFieldAt(1428, H.StartDate),
    SectionFieldAt(1448, H.SaveDate),
    SectionFieldAt(1468, H.RealStart),
    SectionFieldAt(1492, H.RealSave),
    SectionFieldAt(1516, H.SavedCash),
    SectionFieldAt(1524, H.OptionStates),
    SectionFieldAt(1544, H.SpareWord),
    SectionFieldAt(1548, H.MilestoneDisplayWord),
    SectionFieldAt(1552, H.MapWords),
    SectionFieldAt(1560, H.GoalState),
    SectionFieldAt(1564, H.GoalCounters),
    SectionFieldAt(1576, H.GoalGrade),
    SectionFieldAt(kHeaderSaveCompleteOffset, g_SaveCompleteMark),
    SectionFieldAt(1644, H.WizardWord),
    SectionFieldAt(1648, g_TrainBlockX),
    SectionFieldAt(1888, g_TrainBlockY),
    SectionFieldAt(2672, g_MapPicture),
    // The train camera: the smoothing arrays x | y, height, yaw and the
    // per-train records x, y, height | yaw.
    SectionField{kSectionCameraSmoothingOffset, sizeof(C.smoothing[0]), &C.smoothing[0]},
    SectionField{kSectionCameraHistoryOffset, 3 * sizeof(C.trainHistory[0]), &C.trainHistory[0]},
    SectionField{kSectionCameraSmoothingRestOffset, 3 * sizeof(C.smoothing[0]), &C.smoothing[1]},
    SectionFieldAt(92208, B.PreviewBlock),
    SectionFieldAt(kSectionEventSchedulingOffset, g_EventSchedulingWords),
    SectionFieldAt(96712, B.SystemRecordSideWords),
    SectionFieldAt(96720, B.StockDividendWords),
    SectionFieldAt(97280, g_EventRouteX),
    SectionFieldAt(99576, g_EventRouteY),
    SectionFieldAt(101872, g_EventRouteH),
    SectionFieldAt(kSectionEventSlotsOffset, g_EventSlots),
    SectionField{kSectionCameraHistoryRestOffset, sizeof(C.trainHistory[3]), &C.trainHistory[3]},
};

// Of the message queue only the guards are part of this section. A field added here is also
// covered by the rollback in LoadUiStateSection, since that copies through the same table.
const SectionField kUiStateFields[] = {
    SectionFieldAt(0, g_GameWindows),
    SectionFieldAt(3640, g_ActiveMenuWindow),
    SectionFieldAt(3644, g_ActiveWindow),
    SectionFieldAt(3648, g_TrainMarks),
    // The tracked train: the camera mode and views and the selected train.
    SectionFieldAt(3708, g_TrainCameraMode),
    SectionFieldAt(3712, C.previousMode),
    SectionFieldAt(3716, g_SelectedTrain),
    SectionFieldAt(3720, C.viewPoint),
    SectionFieldAt(3732, C.followDistance),
    SectionFieldAt(3736, C.followYaw),
    SectionFieldAt(3740, C.followPitch),
    SectionFieldAt(3744, C.savedDistance),
    SectionFieldAt(3748, C.savedYaw),
    SectionFieldAt(3752, C.savedPitch),
    SectionFieldAt(3756, C.cabDistance),
    SectionFieldAt(3760, C.cabYaw),
    SectionFieldAt(3764, C.cabPitch),
    SectionFieldAt(3768, C.cabEye),
    SectionFieldAt(3780, B.ToolState),
    SectionFieldAt(8576, g_MessageQueue.guards),
};

// Built once from the tables above; GetGameSectionLayout hands out pointers taken from these
// objects.
const SectionLayout kGameHeaderLayout = MakeSectionLayout(kGameHeaderFields, kGameHeaderSectionSize);
const SectionLayout kUiStateLayout = MakeSectionLayout(kUiStateFields, kUiStateSectionSize);

// The layout of each section 1..8, from its owner.
const SectionLayout* GameSectionLayout(int section)
{
    switch (section) {
    case 1:
        return &kGameHeaderLayout;
    case 2:
        return &GameClockSectionLayout();
    case 3:
        return &kUiStateLayout;
    case 4:
        return &WeatherSectionLayout();
    case 5:
        return &StockSectionLayout();
    case 6:
        return &LoanSectionLayout();
    case 7:
        return &PropertySectionLayout();
    case 8:
        return &FinanceHistorySectionLayout();
    default:
        return nullptr;
    }
}

// Wraps a plain writer and reader of a section whose size never varies. The size is captured by
// value because the handler outlives this call. The written count is set before the writer runs,
// so it holds the full size even when the writer reports failure. The reader is passed on as it is
// and has to check the size itself.
SectionHandler FixedSectionHandler(uint64_t size, bool (*save)(uint8_t*), bool (*load)(const uint8_t*, uint64_t))
{
    return SectionHandler{
        [size]() { return size; },
        [size, save](uint8_t* dest, uint64_t* written) {
            *written = size;
            return save(dest);
        },
        load,
    };
}

// The empty state of the development grid's section: the format word and
// the size.
constexpr uint32_t kDevelopEmptyFormatWord = 1;

} // namespace

// The outputs are written only on success, so a caller must not use them after false. The field
// pointer refers to the layout's own table and is not the caller's to free.
bool GetGameSectionLayout(int section, const SectionField** fields, size_t* count, uint32_t* size)
{
    const SectionLayout* layout = GameSectionLayout(section);
    if (layout == nullptr)
        return false;
    *fields = layout->Fields;
    *count = layout->Count;
    *size = layout->Size;
    return true;
}

// The completion mark is patched into the image after the layout is written, because the layout
// has a row at the same offset and would overwrite it. The saved section thus carries 1 whatever
// g_SaveCompleteMark holds, and that global stays unchanged.
bool SaveGameHeaderSection(uint8_t* dest)
{
    WriteSectionLayout(kGameHeaderLayout, dest);
    const int32_t complete = 1;
    std::memcpy(dest + kHeaderSaveCompleteOffset, &complete, sizeof(complete));
    return true;
}

// The null and size test comes first, since the checks after it read at fixed offsets deep inside
// the section. All of them look at the raw bytes, so a section refused by them leaves the running
// game untouched.
bool LoadGameHeaderSection(const uint8_t* bytes, uint64_t size)
{
    // Event slots and ports whose index words are out of range are refused
    // before anything is taken.
    if (bytes == nullptr || size != kGameHeaderSectionSize ||
        !IsEventSectionDataSound(bytes + kSectionEventSlotsOffset, bytes + kSectionEventSchedulingOffset))
        return false;
    // So are train camera samples that are not finite map values.
    if (!AreTrainCameraSamplesSound(bytes + kSectionCameraSmoothingOffset, sizeof(C.smoothing[0])) ||
        !AreTrainCameraSamplesSound(bytes + kSectionCameraHistoryOffset, 3 * sizeof(C.trainHistory[0])) ||
        !AreTrainCameraSamplesSound(bytes + kSectionCameraSmoothingRestOffset, 3 * sizeof(C.smoothing[0])) ||
        !AreTrainCameraSamplesSound(bytes + kSectionCameraHistoryRestOffset, sizeof(C.trainHistory[3])))
        return false;
    if (!ReadSectionLayout(kGameHeaderLayout, bytes, size))
        return false;
    // The names are drawn as terminated texts; a file need not end them.
    H.GameName[kGameNameUnits - 1] = 0;
    // Only the last unit is forced to zero: a shorter name is unchanged, while one that fills its
    // whole field loses its final unit.
    H.CityName[kGameNameUnits - 1] = 0;
    H.CompanyName[kGameNameUnits - 1] = 0;
    H.Description[kGameDescriptionUnits - 1] = 0;
    return true;
}

bool SaveUiStateSection(uint8_t* dest)
{
    WriteSectionLayout(kUiStateLayout, dest);
    return true;
}

// The soundness checks take no arguments and look at the live globals, so the bytes have to be
// copied in before they can be judged.
bool LoadUiStateSection(const uint8_t* bytes, uint64_t size)
{
    if (bytes == nullptr || size != kUiStateSectionSize)
        return false;
    // A section with damaged window records, guards or train camera values
    // is refused and the interface keeps its state; the stack, which no
    // section carries, is rebuilt from the open windows.
    std::vector<uint8_t> previous(kUiStateSectionSize);
    // The backup must be taken before the read below, which overwrites the same fields.
    WriteSectionLayout(kUiStateLayout, previous.data());
    ReadSectionLayout(kUiStateLayout, bytes, size);
    if (!IsWindowStateSound() || !AreMessageGuardsSound() || !IsTrainCameraStateSound()) {
        // Restores exactly the fields the read replaced. The window stack has not been touched
        // yet, so it still matches the restored windows.
        ReadSectionLayout(kUiStateLayout, previous.data(), previous.size());
        return false;
    }
    RebuildWindowStack();
    return true;
}

// Sections 1 to 8 get full handlers; the three block stores at the end only get a function that
// fills in their empty state.
void InstallGameSections()
{
    SetProgramSectionHandler(kGameHeaderSection,
                             FixedSectionHandler(kGameHeaderSectionSize, SaveGameHeaderSection, LoadGameHeaderSection));
    SetProgramSectionHandler(kClockSection, FixedSectionHandler(kClockSectionSize, SaveClockSection, LoadClockSection));
    SetProgramSectionHandler(kUiStateSection,
                             FixedSectionHandler(kUiStateSectionSize, SaveUiStateSection, LoadUiStateSection));
    SetProgramSectionHandler(kWeatherSection,
                             FixedSectionHandler(kWeatherSectionSize, SaveWeatherSection, LoadWeatherSection));
    SetProgramSectionHandler(kStockSection, FixedSectionHandler(kStockSectionSize, SaveStockSection, LoadStockSection));
    SetProgramSectionHandler(kLoanSection, FixedSectionHandler(kLoanSectionSize, SaveLoanSection, LoadLoanSection));
    SetProgramSectionHandler(kPropertySection,
                             FixedSectionHandler(kPropertySectionSize, SavePropertySection, LoadPropertySection));
    SetProgramSectionHandler(
        kFinanceHistorySection,
        FixedSectionHandler(kFinanceHistorySectionSize, SaveFinanceHistorySection, LoadFinanceHistorySection));
    // The train sections of a world without trains: every slot free, every
    // car without a piece, no type ids.
    SetBlockStoreEmptyState(kTrainTableSection, [](uint8_t* block) {
        // The empty block comes from the regular writer run on a fresh object, so it follows that
        // writer's format when it changes.
        const auto empty = std::make_unique<CTrainOperation>();
        SaveTrainTable(*empty, block);
    });
    SetBlockStoreEmptyState(kTrainStateSection, [](uint8_t* block) {
        const auto empty = std::make_unique<CTrainOperation>();
        SaveTrainState(*empty, EdgeLineBlock{}, block);
    });
    SetBlockStoreEmptyState(kDevelopSection, [](uint8_t* block) {
        // Only the first eight bytes are set here; the rest of the block stays as the caller
        // passed it.
        const uint32_t words[2] = {kDevelopEmptyFormatWord, static_cast<uint32_t>(kDevelopSectionSize)};
        std::memcpy(block, words, sizeof(words));
    });
}
