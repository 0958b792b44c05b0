#include "app/GameSections.h"

#include "Common/LittleEndian.h"
#include "core/GameClockState.h"
#include "core/GameStateBlocks.h"
#include "core/SaveSections.h"
#include "sim/Accounts.h"
#include "sim/AreaStats.h"
#include "sim/DevelopManager.h"
#include "sim/BusinessClimate.h"
#include "core/Calendar.h"
#include "sim/EventRoute.h"
#include "sim/EventSlot.h"
#include "sim/FinanceSections.h"
#include "sim/InterestRate.h"
#include "sim/LandPrice.h"
#include "sim/Loans.h"
#include "sim/PropertySection.h"
#include "sim/PropertyTable.h"
#include "sim/Stocks.h"
#include "sim/SimTicks.h"
#include "core/Weather.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPoses.h"
#include "trains/TrainSections.h"
#include "world/TerrainColours.h"
#include "ui/GameMessages.h"
#include "ui/GameWindows.h"
#include "ui/TrainCamera.h"
#include "ui/UiMapViews.h"

#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Event data of section 1.
constexpr uint32_t kSectionEventSchedulingOffset = 95408;
constexpr uint32_t kSectionEventSlotsOffset = 104168;

// The train camera's records in section 1.
constexpr uint32_t kSectionCameraSmoothingOffset = 68656;
constexpr uint32_t kSectionCameraHistoryOffset = 68784;
constexpr uint32_t kSectionCameraSmoothingRestOffset = 91824;
constexpr uint32_t kSectionCameraHistoryRestOffset = 114192;

constexpr GameHeader& H = g_GameHeader;
constexpr GameStateBlocks& B = g_GameStateBlocks;
constexpr TrainCameraState& C = g_TrainCamera;

#define FIELD(offset, member) SectionField{offset, sizeof(member), &(member)}

const SectionField kGameHeaderFields[] = {
    FIELD(0, g_ScenarioId),
    FIELD(4, g_NewGameFileFlag),
    FIELD(8, H.ScenarioWords),
    FIELD(16, H.MilestoneWord),
    FIELD(20, H.GameName),
    FIELD(148, H.CityName),
    FIELD(276, H.CompanyName),
    FIELD(404, H.Description),
    FIELD(1428, H.StartDate),
    FIELD(1448, H.SaveDate),
    FIELD(1468, H.RealStart),
    FIELD(1492, H.RealSave),
    FIELD(1516, H.SavedCash),
    FIELD(1524, H.OptionStates),
    FIELD(1544, H.SpareWord),
    FIELD(1548, H.MilestoneDisplayWord),
    FIELD(1552, H.MapWords),
    FIELD(1560, H.GoalState),
    FIELD(1564, H.GoalCounters),
    FIELD(1576, H.GoalGrade),
    FIELD(kHeaderSaveCompleteOffset, g_SaveCompleteMark),
    FIELD(1644, H.WizardWord),
    FIELD(1648, g_TrainBlockX),
    FIELD(1888, g_TrainBlockY),
    FIELD(2672, g_MapPicture),
    // The train camera: the smoothing arrays x | y, height, yaw and the
    // per-train records x, y, height | yaw.
    SectionField{kSectionCameraSmoothingOffset, sizeof(C.smoothing[0]), &C.smoothing[0]},
    SectionField{kSectionCameraHistoryOffset, 3 * sizeof(C.trainHistory[0]), &C.trainHistory[0]},
    SectionField{kSectionCameraSmoothingRestOffset, 3 * sizeof(C.smoothing[0]), &C.smoothing[1]},
    FIELD(92208, B.PreviewBlock),
    FIELD(kSectionEventSchedulingOffset, g_EventSchedulingWords),
    FIELD(96712, B.SystemRecordSideWords),
    FIELD(96720, B.StockDividendWords),
    FIELD(97280, g_EventRouteX),
    FIELD(99576, g_EventRouteY),
    FIELD(101872, g_EventRouteH),
    FIELD(kSectionEventSlotsOffset, g_EventSlots),
    SectionField{kSectionCameraHistoryRestOffset, sizeof(C.trainHistory[3]), &C.trainHistory[3]},
};

