/*
 * Draws the list of slots for one kind of save or new game, with its frames, tints, stars and
 * saving notice. The kind comes from g_CurrentSlot and fixes a range of absolute slot numbers;
 * list indexes count from the start of that range. For each visible row DrawSlotList paints the
 * frames, the tinted box, the map preview and then the texts, and registers the row as a part
 * whose Hovered flag SlotRowHovered reads. Positions are screen coordinates, except for the box
 * and the scroll bar, which are placed relative to their window.
 */
#include "ui/UiCommands.h"
#include "ui/windows/game/SlotList.h"

#include "core/GameOptions.h"
#include "core/SlotFiles.h"
#include "core/SlotPreviews.h"
#include "ui/GameMessages.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/UiFrames.h"
#include "ui/UiInput.h"
#include "ui/UiMapViews.h"
#include "ui/UiNumbers.h"
#include "ui/UiPart.h"
#include "ui/UiPrimitives.h"
#include "ui/UiSizes.h"
#include "ui/UiSprites.h"
#include "ui/UiText.h"
#include "ui/windows/events/StatusWindow.h"
#include "ui/windows/game/SlotTexts.h"
#include "core/GameWindowIds.h"

namespace {

constexpr int kSlotStarPart = 15;
constexpr float kSlotStarScale = 0.5f;
constexpr int kSlotStarStep = 14;

constexpr int kSlotListSavingNoticeItem = 5;
constexpr int kSlotListSavingNoticeMs = 1500;

// The frames round a hovered row, and round the selected row (pulsing).
constexpr uint32_t kSlotRowHoverOuter = 0x886622;
constexpr uint32_t kSlotRowHoverInner = 0xDDBB66;
constexpr uint32_t kSlotRowSelectedOuter = 0xDD9911;
constexpr uint32_t kSlotRowSelectedInner = 0xFFEE55;

constexpr uint32_t kSlotTintPlain = 0xFFFFFF;
constexpr uint32_t kSlotTintTrillionRow = 0xFFFFCC;
constexpr uint32_t kSlotTintTrillionPanel = 0xFFFFEE;
constexpr uint32_t kSlotTintLockedRow = 0xFFD4D4;
constexpr uint32_t kSlotTintLockedPanel = 0xFFEEEE;

// The range test comes before the array read, so a row whose part number lies past the table
// simply counts as not hovered.
bool SlotRowHovered(int part)
{
    return part > 0 && part < kUiPartCount && g_UiParts[part].Hovered == 1;
}

// The label column's width of the list by language.
int SlotListLabelWidth()
{
    // These are unscaled widths; DrawSlotRowValues scales the result before it places the value
    // column.
    if (g_LanguageIndex == 0)
        return 70;
    return g_LanguageIndex == 4 ? 96 : 84;
}

// The two frames are nested one pixel apart. The outer one reaches ry + 67 while the next row's
// begins at ry + 66, so frames of neighbouring rows meet and the later row paints on top.
void DrawSlotRowFrames(int x, int ry, int width, int outerAlpha, int innerAlpha, uint32_t outer, uint32_t inner)
{
    DrawUiFrameRect(x - 2, ry - 2, x + width - 6, ry + 67, outerAlpha, outer);
    DrawUiFrameRect(x - 1, ry - 1, x + width - 7, ry + 66, innerAlpha, inner);
}

// The labels and values of a row whose slot is not damaged.
void DrawSlotRowValues(const SlotPreviewRecord& record, int layout, int x, int ry, int width, int alpha, int window)
{
    // A start year of 0 marks a slot without a game, and its texts are drawn at half strength.
    const int ta = record.StartDate.Year == 0 ? alpha / 2 : alpha;
    const int lx = x + 104;
    const int vx = lx + ScaleUiSize(SlotListLabelWidth(), window);
    const int clipRight = x + width - 20;

    DrawSlotLabel(lx, ry + 4, kSlotTextGameName, ta);
    DrawWindowTextClipped(vx, ry + 4, record.GameName, 0, ta, kTextDarkColour, vx, ry, clipRight, ry + 22);
    DrawSlotLabel(lx, ry + 20, kSlotTextCityName, ta);
    DrawWindowTextClipped(vx, ry + 20, record.CityName, 0, ta, kTextDarkColour, vx, ry + 16, clipRight, ry + 38);

    // In map construction mode a saved slot shows its start date instead of its stop date. The
    // date chosen here also decides below whether the stars appear.
    const bool stopDate = layout == kSlotListSaved && g_MapConstructionMode == 0;
    const HeaderGameDate& date = stopDate ? record.SaveDate : record.StartDate;
    DrawSlotLabel(lx, ry + 36, stopDate ? kSlotTextStop : kSlotTextStart, ta);
    DrawSlotGameDate(vx, ry + 36, date, ta);

    if (layout == kSlotListSaved) {
        DrawSlotLabel(lx, ry + 52, kSlotTextSaved, ta);
        DrawSlotLocalTime(vx, ry + 52, record.RealSave, ta);
    } else {
        // The label is drawn even for a slot without a game, but the amount is left out there.
        DrawSlotLabel(lx, ry + 52, kSlotTextFunds, ta);
        if (record.StartDate.Year > 0)
            DrawMoneyLeftAligned(vx, ry + 52, record.SavedCash, ta);
    }
    // The stars stack upwards from ry + 61: grade 2 puts them at ry + 47, ry + 33 and ry + 19.
    if (date.Year > 0)
        DrawDifficultyStars(x + 2, ry + 61, alpha, record.GoalGrade, 1);
}

} // namespace

