#include "ui/windows/game/OptionsWindow.h"

#include "core/GameOptions.h"
#include "ui/GameMessages.h"
#include "ui/GameOptionsApply.h"
#include "ui/LanguageTexts.h"
#include "ui/TrainSelection.h"
#include "ui/UiCommands.h"
#include "ui/UiPart.h"
#include "ui/UiSizes.h"

#include "ui/windows/WindowContentsFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

class OptionsWindowTest : public WindowContentsFixture {
protected:
    void SetUp() override
    {
        WindowContentsFixture::SetUp();
        std::memcpy(m_Table, g_OptionTable, sizeof m_Table);
        // What the options' application takes from the train marks.
        std::memcpy(m_PlatformMarks, g_TrainPlatformMarks, sizeof m_PlatformMarks);
        std::memcpy(m_RowMap, g_OptionRowMap, sizeof m_RowMap);
        std::memcpy(m_RowCount, g_OptionRowCount, sizeof m_RowCount);
        m_Page = g_OptionPage;
        m_Mode = g_MapConstructionMode;
        m_Active = g_ActiveWindow;
        m_Request = g_ConfirmRequest;
        ResetOptionsToDefaults();
        g_MapConstructionMode = 0;
        g_OptionPage = 0;
        OpenWindow(kMenuBarWindow);
        OpenWindow(kOptionsWindow);
    }
    void TearDown() override
    {
        std::memcpy(g_OptionTable, m_Table, sizeof m_Table);
        ApplyOptions();
        std::memcpy(g_TrainPlatformMarks, m_PlatformMarks, sizeof m_PlatformMarks);
        std::memcpy(g_OptionRowMap, m_RowMap, sizeof m_RowMap);
        std::memcpy(g_OptionRowCount, m_RowCount, sizeof m_RowCount);
        g_OptionPage = m_Page;
        g_MapConstructionMode = m_Mode;
        g_ActiveWindow = m_Active;
        g_ConfirmRequest = m_Request;
        WindowContentsFixture::TearDown();
    }

    static void ClearHits()
    {
        for (int part = kOptionsFirstCategoryPart; part <= 500; ++part) {
            UiPart& p = g_UiParts[part];
            p.HitLeft = p.HitTop = p.HitRight = p.HitBottom = -1;
            p.HitEnabled = 0;
        }
    }
    static bool Registered(int part) { return g_UiParts[part].HitTop != -1; }
    // One frame of the window, as the frame driver hands it in.
    static void Frame(int alpha = 255)
    {
        ClearHits();
        g_pD3DDevice->ClearCallLog();
        const GameWindowRecord& w = g_GameWindows[kOptionsWindow];
        DrawOptionsWindow(w.x, w.y, alpha);
    }
    static std::vector<int> Options(const OptionRows& rows)
    {
        std::vector<int> out;
        for (int r = 0; r < rows.Count; ++r)
            out.push_back(rows.Rows[r].Option);
        return out;
    }
    // The check boxes' fills drawn in this frame.
    std::vector<Fill> Boxes(uint32_t rgb) const
    {
        std::vector<Fill> out;
        for (const Fill& f : Fills())
            if ((f.Argb & 0xFFFFFF) == rgb)
                out.push_back(f);
        return out;
    }

private:
    GameOptionEntry m_Table[kGameOptionCount];
    uint8_t m_PlatformMarks[60][kSelectionPlatforms];
    int32_t m_RowMap[kOptionPageCount * kOptionRowMapStride];
    int32_t m_RowCount[kOptionPageCount];
    int32_t m_Page = 0, m_Mode = 0, m_Active = 0;
    ConfirmRequest m_Request{};
};

