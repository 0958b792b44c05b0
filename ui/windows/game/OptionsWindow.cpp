/*
 * Draws the options window and works out which options a page lists and how each one looks.
 * DrawOptionsWindow draws the category buttons, then asks GetOptionRows for the page's rows and
 * paints each as a button with a check box and a label. The heights come from GetOptionListTop and
 * GetOptionListBottom, so the reset button and its confirmation follow the number of rows. Values
 * are only read here; before drawing, BuildOptionPageRows records which option stands in which row
 * for the clicks.
 */
#include "ui/UiCommands.h"
#include "ui/UiPartTable.h"
#include "ui/windows/game/OptionsWindow.h"

#include "core/GameOptions.h"
#include "ui/GameMessages.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/UiButtons.h"
#include "ui/UiFrames.h"
#include "ui/UiPart.h"
#include "ui/UiPrimitives.h"
#include "ui/UiSizes.h"
#include "ui/UiText.h"
#include "core/GameWindowIds.h"

#include <algorithm>

namespace {

constexpr int kOwFrameWidth = 240;
constexpr int kOwCategoryWidth = 190;
constexpr int kOwRowWidth = 350;
constexpr int kOwResetWidth = 300;
constexpr int kOwButtonsTop = 20;
constexpr int kOwColumns = 3;
constexpr int kOwGameCategories = 8;
constexpr int kOwConstructionCategories = 9;
constexpr int kOwDependentIndent = 12;

constexpr int kOwFirstCategoryItem = 1;
constexpr int kOwResetItem = 13;
constexpr int kOwFirstLabelItem = 20;
constexpr int kOwLabelSize = 4;

// The check box: left 20 and right 38 past the indent, 14 high.
constexpr int kOwBoxLeft = 20;
constexpr int kOwBoxRight = 38;
constexpr int kOwBoxHeight = 14;
constexpr int kOwLabelLeft = 54;
constexpr int kOwLanguageGap = 20;
constexpr uint32_t kOwBoxFill = 0xCAE3F4;
constexpr uint32_t kOwBoxHover = 0xFFF5CD;
constexpr uint32_t kOwBoxOutline = 0x4B799E;

// The range test comes first because part is used as an index into g_UiParts.
bool OwPartHovered(int part)
{
    return part > 0 && part < kUiPartCount && g_UiParts[part].Hovered == 1;
}

int OwShownPage()
{
    return std::clamp(g_OptionPage, 0, kOptionPageCount - 1);
}

} // namespace

int GetOptionCategoryCount(bool mapConstruction)
{
    return mapConstruction ? kOwConstructionCategories : kOwGameCategories;
}

OptionRows GetOptionRows(int category, bool mapConstruction)
{
    OptionRows rows{};
    if (category < 0 || category >= kOptionPageCount)
        return rows;
    const int first = category * kOptionsPerPage;
    // Each page covers a fixed block of kOptionsPerPage option numbers. Unlisted options are
    // skipped without a gap, so a row's index does not tell its option; use row.Option.
    for (int option = first; option < first + kOptionsPerPage && option < kGameOptionCount; ++option) {
        if (!IsOptionListed(option, mapConstruction))
            continue;
        // The dependency is a distance back in the table, not an option number: option 12 with
        // dependency 2 hangs on option 10. Zero means it depends on nothing. A dependent row is
        // indented, and dimmed while its parent is off.
        const int parent = g_OptionTable[option].dependency;
        OptionRow& row = rows.Rows[rows.Count++];
        row.Option = option;
        row.Indent = parent > 0 ? kOwDependentIndent : 0;
        row.Dimmed = parent > 0 && GetOptionFlag(option - parent) == 0;
        row.Checked = GetOptionFlag(option) == 1;
    }
    return rows;
}

int GetOptionListTop(int categoryCount)
{
    // With 8 or 9 categories the division gives three lines of buttons, so the list starts at the
    // same height in both modes.
    return kPlateRowHeight * ((categoryCount + 1) / kOwColumns) + 30;
}

int GetOptionListBottom(int categoryCount, int rowCount)
{
    return GetOptionListTop(categoryCount) + kPlateRowHeight * rowCount + 10;
}

