// The detail panel of the file pages: the map preview on the left and a box
// of the labelled facts of one slot, or of the game in progress, beside it.
#include "ui/windows/game/SlotList.h"

#include "core/GameClockState.h"
#include "core/GameOptions.h"
#include "core/GameSections.h"
#include "core/SlotPreviews.h"
#include "sim/Accounts.h"
#include "ui/GameWindows.h"
#include "ui/UiFrames.h"
#include "ui/UiMapViews.h"
#include "ui/UiNumbers.h"
#include "ui/UiSizes.h"
#include "ui/UiText.h"
#include "ui/windows/game/SlotTexts.h"
#include "core/GameWindowIds.h"

#include <ctime>

namespace {

constexpr int kPanelBoxX = 125;
constexpr int kPanelBoxHeight = 129;
constexpr int kPanelLabelX = 149;
constexpr float kPanelPreviewScale = 0.5f;
constexpr uint32_t kPanelPlainTint = 0xFFFFFF;
constexpr int kPanelTextSize = 4;

// Where the values of one panel stand.
struct PanelColumns {
    int Label;     // x of the labels
    int Value;     // x of the values
    int RealValue; // x of the two real date-time values
    int ClipRight; // right edge of the names
    int StarX;
};

// Works out the columns once for a panel at screen x, so that the layouts below agree on them.
// Label widths depend on the language, and widths go through the damped UI scale while the fixed
// offsets do not.
PanelColumns ComputePanelColumns(int x)
{
    int labelWidth = 82;
    if (g_LanguageIndex == 0)
        labelWidth = 72;
    else if (g_LanguageIndex == 4)
        labelWidth = 92;
    PanelColumns c;
    c.Label = x + kPanelLabelX;
    c.Value = c.Label + ScaleUiSizeDamped(labelWidth);
    // Outside language 0 the real date-time values start 16 units further right than the other
    // values, before scaling.
    c.RealValue = g_LanguageIndex == 0 ? c.Value : c.Label + ScaleUiSizeDamped(labelWidth + 16);
    // Unscaled, the names are cut at x + 451, 16 pixels before the box's right edge at x + 467.
    c.ClipRight = x + ScaleUiSizeDamped(342) + 109;
    c.StarX = x + ScaleUiSizeDamped(342) + 105;
    return c;
}

void DrawPanelBox(int x, int y, int alpha, uint32_t tint)
{
    // The panel is placed in screen coordinates: the box goes in window 0's
    // frame, less that window's position.
    const GameWindowRecord& origin = g_GameWindows[kWaitMessageWindow];
    DrawScrollingTextBox(kWaitMessageWindow, x + kPanelBoxX - origin.x, y - origin.y, ScaleUiSizeDamped(342),
                         kPanelBoxHeight, nullptr, 0, alpha, tint);
}

void DrawPanelNames(const PanelColumns& c, int y, const char16_t* game, const char16_t* city, int alpha)
{
    DrawSlotLabel(c.Label, y + 4, kSlotTextGameName, alpha);
    // The clip is 22 pixels high although the rows are 16 apart, so the clips of the two names
    // overlap by 6 pixels.
    DrawWindowTextClipped(c.Value, y + 4, game, 0, alpha, kTextDarkColour, c.Value, y, c.ClipRight, y + 22);
    DrawSlotLabel(c.Label, y + 20, kSlotTextCityName, alpha);
    DrawWindowTextClipped(c.Value, y + 20, city, 0, alpha, kTextDarkColour, c.Value, y + 16, c.ClipRight, y + 38);
}

// Rows of the saved-game layout (modes 0 and 1).
struct PanelSavedRows {
    // The names are pointers into the game header or a slot record, not copies, so the rows must
    // not outlive their source.
    const char16_t* GameName;
    const char16_t* CityName;
    HeaderGameDate Start;
    HeaderGameDate Stop;
    // When false, the funds label is drawn without an amount.
    bool FundsShown;
    int64_t Funds;
    HeaderLocalTime Begun;
    HeaderLocalTime Saved;
    int Grade;
};

void DrawPanelSavedRows(const PanelColumns& c, int y, const PanelSavedRows& rows, int alpha)
{
    // Rows are 16 pixels apart, except that the line at 84 is left free between the game's figures
    // and the two real times.
    DrawPanelNames(c, y, rows.GameName, rows.CityName, alpha);
    DrawSlotLabel(c.Label, y + 36, kSlotTextStart, alpha);
    DrawSlotGameDate(c.Value, y + 36, rows.Start, alpha);
    DrawSlotLabel(c.Label, y + 52, kSlotTextStop, alpha);
    DrawSlotGameDate(c.Value, y + 52, rows.Stop, alpha);
    DrawSlotLabel(c.Label, y + 68, kSlotTextFunds, alpha);
    if (rows.FundsShown)
        DrawMoneyLeftAligned(c.Value, y + 68, rows.Funds, alpha);
    DrawSlotLabel(c.Label, y + 100, kSlotTextBegun, alpha);
    DrawSlotLocalTime(c.RealValue, y + 100, rows.Begun, alpha);
    DrawSlotLabel(c.Label, y + 116, kSlotTextSaved, alpha);
    DrawSlotLocalTime(c.RealValue, y + 116, rows.Saved, alpha);
    // The stars depend on the start date, not on FundsShown, so a record can show its funds
    // without stars or the other way round.
    if (rows.Start.Year > 0)
        DrawDifficultyStars(c.StarX, y + 65, alpha, rows.Grade, 0);
}

// Rows of the new-game layout (modes 2 and 3).
void DrawPanelNewGameRows(const PanelColumns& c, int y, const char16_t* game, const char16_t* city,
                     const HeaderGameDate& start, int64_t funds, int grade, const char16_t* description, int alpha)
{
    DrawPanelNames(c, y, game, city, alpha);
    DrawSlotLabel(c.Label, y + 36, kSlotTextStart, alpha);
    DrawSlotGameDate(c.Value, y + 36, start, alpha);
    DrawSlotLabel(c.Label, y + 52, kSlotTextFunds, alpha);
    // A start year of 0 or less hides both amount and stars, but the labels stay.
    if (start.Year > 0) {
        DrawMoneyLeftAligned(c.Value, y + 52, funds, alpha);
        DrawDifficultyStars(c.StarX, y + 49, alpha, grade, 0);
    }
    // The wrap width keeps the text inside the box: unscaled, it starts at x + 149 and is 286
    // wide, ending 32 pixels before the box's edge. It is drawn at seven tenths of the panel's
    // opacity.
    DrawWrappedText(c.Label, y + 68, description, 0, alpha * 7 / 10, kTextDarkColour, ScaleUiSizeDamped(342) - 56,
                    kPanelTextSize);
}

HeaderLocalTime PanelLocalTimeNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local = {};
    // If the conversion fails, a value-initialised time is returned and the half-filled result is
    // not used.
    if (!localtime_r(&now, &local))
        return HeaderLocalTime{};
    // The C library counts years from 1900 and months from 0, so a tm_year of 100 and a tm_mon of
    // 0 become January 2000.
    return HeaderLocalTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                           local.tm_hour,        local.tm_min,     local.tm_sec};
}

