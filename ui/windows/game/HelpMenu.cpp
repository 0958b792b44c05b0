/*
 * Draws the help drop-down under the menu bar and, while the version page is selected, a box with
 * the program's name and version below it. DrawHelpMenu places the window, takes the rows from
 * GetHelpMenuRows and draws one button per row; the row count then sets how far down the box
 * stands. The rows and their selection are worked out afresh each frame from g_MoneyTier and
 * g_HelpPage.
 */
#include "ui/UiPartTable.h"
#include "ui/windows/game/HelpMenu.h"

#include "sim/Accounts.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameWindows.h"
#include "ui/HelpCommands.h"
#include "ui/LanguageTexts.h"
#include "ui/UiButtons.h"
#include "ui/UiFrames.h"
#include "ui/UiPrimitives.h"
#include "ui/UiSizes.h"
#include "ui/UiText.h"

// The build names the program and its version (see CMakeLists.txt); a build
// without them shows no version box.
#ifndef DOVRIN_PROGRAM_NAME
#define DOVRIN_PROGRAM_NAME ""
#endif
#ifndef DOVRIN_VERSION
#define DOVRIN_VERSION ""
#endif

namespace {

constexpr int kHelpMenuWidth = 220;
constexpr int kHelpMenuOffsetX = 4;
constexpr int kHelpMenuTopY = 20;
constexpr int kHelpMenuFrameAlpha = 255;

// The version box: its left and right edge from the window's left, its
// height, the text's centre and its drop from the box's top.
constexpr int kVersionBoxLeft = 4;
constexpr int kVersionBoxRight = 276;
constexpr int kVersionBoxHeight = 16;
constexpr int kVersionBoxGap = 30;
constexpr int kVersionTextCentre = 144;
constexpr int kVersionTextDrop = 3;
constexpr uint32_t kVersionBoxFill = 0xFFFFEE;
constexpr uint32_t kVersionBoxOutline = 0x333333;

// Pages count from kCmdHelpManual, so the version row is marked together with the box only while
// kCmdHelpVersion is kCmdHelpManual + 3.
constexpr int kVersionPage = 3;

struct HelpMenuEntry {
    int Part;
    int LabelItem;
    bool OnlyAfterMilestone;
};

// Needs all kHelpMenuMaxRows entries: a missing one would be zero-filled and still become a row,
// with part 0.
constexpr HelpMenuEntry kHelpMenuEntries[kHelpMenuMaxRows] = {
    {kCmdHelpManual, 1, false},
    {kCmdHelpHomePage, 2, false},
    {kCmdHelpStaff, 3, true},
    {kCmdHelpVersion, 4, false},
};

} // namespace

HelpMenuRows GetHelpMenuRows()
{
    HelpMenuRows rows{};
    const bool milestone = g_MoneyTier.OneTrillion != 0;
    for (const HelpMenuEntry& e : kHelpMenuEntries) {
        if (e.OnlyAfterMilestone && !milestone)
            continue;
        // Count moves only for rows kept, so a skipped one leaves no gap: before the milestone the
        // version row has index 2, not 3. The selection therefore goes by part, not by index.
        rows.Rows[rows.Count++] = {e.Part, e.LabelItem, g_HelpPage == e.Part - kCmdHelpManual};
    }
    return rows;
}

// A null or empty version gives an empty text, which makes DrawHelpMenu leave the box out; a null
// name counts as empty.
std::u16string FormatVersionText(const char* name, const char* version)
{
    if (!version || !*version)
        return {};
    std::u16string text;
    // Both come from the build as plain ASCII.
    for (const char* c = name ? name : ""; *c; ++c)
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(*c)));
    text += u"   Version ";
    for (const char* c = version; *c; ++c)
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(*c)));
    return text;
}

std::u16string GetProgramVersionText()
{
    return FormatVersionText(DOVRIN_PROGRAM_NAME, DOVRIN_VERSION);
}

void DrawHelpMenu(int /*x*/, int /*y*/, int alpha)
{
    // The menu hangs under the menu bar and follows a change of the margins
    // at once.
    GameWindowRecord& w = g_GameWindows[kHelpWindow];
    w.x = g_UiOriginX;
    w.y = g_UiOriginY + kUnderMenuBarY;
    const int wx = w.x;
    const int wy = w.y;

    const int width = ScaleUiSize(kHelpMenuWidth, kHelpWindow);
    // The frame ignores alpha and stays at 255, while the buttons and the box follow it.
    DrawWindowFrame(kHelpWindow, kHelpMenuOffsetX, width, kHelpMenuFrameAlpha);
    const HelpMenuRows rows = GetHelpMenuRows();
    for (int r = 0; r < rows.Count; ++r) {
        const HelpMenuRow& row = rows.Rows[r];
        DrawTextButton(row.Part, kHelpWindow, kHelpMenuOffsetX, kHelpMenuTopY + kPlateRowHeight * r, width,
                       GetWindowText(kHelpWindow, row.LabelItem), alpha,
                       row.Selected ? kPartSelectedPlate : kPartButtonPlate);
    }

    if (g_HelpPage != kVersionPage)
        return;
    const std::u16string text = GetProgramVersionText();
    if (text.empty())
        return;
    // The rows end at 20 + kPlateRowHeight * Count, so the gap of 30 leaves 10 pixels above the
    // box.
    const int top = wy + kPlateRowHeight * rows.Count + kVersionBoxGap;
    // At alpha 255 the fill gets 204 and the outline 127.
    FillUiRectInt(wx + kVersionBoxLeft, top, wx + kVersionBoxRight, top + kVersionBoxHeight, kVersionBoxFill,
                  alpha * 8 / 10);
    DrawUiFrameRect(wx + kVersionBoxLeft, top, wx + kVersionBoxRight, top + kVersionBoxHeight, alpha / 2,
                    kVersionBoxOutline);
    DrawWindowText(wx + kVersionTextCentre, top + kVersionTextDrop, kTextureFontSize, alpha, kTextDarkColour, 1,
                   text.c_str());
}