int SlotListBase(int slot)
{
    const int kind = GetSlotKind(slot);
    return kind < 0 ? -1 : g_SlotKinds[kind].FirstSlot;
}

// The result is inclusive: a kind with first slot 10 and 20 files ends at 29.
int SlotListLastSlot(int slot)
{
    const int kind = GetSlotKind(slot);
    return kind < 0 ? -1 : g_SlotKinds[kind].FirstSlot + g_SlotKinds[kind].Files - 1;
}

uint32_t SlotBoxTint(const SlotPreviewRecord& record, bool panel)
{
    if (SlotMoneyLocked(record))
        return panel ? kSlotTintLockedPanel : kSlotTintLockedRow;
    if (SlotTrillionReached(record))
        return panel ? kSlotTintTrillionPanel : kSlotTintTrillionRow;
    return kSlotTintPlain;
}

void DrawSlotList(int window, int layout, int first, int count, int x, int y, int alpha)
{
    // This must precede the read of g_GameWindows[window] below.
    if (window == kFileNewMapPage || window < 0 || window >= kGameWindowCount)
        return;
    // Only the 342 px text box scales; the other 81 px, which include the 78 px left of the box,
    // stay fixed.
    const int width = ScaleUiSize(342, window) + 81;
    // Afterwards the list's right edge, x + width, lies 6 px left of the x passed in.
    if (g_InGameUi == 0)
        x = x - 6 - width;
    const int base = SlotListBase(g_CurrentSlot);
    const int last = SlotListLastSlot(g_CurrentSlot);
    if (base < 0)
        return;
    const GameWindowRecord& w = g_GameWindows[window];
    const int rows = g_FileListRows;

    for (int r = 0; r < rows; ++r) {
        // With base 30 and first 4, row 2 has index 6 and slot 36. The slot is checked against the
        // kind's range before it indexes g_SlotPreviews.
        const int index = first + r;
        const int slot = base + index;
        // A kind ends where it ends: the extra maps have two slots, whatever
        // the rows on the screen.
        if (index < 0 || slot > last)
            continue;
        const int ry = y + kSlotRowHeight * r;
        // Part numbers follow the row on the screen, not the slot, so a part names a slot only
        // together with `first`.
        const int part = kSlotRowFirstPart + r;
        const SlotPreviewRecord& record = g_SlotPreviews[slot];

        // Box opacity in percent of alpha: at alpha 255 an idle row gets 204 and a hovered one
        // 219. Selection is tested last, so a row that is both hovered and selected gets 100.
        int strength = 80;
        if (SlotRowHovered(part)) {
            DrawSlotRowFrames(x, ry, width, alpha * 6 / 10, alpha * 8 / 10, kSlotRowHoverOuter, kSlotRowHoverInner);
            strength = 86;
        }
        if (slot == g_CurrentSlot) {
            // Scaling the pulse by alpha lets the frame fade with the window: a pulse of 200 at
            // alpha 128 gives 100.
            const int pulse = GetPulseAlpha() * alpha / 255;
            DrawSlotRowFrames(x, ry, width, pulse, pulse, kSlotRowSelectedOuter, kSlotRowSelectedInner);
            strength = 100;
        }
        // This call takes a position inside the window, hence the subtraction of w.x and w.y; the
        // preview and the texts take screen positions.
        DrawScrollingTextBox(window, x + 78 - w.x, ry - w.y, ScaleUiSize(342, window), 65, nullptr, 0,
                             alpha * strength / 100, SlotBoxTint(record, false));
        DrawSlotMapPreviewLabeled(slot, x, ry, index, alpha, 0.25f);
        if (record.Damaged != 0)
            DrawSlotDamageNotice(x + 104, ry, alpha / 2);
        else
            DrawSlotRowValues(record, layout, x, ry, width, alpha, window);
        // The rectangle starts at ry - 1 and is one row height tall, so neighbouring rows touch
        // without a gap or overlap. Rows skipped above register nothing.
        RegisterPartRect(x, part, window, ry - 1, width - 2, kSlotRowHeight);
    }
    // A row's box is 65 px high, 3 less than the row step, so taking 3 off ends the bar level with
    // the last box.
    DrawScrollBar(window, kPartScrollTrack, kPartScrollUp, kPartScrollDown, x + width - 2 - w.x, y - w.y,
                  kSlotRowHeight * rows - 3, first, count, rows, alpha);
}