HeaderGameDate PanelCalendarNow()
{
    return HeaderGameDate{GameDate.Year, GameDate.Month, GameDate.Day, GameDate.Hour, GameDate.Minute};
}

void DrawPanelGameInProgress(const PanelColumns& c, int x, int y, int alpha)
{
    const GameHeader& h = g_GameHeader;
    DrawPanelBox(x, y, alpha, kPanelPlainTint);
    DrawSlotMapPreview(0, 0, x, y, alpha, kPanelPreviewScale);
    // The values are matched to the struct by position, so their order has to follow its fields.
    // The stop and saved rows take the game calendar and the computer's clock at the moment of
    // drawing, and the funds are the present cash.
    PanelSavedRows rows{h.GameName, h.CityName, h.StartDate, PanelCalendarNow(), h.StartDate.Year > 0, GetCash(),
                   h.RealStart, PanelLocalTimeNow(), h.GoalGrade};
    DrawPanelSavedRows(c, y, rows, alpha);
}

void DrawPanelRegistering(const PanelColumns& c, int x, int y, int alpha)
{
    const GameHeader& h = g_GameHeader;
    DrawPanelBox(x, y, alpha, kPanelPlainTint);
    DrawSlotMapPreview(3, 0, x, y, alpha, kPanelPreviewScale);
    // The start row shows the present calendar date, not the header's StartDate, and the funds are
    // the header's starting funds, not the present cash.
    DrawPanelNewGameRows(c, y, h.GameName, h.CityName, PanelCalendarNow(), h.StartingFunds, h.GoalGrade, h.Description,
                    alpha);
}

void DrawPanelSlotRecord(const PanelColumns& c, int mode, int slot, int x, int y, int alpha)
{
    // A slot number outside the table draws nothing, not even the box.
    if (slot < 0 || slot >= kSlotCount)
        return;
    const SlotPreviewRecord& record = g_SlotPreviews[slot];
    // Damage is tested before anything else, and the early return keeps the record's names, dates
    // and funds from being shown. Only the dimmed box, the preview and the notice appear.
    if (record.Damaged != 0) {
        alpha = alpha * 7 / 10;
        DrawPanelBox(x, y, alpha, SlotBoxTint(record, true));
        DrawSlotMapPreview(1, slot, x, y, alpha, kPanelPreviewScale);
        DrawSlotDamageNotice(c.Label, y, alpha);
        return;
    }
    // An empty slot is dimmed to eight tenths but still goes through the normal layout, where the
    // year tests leave out funds and stars if its dates are zero.
    if (record.Present == 0)
        alpha = alpha * 8 / 10;
    DrawPanelBox(x, y, alpha, SlotBoxTint(record, true));
    if (mode == kSlotPanelSavedSlot) {
        DrawSlotMapPreview(1, slot, x, y, alpha, kPanelPreviewScale);
        // Here the save date fills the stop row and also decides whether the funds are shown.
        PanelSavedRows rows{record.GameName, record.CityName, record.StartDate, record.SaveDate,
                       record.SaveDate.Year > 0, record.SavedCash, record.RealStart, record.RealSave,
                       record.GoalGrade};
        DrawPanelSavedRows(c, y, rows, alpha);
        return;
    }
    DrawSlotMapPreview(2, slot, x, y, alpha, kPanelPreviewScale);
    // For a new-game slot the amount comes from SavedCash too, the same field a saved slot uses.
    DrawPanelNewGameRows(c, y, record.GameName, record.CityName, record.StartDate, record.SavedCash, record.GoalGrade,
                    record.Description, alpha);
}

} // namespace

void DrawSlotDetailPanel(int mode, int slot, int x, int y, int alpha)
{
    // The columns depend only on x, the language and the UI scale, so one set serves whichever
    // layout the mode picks. An unknown mode draws nothing.
    const PanelColumns columns = ComputePanelColumns(x);
    switch (mode) {
    case kSlotPanelGameInProgress:
        DrawPanelGameInProgress(columns, x, y, alpha);
        break;
    case kSlotPanelSavedSlot:
    case kSlotPanelNewGameSlot:
        DrawPanelSlotRecord(columns, mode, slot, x, y, alpha);
        break;
    case kSlotPanelRegistering:
        DrawPanelRegistering(columns, x, y, alpha);
        break;
    default:
        break;
    }
}