TEST_F(OptionsWindowTest, RowsPerCategoryAndMode)
{
    struct Case {
        int Category;
        bool Construction;
        std::vector<int> Options;
    };
    const Case cases[] = {
        // 11 is not in use, 12 (the cross-section) is never listed.
        {0, false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        // 20 and 22 are never listed.
        {1, false, {13, 14, 15, 16, 17, 18, 19, 21}},
        {2, false, {26, 27, 28, 29}},
        {3, false, {39, 40, 41, 42}},
        {4, false, {52, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62}},
        // 71 (large font) and 72 (language) are never listed.
        {5, false, {65, 66, 67, 68, 69, 70}},
        // The area construction options belong to map construction.
        {6, false, {78}},
        {6, true, {78, 79, 80}},
        {7, false, {91, 92, 93, 94}},
        {8, false, {}},
        {8, true, {104}},
        {9, true, {}},
        {-1, false, {}},
        {10, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "category " << c.Category << (c.Construction ? " construction" : " game"));
        EXPECT_EQ(Options(GetOptionRows(c.Category, c.Construction)), c.Options);
    }
    EXPECT_EQ(GetOptionCategoryCount(false), 8);
    EXPECT_EQ(GetOptionCategoryCount(true), 9);
}

TEST_F(OptionsWindowTest, DependentOptionsAreIndentedAndDimmedWhileTheirParentIsOff)
{
    struct Case {
        int Option;
        int Parent; // -1: none
    };
    const Case cases[] = {{0, -1}, {1, 0}, {2, 0}, {4, 3}, {6, 5}, {7, 5}, {16, 15}, {17, 15}, {18, 15},
                          {19, 15}, {28, 27}, {29, 27}, {56, 55}, {58, 57}, {80, 79}, {92, 91}, {93, 91}};
    // Option 80's parent (79) reads as on only in map construction.
    g_MapConstructionMode = 1;
    g_GameHooks.IsMapConstructionMode = [] { return g_MapConstructionMode; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Option);
        for (const int8_t parentFlag : {int8_t{0}, int8_t{1}}) {
            if (c.Parent >= 0)
                g_OptionTable[c.Parent].flag = parentFlag;
            const OptionRows rows = GetOptionRows(c.Option / kOptionsPerPage, true);
            const OptionRow* row = nullptr;
            for (int r = 0; r < rows.Count; ++r)
                if (rows.Rows[r].Option == c.Option)
                    row = &rows.Rows[r];
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(row->Indent, c.Parent >= 0 ? 12 : 0);
            EXPECT_EQ(row->Dimmed, c.Parent >= 0 && parentFlag == 0);
        }
    }
    // The check follows the option's own flag.
    g_OptionTable[kOptionTargetPanel].flag = 0;
    g_OptionTable[kOptionTargetName].flag = 1;
    g_OptionTable[kOptionTargetData].flag = 0;
    const OptionRows rows = GetOptionRows(0, false);
    EXPECT_TRUE(rows.Rows[6].Checked);
    EXPECT_FALSE(rows.Rows[7].Checked);
    EXPECT_FALSE(rows.Rows[5].Checked);
}