const SectionField kClockFields[] = {
    FIELD(8, g_GameClock.Time),
    FIELD(16, g_GameClock.Snapshot),
    FIELD(24, g_GameClock.FrameDelta),
    FIELD(32, GameDate),
    FIELD(64, g_GameClock.PrevHour),
    FIELD(68, g_GameClock.PrevMinute),
    FIELD(72, g_CalendarView),
    FIELD(84, g_CalendarMarks),
    FIELD(324, B.SavedCameraTarget),
    FIELD(336, B.ViewRotation),
    FIELD(348, g_TimeSpeed.SpeedSetting),
    FIELD(352, g_DiagramWizardActive),
    FIELD(356, g_TimeSpeed.PauseFlags[kPauseFlagMessage]),
    FIELD(360, g_FrameDeltaMs),
    FIELD(364, g_GameClock.MeanFrameMs),
    FIELD(368, g_TimeSpeed.PauseFlags[kPauseFlagWindows]),
    FIELD(kClockOneShotStepOffset, g_GameClock.OneShotStep),
    FIELD(376, g_TimeSpeed.UserStop),
    FIELD(384, B.MarkerTimers),
    FIELD(kClockClimateOffset, g_BusinessClimate),
    FIELD(412, B.MilestoneRecords),
    FIELD(828, B.SavedCameraView),
    FIELD(852, B.ViewPresets),
    FIELD(928, g_MoneyTier.CashTier),
    FIELD(936, g_MoneyTier.TrackTier),
    FIELD(940, g_MoneyTier.PopulationTier),
    FIELD(944, g_MoneyTier.ProjectAnnounced),
    FIELD(1016, B.ClimateDisplay),
    FIELD(1192, B.FollowCameraWords),
};

const SectionField kUiStateFields[] = {
    FIELD(0, g_GameWindows),
    FIELD(3640, g_ActiveMenuWindow),
    FIELD(3644, g_ActiveWindow),
    FIELD(3648, g_TrainMarks),
    // The tracked train: the camera mode and views and the selected train.
    FIELD(3708, g_TrainCameraMode),
    FIELD(3712, C.previousMode),
    FIELD(3716, g_SelectedTrain),
    FIELD(3720, C.viewPoint),
    FIELD(3732, C.followDistance),
    FIELD(3736, C.followYaw),
    FIELD(3740, C.followPitch),
    FIELD(3744, C.savedDistance),
    FIELD(3748, C.savedYaw),
    FIELD(3752, C.savedPitch),
    FIELD(3756, C.cabDistance),
    FIELD(3760, C.cabYaw),
    FIELD(3764, C.cabPitch),
    FIELD(3768, C.cabEye),
    FIELD(3780, B.ToolState),
    FIELD(8576, g_MessageQueue.guards),
};

// The weather and the night show. The cloud and snow-fall accumulators, the
// rain accumulator and the plan flag are not saved.
constexpr WeatherState& W = g_Weather;
const SectionField kWeatherFields[] = {
    FIELD(0, W.NewestPick),
    FIELD(4, W.Kind),
    FIELD(8, W.SnowCoverMs),
    FIELD(16, W.CloudMs),
    FIELD(24, W.TimerMs),
    FIELD(72, W.WeatherBase),
    FIELD(76, g_DisplayedTemperature),
    FIELD(80, W.PhaseOffset),
    FIELD(84, W.PeriodA),
    FIELD(88, W.PeriodB),
    FIELD(92, W.PeriodC),
    FIELD(96, W.Deviation),
    FIELD(100, W.Plan),
    FIELD(204, g_NightShow),
};

const SectionField kStockFields[] = {
    FIELD(0, g_StockRecords),
};

