/*
 * Draws the page on which a new game is set up and registered, as a form of its settings or as the
 * list of slots. DrawRegisterPage places the window, updates the edit field and the weather plan,
 * computes the layout once and then calls DrawList or DrawForm, depending on g_RegisterListShown.
 * Drawing is not free of side effects: it writes the goal grade into g_GameHeader, the clamped
 * scroll row, the layout of interface parts and, in the list, the confirmation window's position.
 * The slot list, detail panel, stars and saving status are reached through a table of function
 * pointers.
 */
#include "ui/UiCommands.h"
#include "ui/windows/game/RegisterPage.h"

#include "ui/windows/game/SlotList.h"

#include "core/GameClockState.h"
#include "core/GameOptions.h"
#include "core/GameSections.h"
#include "ui/SessionCommands.h"
#include "sim/AccountsGoals.h"
#include "core/Weather.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/UiButtons.h"
#include "ui/UiFrames.h"
#include "ui/UiNumbers.h"
#include "ui/UiPart.h"
#include "ui/UiSizes.h"
#include "ui/UiText.h"
#include "ui/windows/game/FilePageState.h"
#include "core/GameWindowIds.h"

#include <cstdio>
#include <iterator>

// The entries are given in member order. Every call through this table is preceded by a null test,
// so an entry set to null just leaves its piece of the page undrawn.
RegisterPageSlotViews g_RegisterPageSlotViews = {DrawSlotList, DrawSlotDetailPanel, DrawDifficultyStars,
                                                 ShowSavingStatusAtRow};