TEST_F(OptionsWindowTest, LayoutOfButtonsRowsResetAndConfirmation)
{
    struct Case {
        int Mode;
        int Page;
        bool WideMargins;
        int Categories;
        int Rows;
    };
    const Case cases[] = {
        {0, 0, false, 8, 11},
        {0, 4, true, 8, 11},
        {1, 6, false, 9, 3},
        // A category that lists nothing: the reset button at the list's top + 10.
        {0, 8, false, 8, 0},
        {1, 8, false, 9, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.Mode << " page " << c.Page);
        g_MapConstructionMode = c.Mode;
        g_OptionPage = c.Page;
        g_UiOriginX = c.WideMargins ? 64 : 20;
        g_UiOriginY = c.WideMargins ? 36 : 11;
        g_GameWindows[kOptionsWindow].x = 700;
        Frame();
        const GameWindowRecord& w = g_GameWindows[kOptionsWindow];
        EXPECT_EQ(w.x, g_UiOriginX);
        EXPECT_EQ(w.y, g_UiOriginY + 69);

        // Category buttons: three to a line, 17 apart, from 20 below the top.
        const int bw = ScaleUiSize(190, kOptionsWindow);
        for (int k = 0; k < 10; ++k) {
            const UiPart& p = g_UiParts[kOptionsFirstCategoryPart + k];
            if (k >= c.Categories) {
                EXPECT_FALSE(Registered(kOptionsFirstCategoryPart + k)) << k;
                continue;
            }
            EXPECT_EQ(p.HitLeft, w.x + (bw - 4) * (k % 3)) << k;
            EXPECT_EQ(p.HitTop, w.y + 20 + 17 * (k / 3)) << k;
            EXPECT_EQ(p.HitRight - p.HitLeft + 1, bw) << k;
            EXPECT_EQ(p.HitEnabled, 1) << k;
        }

        // Rows from the list's top, indented rows narrower by the indent.
        const int top = 17 * ((c.Categories + 1) / 3) + 30;
        EXPECT_EQ(GetOptionListTop(c.Categories), top);
        const int ow = ScaleUiSize(350, kOptionsWindow);
        const OptionRows rows = GetOptionRows(c.Page, c.Mode == 1);
        ASSERT_EQ(rows.Count, c.Rows);
        ASSERT_EQ(g_OptionRowCount[c.Page], c.Rows);
        for (int r = 0; r < 13; ++r) {
            const int part = kPartFirstRow + r;
            const int32_t mapped = g_OptionRowMap[c.Page * kOptionRowMapStride + r];
            if (r >= c.Rows) {
                EXPECT_FALSE(Registered(part)) << r;
                EXPECT_EQ(mapped, -1) << r;
                continue;
            }
            const int n = rows.Rows[r].Indent;
            EXPECT_EQ(mapped, rows.Rows[r].Option) << r;
            EXPECT_EQ(g_UiParts[part].HitLeft, w.x + n) << r;
            EXPECT_EQ(g_UiParts[part].HitTop, w.y + top + 17 * r) << r;
            EXPECT_EQ(g_UiParts[part].HitRight - g_UiParts[part].HitLeft + 1, ow - n) << r;
        }

        // The reset button under the list, the confirmation's place under it.
        const int bottom = top + 17 * c.Rows + 10;
        EXPECT_EQ(GetOptionListBottom(c.Categories, c.Rows), bottom);
        ASSERT_TRUE(Registered(kPartSecondAction));
        EXPECT_EQ(g_UiParts[kPartSecondAction].HitLeft, w.x + 1);
        EXPECT_EQ(g_UiParts[kPartSecondAction].HitTop, w.y + bottom + 1);
        EXPECT_EQ(g_UiParts[kPartSecondAction].HitRight - g_UiParts[kPartSecondAction].HitLeft + 1,
                  ScaleUiSize(300, kOptionsWindow) - 8);
        EXPECT_EQ(g_GameWindows[kConfirmWindow].x, g_UiOriginX);
        EXPECT_EQ(g_GameWindows[kConfirmWindow].y, g_UiOriginY + 69 + bottom);
    }
}

TEST_F(OptionsWindowTest, WhileTheConfirmationIsOpenNothingOfTheWindowCanBeClicked)
{
    OpenWindow(kConfirmWindow);
    g_GameWindows[kConfirmWindow].x = g_GameWindows[kConfirmWindow].y = 0;
    Frame();
    EXPECT_FALSE(Registered(kPartSecondAction));
    for (int part = kOptionsFirstCategoryPart; part < kOptionsFirstCategoryPart + 8; ++part)
        EXPECT_FALSE(Registered(part)) << part;
    for (int part = kPartFirstRow; part < kPartFirstRow + 11; ++part)
        EXPECT_FALSE(Registered(part)) << part;
    // The confirmation still moves under the list.
    EXPECT_EQ(g_GameWindows[kConfirmWindow].y, g_UiOriginY + 69 + GetOptionListBottom(8, 11));
}

TEST_F(OptionsWindowTest, CheckBoxesDimWithTheirParentAndLightUpUnderThePointer)
{
    // Page 0 with the target panel off: its name and data rows (6, 7) dim.
    g_OptionTable[kOptionTargetPanel].flag = 0;
    g_UiParts[kPartFirstRow + 6].Hovered = 1;
    Frame(200);
    const GameWindowRecord& w = g_GameWindows[kOptionsWindow];
    const int top = GetOptionListTop(8);
    const std::vector<Fill> boxes = Boxes(0xCAE3F4);
    ASSERT_EQ(boxes.size(), 11u);
    for (int r = 0; r < 11; ++r) {
        SCOPED_TRACE(r);
        const bool dependent = r == 1 || r == 2 || r == 4 || r == 6 || r == 7;
        const bool dimmed = r == 6 || r == 7;
        EXPECT_EQ(boxes[r].Argb >> 24, dimmed ? 100u : 200u);
        EXPECT_EQ(static_cast<int>(boxes[r].Left), w.x + (dependent ? 12 : 0) + 20);
        EXPECT_EQ(static_cast<int>(boxes[r].Top), w.y + top + 17 * r + 1);
    }
    // The hovered row's box: a second fill at three tenths of its opacity.
    const std::vector<Fill> hover = Boxes(0xFFF5CD);
    ASSERT_EQ(hover.size(), 1u);
    EXPECT_EQ(hover[0].Argb >> 24, 30u);
    EXPECT_EQ(static_cast<int>(hover[0].Top), w.y + top + 17 * 6 + 1);
}