const SectionField kLoanFields[] = {
    FIELD(0, g_LoanRecords),
    FIELD(2000, g_InterestRate.History),
};

const SectionField kPropertyFields[] = {
    // Property and land prices (sim/PropertyTable.h, sim/LandPrice.h,
    // sim/AreaStats.h).
    FIELD(kPropertyRecordsOffset, g_PropertyTable),
    FIELD(kLandPricesOffset, g_LandPriceTable),
    FIELD(kYearlyValueOffset, g_YearlyValue),
    FIELD(kAreaPoolsOffset, g_AreaStats.Pools),
    FIELD(kPropertyPassOffset, g_PropertyPass),
    FIELD(kFacilityBalancesOffset, g_FacilityBalances),
};

const SectionField kFinanceHistoryFields[] = {
    FIELD(0, g_Finance),
    FIELD(7680, g_FinanceDaily),
    FIELD(13632, g_ConsumptionTaxBase),
};

#undef FIELD

struct SectionLayout {
    const SectionField* Fields;
    size_t Count;
    uint32_t Size;
};

template <size_t N>
constexpr SectionLayout Layout(const SectionField (&fields)[N], uint32_t size)
{
    return SectionLayout{fields, N, size};
}

const SectionLayout kLayouts[] = {
    Layout(kGameHeaderFields, kGameHeaderSectionSize),
    Layout(kClockFields, kClockSectionSize),
    Layout(kUiStateFields, kUiStateSectionSize),
    Layout(kWeatherFields, kWeatherSectionSize),
    Layout(kStockFields, kStockSectionSize),
    Layout(kLoanFields, kLoanSectionSize),
    Layout(kPropertyFields, kPropertySectionSize),
    Layout(kFinanceHistoryFields, kFinanceHistorySectionSize),
};

bool WriteLayout(int section, uint8_t* dest)
{
    const SectionLayout& layout = kLayouts[section - 1];
    std::memset(dest, 0, layout.Size);
    for (size_t i = 0; i < layout.Count; ++i)
        std::memcpy(dest + layout.Fields[i].Offset, layout.Fields[i].Data, layout.Fields[i].Size);
    return true;
}

bool ReadLayout(int section, const uint8_t* bytes, uint64_t size)
{
    const SectionLayout& layout = kLayouts[section - 1];
    if (bytes == nullptr || size != layout.Size)
        return false;
    for (size_t i = 0; i < layout.Count; ++i)
        std::memcpy(layout.Fields[i].Data, bytes + layout.Fields[i].Offset, layout.Fields[i].Size);
    return true;
}

int64_t ClockSectionWord64(const uint8_t* bytes, uint32_t offset)
{
    return static_cast<int64_t>(static_cast<uint64_t>(LeRead32(bytes + offset)) |
                                (static_cast<uint64_t>(LeRead32(bytes + offset + 4)) << 32));
}

int32_t ClockSectionWord(const uint8_t* bytes, uint32_t offset)
{
    return static_cast<int32_t>(LeRead32(bytes + offset));
}

bool ClockWordIn(const uint8_t* bytes, uint32_t offset, int32_t low, int32_t high)
{
    const int32_t v = ClockSectionWord(bytes, offset);
    return v >= low && v <= high;
}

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

// The development grid's section and its empty state: the format word and
// the size.
constexpr int kDevelopSection = 21;
constexpr uint32_t kDevelopEmptyFormatWord = 1;

} // namespace