namespace {

constexpr int kRegisterBoxBase = 342;
constexpr int kRegisterBoxExtra = 84;
constexpr int kRegisterColumnGap = 26;
constexpr int kRegisterWideLanguage = 4;
constexpr double kRegisterWideFactor = 1.08;
constexpr int kRegisterTop = 137;
constexpr int kRegisterRow = 17;
constexpr int kRegisterTitledStyle = 1;
constexpr int kRegisterPlainStyle = 0;

// Window 42 texts.
constexpr int kNamesItem = 2;
constexpr int kCapitalItem = 6;
constexpr int kStartDateItem = 8;
constexpr int kWeatherItem = 9;
constexpr int kDescriptionItem = 10;
constexpr int kListSwitchItem = 26;
constexpr int kRegisterItem = 31;
constexpr int kDeleteItem = 32;
constexpr int kGoalsItem = 37;
// The first three goal words take two items apiece, the base for an unmet flag and base + 1 for a
// set one; the grade word takes three, 47 to 49.
constexpr int kAssetsWordItem = 41;
constexpr int kLandWordItem = 43;
constexpr int kDevelopmentWordItem = 45;
constexpr int kGradeWordItem = 47;
constexpr int kCancelItemOfConfirm = 6;

// The slot panel's mode for the game as it would be registered, and the
// list's layout of new games.
constexpr int kPanelRegisterMode = 3;
constexpr int kListNewGameLayout = 2;

int S(int length) { return ScaleUiSize(length, kFileRegisterPage); }

// Copies at most capacity - 1 characters and then writes the terminator, so capacity must be at
// least 1. The cast through unsigned char keeps a byte above 127 from being sign-extended: 0xE9
// becomes 0x00E9 and not 0xFFE9.
void Widen(char16_t* out, size_t capacity, const char* text)
{
    size_t i = 0;
    for (; i + 1 < capacity && text[i] != 0; ++i)
        out[i] = static_cast<char16_t>(static_cast<unsigned char>(text[i]));
    out[i] = 0;
}

// Lays part `part` out at window position (x, y) with `width` (and `height`
// when positive) and draws it.
void DrawLaidOutPart(int part, int x, int y, int width, int height, int alpha)
{
    // The record is changed in the shared part table before the draw call, which receives only the
    // part number and the alpha. A height of 0 keeps the height already in the record.
    UiPart& p = g_UiParts[part];
    p.LayoutX = x;
    p.LayoutY = y;
    p.Width = width;
    if (height > 0)
        p.Height = height;
    DrawPartButton(part, alpha);
}

void DrawNameFields(const GameWindowRecord& w, int boxWidth, int alpha)
{
    DrawTitledTextBox(kFileRegisterPage, 0, kRegisterTop, boxWidth, 4, kNamesItem, alpha, 0, kRegisterTitledStyle);
    const int fieldWidth = S(236);
    // The order must match kRegisterNameParts, because one index picks both the text and the field
    // it is drawn in.
    const char16_t* names[3] = {g_GameHeader.GameName, g_GameHeader.CityName, g_GameHeader.CompanyName};
    for (int i = 0; i < 3; ++i) {
        const int rowY = 155 + kRegisterRow * i;
        DrawLaidOutPart(kRegisterNameParts[i], boxWidth - fieldWidth - 8, rowY, fieldWidth, 0, alpha);
        // The text starts 8 pixels inside the field and is clipped 3 pixels before its right edge,
        // so a long name is cut off instead of running out. With a box of 426 and a field of 236
        // the field spans 182 to 418 and the text 190 to 415.
        const int textX = w.x + boxWidth - fieldWidth;
        DrawWindowTextClipped(textX, w.y + rowY + 2, names[i], 0, alpha, kTextDarkColour, textX,
                              w.y + rowY - 1, w.x + boxWidth - 11, w.y + rowY + kRegisterRow);
    }
}

void DrawDescription(const GameWindowRecord& w, int alpha)
{
    DrawTitledTextBox(kFileRegisterPage, 0, 216, 338, 1, kDescriptionItem, alpha, 0, kRegisterTitledStyle);
    // The description is sized from the font-scaled base width and not from the page's box width,
    // so the field and the wrap width must be changed together. The text starts 5 pixels inside
    // the field and wraps 30 pixels narrower than it.
    DrawLaidOutPart(kRegisterDescriptionPart, 10, 233, ScaleUiSizeForFont(kRegisterBoxBase) - 26, 66, alpha);
    DrawWrappedText(w.x + 15, w.y + 237, g_GameHeader.Description, 0, alpha, kTextDarkColour,
                    ScaleUiSizeForFont(kRegisterBoxBase) - 56, 4);
}

void DrawStartDate(const GameWindowRecord& w, int boxWidth, int alpha)
{
    DrawTitledTextBox(kFileRegisterPage, 0, 328, boxWidth, 1, kStartDateItem, alpha, 0, kRegisterTitledStyle);
    // The buttons below keep pointers into these texts, so this object has to outlive the loop
    // that draws them.
    const RegisterDateTexts texts = FormatRegisterDate(GameDate.Year, GameDate.Month, GameDate.Day);
    struct DateButton {
        int Part;
        int Width;
        const char16_t* Text;
    };
    const DateButton buttons[3] = {{kRegisterYearPart, S(70), texts.Year},
                                   {kRegisterMonthPart, S(48), texts.Month},
                                   {kRegisterDayPart, S(40), texts.Day}};
    // The widths 70, 48 and 40 plus two gaps of 1 make 160, which ends the row 8 pixels before the
    // box edge. With a box of 426 and no scaling the buttons start at 258, 329 and 378 and end at
    // 418.
    int buttonX = boxWidth - S(160) - 8;
    for (const DateButton& b : buttons) {
        DrawLaidOutPart(b.Part, buttonX, 329, b.Width, 0, alpha);
        DrawWindowText(w.x + buttonX + b.Width / 2, w.y + 331, kTextureFontSize, alpha, kTextDarkColour, 1, b.Text);
        buttonX += b.Width + 1;
    }
    // The date the game starts from, with its weekday and time.
    DrawTitledTextBox(kFileRegisterPage, 0, 345, boxWidth, 1, -1, alpha, 0, kRegisterPlainStyle);
    DrawTimeWithoutSeconds(w.x + boxWidth - 14, w.y + 348, GameDate.Year, GameDate.Month, GameDate.Day,
                           GameDate.Hour, GameDate.Minute, 2, alpha * 9 / 10, kTextLightColour);
}

const char16_t* WeatherName(int32_t kind)
{
    // The kind is checked before it indexes the name table; other values give an empty text, so
    // the result does not become null through a bad index.
    return IsWeatherKind(kind) ? g_WeatherNames[kind] : u"";
}

void DrawGoals(const GameWindowRecord& w, const RegisterPageLayout& layout, int alpha)
{
    const int right = layout.RightColumn;
    // The goals are evaluated again on each draw of the form, so the words follow changes made to
    // the settings while the page is open.
    const RegisterGoalWords words = EvaluateRegisterGoalWords();
    DrawTitledTextBox(kFileRegisterPage, right, 276, layout.BoxWidth, 4, kGoalsItem, alpha, 0, kRegisterTitledStyle);
    for (int i = 0; i < 4; ++i)
        DrawWindowText(w.x + right + layout.BoxWidth - 20, w.y + 279 + kRegisterRow * i, 4, alpha, kTextLightColour,
                       2, GetWindowText(kFileRegisterPage, words.Items[i]));
    // The stars stand left of the grade word, whose width varies with language and grade and is
    // therefore measured. A word 60 wide starts 80 pixels before the box edge, and the stars are
    // placed at 100 before it.
    if (GameDate.Year > 0 && g_RegisterPageSlotViews.DrawDifficultyStars) {
        const int wordWidth =
            static_cast<int>(MeasureUiText(4, GetWindowText(kFileRegisterPage, words.Items[3]), 1.0f));
        g_RegisterPageSlotViews.DrawDifficultyStars(w.x + right + layout.BoxWidth - 40 - wordWidth, w.y + 328, alpha,
                                                    words.Grade, 0);
    }
}

void DrawForm(const GameWindowRecord& w, const RegisterPageLayout& layout, int alpha)
{
    const int boxWidth = layout.BoxWidth;
    DrawNameFields(w, boxWidth, alpha);
    DrawDescription(w, alpha);
    DrawCostBox(kFileRegisterPage, 311, boxWidth, GetWindowText(kFileRegisterPage, kCapitalItem), kRegisterFundsPart,
                S(160), nullptr, g_GameHeader.StartingFunds, CostBoxFigure::Money, alpha);
    DrawStartDate(w, boxWidth, alpha);
    DrawCostBox(kFileRegisterPage, 362, boxWidth, GetWindowText(kFileRegisterPage, kWeatherItem), kRegisterWeatherPart,
                S(160), WeatherName(g_Weather.Kind), 0, CostBoxFigure::Money, alpha);
    // The confirmation stands where the panel would.
    if (!IsGameWindowOpen(kConfirmWindow) && g_RegisterPageSlotViews.DrawSlotDetailPanel)
        g_RegisterPageSlotViews.DrawSlotDetailPanel(kPanelRegisterMode, 0, w.x + layout.RightColumn,
                                                    w.y + kRegisterTop, alpha);
    DrawGoals(w, layout, alpha);
    // While the quit question is open only the switch to the list is held back; the fields above
    // have been drawn by then.
    if (IsGameWindowOpen(kQuitConfirmationWindow))
        return;
    DrawOptionButtonText(kFileRegisterPage, kRegisterListSwitchPart, layout.RightColumn, 355, S(300), kListSwitchItem,
                         alpha);
}

void DrawList(const GameWindowRecord& w, const RegisterPageLayout& layout, int alpha)
{
    const RegisterPageSlotViews& views = g_RegisterPageSlotViews;
    // The clamped row is stored back before it is used, so the slot list and the saving status
    // below work from the same first row even after the row count has changed.
    g_RegisteredListFirstRow =
        ClampListFirstRow(g_RegisteredListFirstRow, kRegisteredListSlotCount, g_FileListRows);
    const int listY = w.y + kRegisterTop;
    if (views.DrawSlotList)
        views.DrawSlotList(kFileRegisterPage, kListNewGameLayout, g_RegisteredListFirstRow, kRegisteredListSlotCount,
                           w.x, listY, alpha);
    // Comes after the list because the status is shown at one of its rows and would otherwise be
    // painted over.
    if (g_SlotSaveRequest != 0 && views.ShowSavingStatusAtRow)
        views.ShowSavingStatusAtRow(w.x, listY, g_RegisteredListSelectedRow, g_RegisteredListFirstRow);
    if (IsGameWindowOpen(kConfirmWindow)) {
        // The question stands beside the list, in place of the panel and the
        // buttons.
        GameWindowRecord& confirm = g_GameWindows[kConfirmWindow];
        // These sums equal w.x plus the right column and listY, since DrawRegisterPage has just
        // set the window from the same origin. A change to the page's position must be made in
        // both places.
        confirm.x = g_UiOriginX + layout.RightColumn;
        confirm.y = g_UiOriginY + kUnderMenuBarY + kRegisterTop;
        return;
    }
    if (views.DrawSlotDetailPanel)
        views.DrawSlotDetailPanel(kPanelRegisterMode, 0, w.x + layout.RightColumn, listY, alpha);
    // Under the quit question the page shows no action buttons, as the file
    // pages do.
    if (IsGameWindowOpen(kQuitConfirmationWindow))
        return;
    DrawOptionButtonText(kFileRegisterPage, kPartSecondAction, layout.RightColumn, 277, layout.BoxWidth, kDeleteItem,
                         alpha);
    DrawOptionButtonText(kFileRegisterPage, kPartAction, layout.RightColumn, 295, layout.BoxWidth, kRegisterItem,
                         alpha);
    // The caption is borrowed from the confirmation window's texts, so changing that item changes
    // this button too.
    DrawOptionButton(kFileRegisterPage, kPartCancel, layout.RightColumn, 313, layout.BoxWidth,
                     GetWindowText(kConfirmWindow, kCancelItemOfConfirm), alpha);
}

} // namespace