TEST_F(OptionsWindowTest, CheckMarkStandsInTheBoxOfAnOptionThatIsOn)
{
    struct Case {
        int8_t Sound, Effects;
        int Row; // -1: no mark
        int Indent;
    };
    // Page 7: sound (91), music (92), effects (93), wide margins (94).
    const Case cases[] = {{1, 0, 0, 0}, {0, 1, 2, 12}, {0, 0, -1, 0}};
    g_OptionPage = 7;
    g_OptionTable[kOptionMusic].flag = 0;
    g_OptionTable[kOptionWideMargin].flag = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Row);
        g_OptionTable[kOptionSound].flag = c.Sound;
        g_OptionTable[kOptionClickSound].flag = c.Effects;
        Frame();
        if (c.Row < 0) {
            EXPECT_FALSE(Registered(kOptionsCheckMarkPart));
            continue;
        }
        const GameWindowRecord& w = g_GameWindows[kOptionsWindow];
        ASSERT_TRUE(Registered(kOptionsCheckMarkPart));
        EXPECT_EQ(g_UiParts[kOptionsCheckMarkPart].HitLeft, w.x + c.Indent + 20);
        EXPECT_EQ(g_UiParts[kOptionsCheckMarkPart].HitTop, w.y + GetOptionListTop(8) + 17 * c.Row);
    }
}

TEST_F(OptionsWindowTest, ARowClickedInTheNextFrameTogglesTheOptionItShows)
{
    // Opened as the menu opens it: the active window stays the options
    // while the rows open and close the panels.
    g_GameWindows[kOptionsWindow].open = 0;
    ShowGameWindow(kOptionsWindow, 1);
    ASSERT_EQ(g_ActiveWindow, kOptionsWindow);
    // Page 2 lists 26, 27, 28, 29: row 3 is snow.
    ASSERT_TRUE(HandleOptionsCommand(kOptionsFirstCategoryPart + 2));
    EXPECT_EQ(g_OptionPage, 2);
    Frame();
    const int8_t before = g_OptionTable[kOptionSnow].flag;
    EXPECT_TRUE(HandleOptionsCommand(kPartFirstRow + 3));
    EXPECT_NE(g_OptionTable[kOptionSnow].flag, before);

    // Another page drawn: the same row is another option.
    ASSERT_TRUE(HandleOptionsCommand(kOptionsFirstCategoryPart + 7));
    Frame();
    const int8_t wide = g_OptionTable[kOptionWideMargin].flag;
    EXPECT_TRUE(HandleOptionsCommand(kPartFirstRow + 3));
    EXPECT_NE(g_OptionTable[kOptionWideMargin].flag, wide);
    EXPECT_EQ(g_UiOriginX, g_OptionTable[kOptionWideMargin].flag ? 64 : 20);
}

TEST_F(OptionsWindowTest, EveryListedRowHasABuiltInLabel)
{
    ResetLanguageTextsToBuiltIn();
    // The grip's frame rate (4) and the wide margins (94) take their labels
    // from the installed language texts only.
    for (const bool construction : {false, true})
        for (int category = 0; category < GetOptionCategoryCount(construction); ++category) {
            const OptionRows rows = GetOptionRows(category, construction);
            for (int r = 0; r < rows.Count; ++r) {
                const int option = rows.Rows[r].Option;
                const std::u16string label = GetWindowText(kOptionsWindow, 20 + option);
                EXPECT_EQ(label.empty(), option == 4 || option == 94) << option;
            }
            EXPECT_FALSE(std::u16string(GetWindowText(kOptionsWindow, 1 + category)).empty()) << category;
        }
    EXPECT_EQ(std::u16string(GetWindowText(kOptionsWindow, 13)), u"全ての項目を初期値に戻す");
}