void DrawOptionsWindow(int /*x*/, int /*y*/, int alpha)
{
    // The window hangs under the menu bar and follows a change of the
    // margins at once.
    GameWindowRecord& w = g_GameWindows[kOptionsWindow];
    w.x = g_UiOriginX;
    w.y = g_UiOriginY + kUnderMenuBarY;
    const int x = w.x, y = w.y;

    // The frame stands at full opacity; it dims by itself while the
    // confirmation is open.
    DrawWindowFrame(kOptionsWindow, 0, ScaleUiSize(kOwFrameWidth, kOptionsWindow), 255);

    const bool construction = g_MapConstructionMode == 1;
    const int categories = GetOptionCategoryCount(construction);
    const int page = OwShownPage();
    const int buttonWidth = ScaleUiSize(kOwCategoryWidth, kOptionsWindow);
    for (int c = 0; c < categories; ++c) {
        const int column = c % kOwColumns, line = c / kOwColumns;
        // A step of buttonWidth - 4 lets neighbouring buttons overlap by 4 pixels.
        DrawTextButton(kOptionsFirstCategoryPart + c, kOptionsWindow, (buttonWidth - 4) * column,
                       kPlateRowHeight * line + kOwButtonsTop, buttonWidth,
                       GetWindowText(kOptionsWindow, kOwFirstCategoryItem + c), alpha,
                       c == g_OptionPage ? kPartSelectedPlate : kPartButtonPlate);
    }

    const int top = GetOptionListTop(categories);
    const int rowWidth = ScaleUiSize(kOwRowWidth, kOptionsWindow);
    // The next frame's clicks find the option of each row in the row map.
    BuildOptionPageRows(page, construction);
    // Must get the same page and mode as the row map above, or a click would change another option
    // than the one drawn in that row.
    const OptionRows rows = GetOptionRows(page, construction);
    for (int r = 0; r < rows.Count; ++r) {
        const OptionRow& row = rows.Rows[r];
        const int n = row.Indent;
        const int rowAlpha = row.Dimmed ? alpha / 2 : alpha;
        const int ty = top + kPlateRowHeight * r;
        const int Y = y + ty + 1;
        const int part = kPartFirstRow + r;
        // The row's button has no text of its own and is drawn first, so that the box and label
        // lie on top of it. It keeps the full alpha; only the box, mark and text are halved for a
        // dimmed row.
        DrawTextButton(part, kOptionsWindow, n, ty, rowWidth - n, nullptr, alpha, kPartButtonPlate);

        const int left = x + n + kOwBoxLeft, right = x + n + kOwBoxRight;
        FillUiRectInt(left, Y, right, Y + kOwBoxHeight, kOwBoxFill, rowAlpha);
        if (OwPartHovered(part))
            FillUiRectInt(left, Y, right, Y + kOwBoxHeight, kOwBoxHover, rowAlpha * 3 / 10);
        DrawUiFrameRect(left, Y, right, Y + kOwBoxHeight, rowAlpha, kOwBoxOutline);

        const char16_t* label = GetWindowText(kOptionsWindow, kOwFirstLabelItem + row.Option);
        DrawWindowText(x + n + kOwLabelLeft, Y + 2, kOwLabelSize, rowAlpha, kTextLightColour, 0, label);
        // The check mark takes window-relative coordinates, unlike the box and the label, which
        // are drawn in screen coordinates.
        if (row.Checked)
            DrawPartButtonOffset(kOptionsCheckMarkPart, n + kOwBoxLeft, ty, rowAlpha);
        if (row.Option == kOptionLanguage) {
            // The label's length varies with the language, so it is measured and the current
            // language's name starts 20 pixels after its end.
            const int labelWidth = static_cast<int>(MeasureUiText(kOwLabelSize, label, 1.0f));
            DrawWindowText(x + n + kOwLabelLeft + kOwLanguageGap + labelWidth, Y + 2, kOwLabelSize, rowAlpha,
                           kTextLightColour, 0, GetWindowText(kLanguageWindow, 1 + g_LanguageIndex));
        }
    }

    // The reset's confirmation stands directly under the list.
    const int bottom = GetOptionListBottom(categories, rows.Count);
    GameWindowRecord& confirm = g_GameWindows[kConfirmWindow];
    // The position is set whether or not the confirmation is open, so it is right from its first
    // frame. While it is open the reset button is not drawn, as the confirmation takes its place.
    confirm.x = g_UiOriginX;
    confirm.y = g_UiOriginY + kUnderMenuBarY + bottom;
    if (IsGameWindowOpen(kConfirmWindow))
        return;
    DrawOptionButtonText(kOptionsWindow, kPartSecondAction, 0, bottom, ScaleUiSize(kOwResetWidth, kOptionsWindow),
                         kOwResetItem, alpha);
}