RegisterPageLayout GetRegisterPageLayout()
{
    // Only the base width is scaled and widened; the extra 84 is added afterwards as it is.
    // Unscaled, this gives a box of 426 and a right column at 452. In language 4, 342 * 1.08 is
    // cut to 369, giving 453 and 479.
    int box = S(kRegisterBoxBase);
    if (g_LanguageIndex == kRegisterWideLanguage)
        box = static_cast<int>(static_cast<double>(box) * kRegisterWideFactor);
    box += kRegisterBoxExtra;
    return {box, box + kRegisterColumnGap};
}

RegisterGoalWords EvaluateRegisterGoalWords()
{
    // The goals are evaluated before the grade and the flags are read, so both belong to the
    // current settings. The grade is also stored in the game header, which makes this more than a
    // query.
    EvaluateGoals();
    g_GameHeader.GoalGrade = GetGoalGrade();
    const int32_t* flags = g_GameHeader.GoalCounters;
    RegisterGoalWords words{};
    words.Items[0] = kAssetsWordItem + (flags[0] != 0 ? 1 : 0);
    words.Items[1] = kLandWordItem + (flags[1] != 0 ? 1 : 0);
    words.Items[2] = kDevelopmentWordItem + (flags[2] != 0 ? 1 : 0);
    words.Grade = g_GameHeader.GoalGrade;
    // A grade outside 0 to 2 falls back to the first grade word, item 47, while words.Grade keeps
    // the raw value that is handed to the stars. Grade 2 gives item 49.
    words.Items[3] = kGradeWordItem + (words.Grade >= 0 && words.Grade <= 2 ? words.Grade : 0);
    return words;
}