bool IsClockSectionSound(const uint8_t* bytes)
{
    // The clock adds at most a few million ms a tick to the game time; a
    // time this far out is damage, not play.
    constexpr int64_t kMaxGameTime = int64_t{1} << 62;
    const int64_t time = ClockSectionWord64(bytes, kClockTimeOffset);
    const int64_t snapshot = ClockSectionWord64(bytes, kClockTimeOffset + 8);
    const int64_t frameDelta = ClockSectionWord64(bytes, kClockTimeOffset + 16);
    if (time < 0 || time > kMaxGameTime || snapshot < 0 || snapshot > kMaxGameTime || frameDelta < 0 ||
        frameDelta > kMaxGameTime)
        return false;
    const int32_t year = ClockSectionWord(bytes, kClockDateOffset);
    const int32_t month = ClockSectionWord(bytes, kClockDateOffset + 4);
    if (month < 1 || month > 12)
        return false;
    return ClockWordIn(bytes, kClockDateOffset + 8, 1, GetDaysInMonth(year, month)) && // day
           ClockWordIn(bytes, kClockDateOffset + 12, 0, 23) &&                          // hour
           ClockWordIn(bytes, kClockDateOffset + 16, 0, 59) &&                          // minute
           ClockWordIn(bytes, kClockDateOffset + 20, 0, 59) &&                          // second
           ClockWordIn(bytes, kClockDateOffset + 24, 0, 6) &&                           // weekday
           ClockWordIn(bytes, kClockSpeedSettingOffset, 0, kMaxSpeedSetting) &&
           // Nothing in play asks for a step of more than a game day; a
           // larger one would run that many minute steps in one frame.
           ClockWordIn(bytes, kClockOneShotStepOffset, std::numeric_limits<int32_t>::min(), kMaxOneShotStepMs);
}

bool GetGameSectionLayout(int section, const SectionField** fields, size_t* count, uint32_t* size)
{
    if (section < 1 || section > 8)
        return false;
    const SectionLayout& layout = kLayouts[section - 1];
    *fields = layout.Fields;
    *count = layout.Count;
    *size = layout.Size;
    return true;
}

bool SaveGameHeaderSection(uint8_t* dest)
{
    WriteLayout(1, dest);
    const int32_t complete = 1;
    std::memcpy(dest + kHeaderSaveCompleteOffset, &complete, sizeof(complete));
    return true;
}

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
    if (!ReadLayout(1, bytes, size))
        return false;
    // The names are drawn as terminated texts; a file need not end them.
    H.GameName[kGameNameUnits - 1] = 0;
    H.CityName[kGameNameUnits - 1] = 0;
    H.CompanyName[kGameNameUnits - 1] = 0;
    H.Description[kGameDescriptionUnits - 1] = 0;
    return true;
}
bool SaveClockSection(uint8_t* dest) { return WriteLayout(2, dest); }
bool LoadClockSection(const uint8_t* bytes, uint64_t size)
{
    if (bytes == nullptr || size != kClockSectionSize || !IsClockSectionSound(bytes))
        return false;
    // Economy: the business climate record.
    if (!IsBusinessClimateSound(bytes + kClockClimateOffset))
        return false;
    return ReadLayout(2, bytes, size);
}
bool SaveUiStateSection(uint8_t* dest) { return WriteLayout(3, dest); }
bool LoadUiStateSection(const uint8_t* bytes, uint64_t size)
{
    if (bytes == nullptr || size != kUiStateSectionSize)
        return false;
    // A section with damaged window records, guards or train camera values
    // is refused and the interface keeps its state; the stack, which no
    // section carries, is rebuilt from the open windows.
    std::vector<uint8_t> previous(kUiStateSectionSize);
    WriteLayout(3, previous.data());
    ReadLayout(3, bytes, size);
    if (!IsWindowStateSound() || !AreMessageGuardsSound() || !IsTrainCameraStateSound()) {
        ReadLayout(3, previous.data(), previous.size());
        return false;
    }
    RebuildWindowStack();
    return true;
}
bool SaveWeatherSection(uint8_t* dest) { return WriteLayout(4, dest); }
bool LoadWeatherSection(const uint8_t* bytes, uint64_t size)
{
    // The kinds are used as indexes: a section with a kind outside 0..3 is
    // refused and the weather stays as it was.
    const WeatherState weather = g_Weather;
    const int32_t temperature = g_DisplayedTemperature;
    const NightShowState nightShow = g_NightShow;
    if (!ReadLayout(4, bytes, size))
        return false;
    bool valid = IsWeatherKind(g_Weather.Kind) && IsWeatherKind(g_Weather.NewestPick);
    for (int32_t kind : g_Weather.Plan)
        valid = valid && IsWeatherKind(kind);
    if (valid)
        return true;
    g_Weather = weather;
    g_DisplayedTemperature = temperature;
    g_NightShow = nightShow;
    return false;
}
bool SaveStockSection(uint8_t* dest) { return WriteLayout(5, dest); }
// Economy: sections 5, 6 and 8 are checked whole before they are taken over.
bool LoadStockSection(const uint8_t* bytes, uint64_t size)
{
    if (bytes == nullptr || size != kStockSectionSize || !IsStockSectionSound(bytes))
        return false;
    return ReadLayout(5, bytes, size);
}
bool SaveLoanSection(uint8_t* dest) { return WriteLayout(6, dest); }
bool LoadLoanSection(const uint8_t* bytes, uint64_t size)
{
    if (bytes == nullptr || size != kLoanSectionSize || !IsLoanSectionSound(bytes))
        return false;
    return ReadLayout(6, bytes, size);
}
bool SavePropertySection(uint8_t* dest) { return WriteLayout(7, dest); }
bool LoadPropertySection(const uint8_t* bytes, uint64_t size)
{
    // Kinds and indexes of the records are used as table indexes: a damaged
    // section is refused whole and nothing changes.
    if (bytes == nullptr || size != kPropertySectionSize ||
        ValidatePropertySection(bytes, static_cast<size_t>(size)) != PropertySectionError::Valid)
        return false;
    return ReadLayout(7, bytes, size);
}
bool SaveFinanceHistorySection(uint8_t* dest) { return WriteLayout(8, dest); }
bool LoadFinanceHistorySection(const uint8_t* bytes, uint64_t size)
{
    if (bytes == nullptr || size != kFinanceHistorySectionSize || !IsFinanceSectionSound(bytes))
        return false;
    return ReadLayout(8, bytes, size);
}