void DrawDifficultyStars(int x, int y, int alpha, int grade, int vertical)
{
    // Three stars at most: a grade from damaged data draws no more.
    for (int g = 0; g <= grade && g < 3; ++g) {
        // Star g stands g + 1 steps before the anchor, so the first is already 14 px away from it.
        const int offset = -kSlotStarStep * (g + 1);
        const int sx = vertical ? x : x + offset;
        const int sy = vertical ? y + offset : y;
        DrawUiPart(kSlotStarPart, static_cast<float>(sx), static_cast<float>(sy), 0, 0, alpha, kSlotStarScale, kSlotStarScale,
                   0xFFFFFF, 0);
    }
}

void ShowSavingStatusAtRow(int listX, int listY, int selectedRow, int firstRow)
{
    for (int r = 0; r < g_FileListRows; ++r) {
        // When the selected row is scrolled out of view no pass matches, and the status window is
        // left untouched.
        if (firstRow + r != selectedRow)
            continue;
        GameWindowRecord& status = g_GameWindows[kStatusWindow];
        status.x = listX + 4;
        status.y = listY + 22 + kSlotRowHeight * r;
        // One number holds both window and item: the window times the texts per window, plus the
        // item.
        g_StatusTextIndex = kWaitMessageWindow * kWindowTextItems + kSlotListSavingNoticeItem;
        ShowGameWindow(kStatusWindow, 1);
        // Opening sets the display time only once; the notice keeps its
        // full time while the save is still pending.
        g_StatusWindowState.MinDisplayMs = kSlotListSavingNoticeMs;
        // Cleared on every call, so a close request made since the last call does not stand.
        g_StatusWindowState.CloseRequest = 0;
        return;
    }
}