RegisterDateTexts FormatRegisterDate(int32_t year, int32_t month, int32_t day)
{
    // The month indexes g_MonthNames below, so a value outside 1 to 12 must be replaced first;
    // month 0 or 13 is shown as the first month. A day outside 1 to 31 likewise becomes 1.
    if (month < 1 || month > 12)
        month = 1;
    if (day < 1 || day > 31)
        day = 1;
    RegisterDateTexts texts{};
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d", year);
    Widen(texts.Year, std::size(texts.Year), buffer);
    const char16_t* name = g_MonthNames[month - 1];
    size_t n = 0;
    // Two places are held back for the space and the terminator that follow, so a long month name
    // is shortened and the writes after the loop stay inside the array.
    for (; n + 2 < std::size(texts.Month) && name[n] != 0; ++n)
        texts.Month[n] = name[n];
    texts.Month[n++] = u' ';
    texts.Month[n] = 0;
    std::snprintf(buffer, sizeof buffer, "%02d", day);
    Widen(texts.Day, std::size(texts.Day), buffer);
    return texts;
}

void DrawRegisterPage(int /*x*/, int /*y*/, int alpha)
{
    // The record is positioned before either view is drawn, because both take their coordinates
    // from it and not from the arguments.
    GameWindowRecord& w = g_GameWindows[kFileRegisterPage];
    w.x = g_UiOriginX;
    w.y = g_UiOriginY + kUnderMenuBarY;

    // Tied to the input window being closed and not to how it was closed, so the edit field falls
    // back to 0 after both a confirmed and an abandoned entry.
    if (!IsGameWindowOpen(kTextInputWindow))
        g_RegisterEditField = 0;

    // The registered game starts with a forecast of the chosen weather.
    if (IsWeatherKind(g_Weather.Kind))
        for (int32_t& planned : g_Weather.Plan)
            planned = g_Weather.Kind;

    const RegisterPageLayout layout = GetRegisterPageLayout();
    if (g_RegisterListShown != 0)
        DrawList(w, layout, alpha);
    else
        DrawForm(w, layout, alpha);
}