void InstallGameSections()
{
    SetProgramSectionHandler(1, FixedSectionHandler(kGameHeaderSectionSize, SaveGameHeaderSection,
                                                    LoadGameHeaderSection));
    SetProgramSectionHandler(2, FixedSectionHandler(kClockSectionSize, SaveClockSection, LoadClockSection));
    SetProgramSectionHandler(3, FixedSectionHandler(kUiStateSectionSize, SaveUiStateSection, LoadUiStateSection));
    SetProgramSectionHandler(4, FixedSectionHandler(kWeatherSectionSize, SaveWeatherSection, LoadWeatherSection));
    SetProgramSectionHandler(5, FixedSectionHandler(kStockSectionSize, SaveStockSection, LoadStockSection));
    SetProgramSectionHandler(6, FixedSectionHandler(kLoanSectionSize, SaveLoanSection, LoadLoanSection));
    SetProgramSectionHandler(7, FixedSectionHandler(kPropertySectionSize, SavePropertySection, LoadPropertySection));
    SetProgramSectionHandler(8, FixedSectionHandler(kFinanceHistorySectionSize, SaveFinanceHistorySection,
                                                    LoadFinanceHistorySection));
    // The train sections of a world without trains: every slot free, every
    // car without a piece, no type ids.
    SetBlockStoreEmptyState(kTrainTableSection, [](uint8_t* block) {
        const auto empty = std::make_unique<CTrainOperation>();
        SaveTrainTable(*empty, block);
    });
    SetBlockStoreEmptyState(kTrainStateSection, [](uint8_t* block) {
        const auto empty = std::make_unique<CTrainOperation>();
        SaveTrainState(*empty, EdgeLineBlock{}, block);
    });
    SetBlockStoreEmptyState(kDevelopSection, [](uint8_t* block) {
        const uint32_t words[2] = {kDevelopEmptyFormatWord, static_cast<uint32_t>(kDevelopSectionSize)};
        std::memcpy(block, words, sizeof(words));
    });
}
