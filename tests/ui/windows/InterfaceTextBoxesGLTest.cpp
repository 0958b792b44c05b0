// Every interface text of the language tables that the windows draw into a
// box, in Japanese and in English, with the sample data's fonts at 1280 x
// 720 and 1920 x 1080: the window texts (buttons, tabs, box rows, list
// headers, chart titles), the name sets the lists and panels show (train
// classes, stop actions, town sizes, structure names ...), the purchase
// list's two lines and the camera grip's read-outs. Each text is drawn as
// its window draws it (size, alignment, scale) and the pixels it lights
// must stay inside the room its box leaves it: inside the plate or band,
// clear of a button or value on the same row, inside a clip rectangle.
// The window texts are checked over the whole table: a text of the table
// that no box here places, and that is not named as one the windows leave
// undrawn, fails.
#include "core/GameOptions.h"
#include "render/BitmapFont.h"
#include "render/GLib.h"
#include "platform/PlatCodePage.h"
#include "trains/TrainCatalogue.h"
#include "trains/TrainCatalogueFixture.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPoses.h"
#include "core/WorldPointers.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameUi.h"
#include "trains/TrainTypeList.h"
#include "ui/BuildItemTable.h"
#include "ui/LanguageTexts.h"
#include "ui/TrainRows.h"
#include "ui/TrainTypeTexts.h"
#include "ui/UiNumbers.h"
#include "ui/UiSizes.h"
#include "ui/UiText.h"
#include "ui/windows/benchmark/TitleScreen.h"
#include "ui/windows/game/BalanceSheetWindow.h"
#include "ui/windows/game/BankWindow.h"
#include "ui/windows/game/CameraGrip.h"
#include "ui/windows/game/ConstructionWindow.h"
#include "ui/windows/game/RealEstateWindow.h"
#include "ui/windows/game/RegisterPage.h"
#include "ui/windows/game/StationFacilitiesWindow.h"
#include "ui/windows/game/StationWizardWindow.h"
#include "ui/windows/game/StockExchangeWindow.h"
#include "ui/windows/game/TimetableDetailWindow.h"
#include "ui/windows/game/TrainPurchaseWindow.h"

#include "support/SampleRunFiles.h"
#include "support/TextInk.h"
#include "support/UiGlPageFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Where a text's ink must stay: window-relative pixels, right and bottom
// exclusive.
struct Room {
    int Left, Top, Right, Bottom;
};

// One text as a window draws it.
struct Placement {
    std::string Where;
    std::u16string Text;
    int X = 0, Y = 0; // the point DrawWindowText is given
    int Alignment = 0;
    int Size = 4;
    float ScaleX = 1.0f, ScaleY = 1.0f;
    Room Inside{};
};

constexpr int kRow = 17;     // the plates' and box rows' height
constexpr int kGap = 6;      // what a text keeps clear of the value or button beside it
constexpr int kPlateEnd = 3; // the rounded ends of the text button plates

// Texts of the table that the windows leave undrawn (by design, or because
// nothing draws them): (window, item).
const std::set<std::pair<int, int>>& UndrawnWindowTexts()
{
    static const std::set<std::pair<int, int>> texts = [] {
        std::set<std::pair<int, int>> s;
        // The height cut's and the train tracking's switches are pictures;
        // the calendar shows no labels; the menus' titles are pictures.
        for (int item : {0, 1, 2})
            s.insert({4, item});
        for (int item : {1, 2, 3})
            s.insert({5, item});
        for (int item : {0, 1, 2, 3})
            s.insert({6, item});
        for (int window : {kFileMenuWindow, kReportMenuWindow, kTrainWindow, kDiagramWindow, kRailLayingWindow,
                           kStationFacilitiesWindow, kConstructionWindow, kTerrainWindow, kLineProjectWindow,
                           kMarketMenuWindow, kOptionsWindow, kHelpWindow})
            s.insert({window, 0});
        // The target panel's title; the title of the result screen's spare
        // re-measure text (item 22 is drawn).
        s.insert({8, 0});
        s.insert({9, 20});
        // The train window's unused entries, the diagram wizard's start
        // option text, the balance sheet's year selector texts.
        for (int item : {7, 16, 20})
            s.insert({12, item});
        s.insert({13, 16});
        s.insert({25, 36});
        s.insert({25, 37});
        // The real estate window's public facilities (never offered there).
        s.insert({28, 2});
        // Titles the windows draw as pictures or not at all: the file pages,
        // the register page, the wizards, the train purchase, the comment,
        // the confirmation.
        for (int window :
             {kStationWizardWindow, kTrainPurchaseWindow, kFileNewMapPage, kFileModifyGamePage, kFileNewGamePage,
              kFileOpenPage, kFileSavePage, kFileEndPage, kFileRegisterPage, kConfirmWindow, kCommentWindow})
            s.insert({window, 0});
        // The purchase list's debug sort mode (never reached).
        s.insert({35, 28});
        return s;
    }();
    return texts;
}

class InterfaceTextBoxesGLTest : public UiGlPageTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(UiGlPageTest::SetUp());
        m_Grouping = g_OptionTable[kOptionDigitGrouping].value;
        std::filesystem::create_directories("Data/Train");
        for (const char* name : {"Data/Train/_traindata.dat", "Data/Train/_TCAT.DAT", "Data/Train/_DCAT.DAT",
                                 "Data/Train/TrainDataJ.ini", "Data/Train/TrainDataA.ini",
                                 "Data/Train/TrainDataC2.ini"})
            CopySampleRunFile(name);
        m_List = g_TrainTypeList;
        m_Status = g_TrainTypeStatus;
        m_Trains = g_pTrainOperation;
        m_Selected = g_SelectedTrain;
        m_Rows = g_TypeListRows;
        m_Construction = g_MapConstructionMode;
        ResetTrainTypeStatus();
        m_Catalogue = std::make_unique<::TrainCatalogueScope>();
        ASSERT_EQ((*m_Catalogue)->LoadTrainData(), 1);
        m_Operation = std::make_unique<CTrainOperation>();
        g_pTrainOperation = m_Operation.get();
        g_SelectedTrain = 0;
        g_TypeListRows = 30;
        g_MapConstructionMode = 0;
        RefreshTrainTypeStatus();
    }
    void TearDown() override
    {
        m_Catalogue.reset();
        g_pTrainOperation = m_Trains;
        m_Operation.reset();
        g_TrainTypeList = m_List;
        g_TrainTypeStatus = m_Status;
        g_SelectedTrain = m_Selected;
        g_TypeListRows = m_Rows;
        g_MapConstructionMode = m_Construction;
        g_OptionTable[kOptionDigitGrouping].value = m_Grouping;
        UiGlPageTest::TearDown();
    }

    // A window text at (x, y) in a room.
    void Text(int window, int item, int x, int y, int alignment, Room room, int size = 4, float scaleY = 1.0f)
    {
        m_Covered.insert({window, item});
        const char16_t* text = GetWindowText(window, item);
        if (!text || text[0] == 0)
            return;
        Place("window " + std::to_string(window) + " item " + std::to_string(item), text, x, y, alignment, room,
              size, scaleY);
    }
    void Place(const std::string& where, const char16_t* text, int x, int y, int alignment, Room room, int size = 4,
               float scaleY = 1.0f)
    {
        if (!text || text[0] == 0)
            return;
        Placement p;
        p.Where = where;
        p.Text = text;
        p.X = x;
        p.Y = y;
        p.Alignment = alignment;
        p.Size = size;
        p.ScaleY = scaleY;
        p.Inside = room;
        m_Places.push_back(p);
    }

    // The widgets' rooms.
    // A text button (plate 620 stretched to the width, label centred).
    void TextButton(int window, int item, int x, int y, int width)
    {
        Text(window, item, x + width / 2, y + 3, 1, {x + kPlateEnd, y, x + width - kPlateEnd, y + kRow});
    }
    void TextButtonText(const std::string& where, const char16_t* text, int x, int y, int width)
    {
        Place(where, text, x + width / 2, y + 3, 1, {x + kPlateEnd, y, x + width - kPlateEnd, y + kRow});
    }
    // An option button: the mark at x, the bar from x + 12 over the width,
    // the label at x + 34.
    static Room OptionRoom(int x, int y, int width)
    {
        const int barEnd = x + 12 + 20 + 2 * ((width - 20) / 2);
        return {x + 30, y + 2, barEnd - 8, y + 2 + 16};
    }
    void OptionButton(int window, int item, int x, int y, int width)
    {
        Text(window, item, x + 34, y + 5, 0, OptionRoom(x, y, width));
    }
    // Row r of a titled box at (dx, dy): the label at dx + 20 up to the
    // box's end less what stands on the row's right (`right`, from the
    // box's right edge).
    void BoxRow(int window, int item, int dx, int dy, int width, int r, int extra, int right)
    {
        const int rowTop = r == 0 ? dy : dy + extra + kRow * r;
        const int rowHeight = r == 0 ? kRow + extra : kRow;
        const int y = r == 0 ? dy + 3 + (extra + 1) / 2 : dy + extra + 3 + kRow * r;
        Text(window, item, dx + 20, y, 0, {dx + 18, rowTop, dx + width - right, rowTop + rowHeight});
    }
    // A cost box's label, up to its button.
    void CostBoxLabel(int window, int item, int dy, int width, int buttonWidth)
    {
        Text(window, item, 20, dy + 3, 0, {18, dy, width - buttonWidth - 8 - kGap, dy + kRow});
    }
    // What a cost box's button shows, right-aligned in the button.
    void CostBoxButtonText(const std::string& where, const char16_t* text, int dy, int width, int buttonWidth)
    {
        Place(where, text, width - 16, dy + 3, 2, {width - buttonWidth - 8 + 2, dy, width - 8 - 2, dy + kRow});
    }

    // The widest amount a row shows: a hundred billion yen, in the current
    // language's money.
    int AmountWidth() const { return MeasureMoney(100'000'000'000LL, g_OptionTable[kOptionDigitGrouping].value); }
    int DateWidth() const { return DrawDateTime(0, 0, 2008, 12, 31, 3, 0, 255, 0xE8F0FF, 0, false); }

    void PlaceWindowTexts();
    void PlaceNameSets();
    void PlacePurchaseList();
    void PlaceGripReadouts();
    void PlaceTrainRows();

    // Measures every placement and checks its ink against its room.
    void CheckPlacements(int language)
    {
        TextInkMeter meter;
        for (const Placement& p : m_Places)
            meter.Ask(Key(p));
        ASSERT_TRUE(meter.Measure());
        int checked = 0;
        for (const Placement& p : m_Places) {
            const InkRect ink = meter.Ink(Key(p));
            const std::string shown = "language " + std::to_string(language) + ", " + p.Where + ": \"" +
                                      PlatUtf16ToUtf8(p.Text) + "\"";
            if (ink.Empty()) {
                ADD_FAILURE() << shown << " lights no pixel";
                continue;
            }
            ++checked;
            const int left = p.X + ink.Left, right = p.X + ink.Right;
            const int top = p.Y + ink.Top, bottom = p.Y + ink.Bottom;
            EXPECT_GE(left, p.Inside.Left) << shown << " starts " << p.Inside.Left - left << " px too far left";
            EXPECT_LE(right, p.Inside.Right) << shown << " runs " << right - p.Inside.Right << " px too far right";
            EXPECT_GE(top, p.Inside.Top) << shown << " rises " << p.Inside.Top - top << " px too high";
            EXPECT_LE(bottom, p.Inside.Bottom) << shown << " hangs " << bottom - p.Inside.Bottom << " px too low";
            // Every character in the font that draws the text.
            if (p.Size != kTextureFontSize) {
                CBitmapFont* font = g_pGLib->GetBitmapFont(GetFontIndexForText(p.Size, p.Text.c_str()));
                ASSERT_NE(font, nullptr);
                for (char16_t c : p.Text)
                    EXPECT_TRUE(c == u' ' || font->FindGlyph(c) != nullptr)
                        << shown << " has U+" << std::hex << static_cast<int>(c) << " outside its font";
            }
        }
        EXPECT_GT(checked, 500) << language;
    }

    // Every non-empty window text of the table is placed or named undrawn.
    void CheckWholeTable(int language)
    {
        for (int window = 0; window < kGameWindowCount; ++window)
            for (int item = 0; item < kWindowTextItems; ++item) {
                const char16_t* text = GetWindowText(window, item);
                if (!text || text[0] == 0 || m_Covered.count({window, item}) != 0 ||
                    UndrawnWindowTexts().count({window, item}) != 0)
                    continue;
                ADD_FAILURE() << "language " << language << ": window " << window << " item " << item << " \""
                              << PlatUtf16ToUtf8(text) << "\" is in no box of this test";
            }
    }

    std::vector<Placement> m_Places;
    std::set<std::pair<int, int>> m_Covered;

private:
    static TextInkKey Key(const Placement& p)
    {
        TextInkKey key;
        key.Text = p.Text;
        key.Size = p.Size;
        key.Alignment = p.Alignment;
        key.ScaleX = p.ScaleX;
        key.ScaleY = p.ScaleY;
        return key;
    }

    int32_t m_Grouping = 0;
    std::unique_ptr<::TrainCatalogueScope> m_Catalogue;
    std::unique_ptr<CTrainOperation> m_Operation;
    TrainTypeListState m_List{};
    TrainTypeStatusTables m_Status{};
    CTrainOperation* m_Trains = nullptr;
    int32_t m_Selected = 0;
    int m_Rows = 0;
    int32_t m_Construction = 0;
};

void InterfaceTextBoxesGLTest::PlaceWindowTexts()
{
    const int amount = AmountWidth();
    auto S = [](int length, int window) { return ScaleUiSize(length, window); };

    // Window 0: the saving notice on the status plate (window 62, 24 px
    // high, size 1 centred) and the loading banner (at least 500 px).
    {
        const int w390 = S(390, 62);
        Text(0, 5, w390 / 2, 4, 1, {4, 0, w390 - 4, 24}, 1);
        Text(0, 6, 0, 4, 1, {-250 + 4, 0, 250 - 4, 24});
    }
    // Window 7: its title in its 240-px box; window 8's raise and lower on
    // its buttons.
    BoxRow(7, 0, 0, 0, 240, 0, 0, 8);
    OptionButton(8, 8, 1, 100, 240);
    OptionButton(8, 9, 1, 118, 240);
    // Window 8, the target panel: the data labels beside their values, the
    // ownership labels after a name of the panel's width.
    {
        const int W = [] {
            int base = g_LanguageIndex == 0 ? 266 : 276;
            return ScaleUiSize(base, kTargetWindow);
        }();
        for (int i = 0; i < 3; ++i)
            Text(8, 4 + i, 10, -45 + 16 * i, 0, {8, -48 + 16 * i, W - 10 - amount - kGap, -48 + 16 * i + 18});
        // The ownership label leaves room for a name of 40 % of the row.
        for (int i = 1; i <= 3; ++i)
            Text(8, i, W - 10, -61, 2, {10 + (W - 20) * 4 / 10, -64, W - 8, -64 + 18});
    }
    // Window 9, the result screen: its buttons (S(220) wide) and the lead
    // before the figure in the 500-px result box.
    {
        const int w220 = S(220, 9), w500 = S(500, 9);
        TextButton(9, 22, -w220 / 2, 144, w220);
        TextButton(9, 17, -w220 / 2, 161, w220);
        // The result line as the screen lays it out for 60 and for 600
        // frames a second: the lead ends before the figure, the full stop
        // inside the box.
        for (const uint32_t frames : {3'000u, 30'000u}) {
            const UiTextPieces pieces = LayoutTitleResult(-w500 / 2, 0, 51, frames, 50, 255);
            ASSERT_GE(pieces.size(), 3u);
            const UiTextPiece& lead = pieces.front();
            const UiTextPiece& figure = pieces[1];
            const int figureLeft = figure.Alignment == 0 ? figure.X
                                                         : figure.X - static_cast<int>(MeasureUiText(
                                                                          figure.Size, figure.Text.c_str(), 1.0f)) /
                                                                          (figure.Alignment == 1 ? 2 : 1);
            Text(9, 18, lead.X, lead.Y, lead.Alignment, {-w500 / 2 + 8, 47, figureLeft - 2, 47 + kRow});
            const UiTextPiece& end = pieces.back();
            Text(9, 19, end.X, end.Y, end.Alignment, {figureLeft, 47, w500 / 2 - 8, 47 + kRow});
        }
    }
    // Window 10, the file menu: one text button a row, S(220) wide.
    for (int item = 1; item <= 11; ++item)
        TextButton(10, item, 0, 20, S(220, 10));
    // Windows 11 and 19, the report and market headers: the reports' and
    // markets' titles as tabs.
    for (int window = kCityReportWindow; window <= kBalanceSheetWindow; ++window)
        TextButton(window, 0, 0, 20, S(260, window));
    for (int window = kStockExchangeWindow; window <= kRealEstateWindow; ++window)
        TextButton(window, 0, 0, 20, S(240, window));
    // Window 12, the train window: the box rows beside their values (right
    // edge at the box's width less 28), the placement title and the buttons.
    {
        const int W = S(340, 12), bw = S(272, 12);
        for (int r = 1; r <= 5; ++r) {
            BoxRow(12, 1 + r, -8, 0, W, r, 2, 28 + amount + kGap);
            BoxRow(12, 8 + r, -8, 0, W, r, 2, 28 + amount + kGap);
        }
        BoxRow(12, 14, -4, 0, bw, 0, 2, 8);
        for (int item : {15, 17, 18, 19})
            OptionButton(12, item, 0, 0, bw);
    }
    // Window 13, the diagram window.
    {
        const int W = S(250, 13) * (g_LanguageIndex == 4 ? 3 : 2) / 2;
        BoxRow(13, 25, 0, 20, W, 0, 2, 8);
        BoxRow(13, 26, 0, 20, S(310, 13), 0, 2, 8);
        OptionButton(13, 15, 0, 0, S(300, 13));
        OptionButton(13, 20, 0, 0, S(310, 13));
        OptionButton(13, 21, 0, 0, S(310, 13));
        // The stop table's header: the columns between the separators.
        const int c1 = S(60, 13), c2 = S(220, 13), c3 = S(54, 13), c4 = S(64, 13);
        int c5 = S(104, 13);
        if (g_LanguageIndex != 0)
            c5 = c5 * 12 / 10;
        const int B1 = c1, B2 = B1 + c2, B3 = B2 + c3, B4 = B3 + c4;
        Text(13, 27, B1 - 16, 3, 2, {-7 + 2, 0, B1 - 10 - 1, 18});
        Text(13, 28, B1 - 2, 3, 0, {B1 - 10 + 2, 0, B2 - 10 - 1, 18});
        Text(13, 29, B2 + c3 / 2 - 8, 3, 1, {B2 - 10 + 2, 0, B3 - 10 - 1, 18});
        Text(13, 30, B3 - 2, 3, 0, {B3 - 10 + 2, 0, B4 - 10 - 1, 18});
        Text(13, 31, B4 - 10 + c5 / 2 - S(8, 13), 3, 1, {B4 - 10 + 2, 0, B4 + c5 - 8, 18});
        // The platform of a stop in its column.
        for (int p = 0; p < 5; ++p)
            Text(13, 32 + p, B2 - 1, 3, 0, {B2 - 10 + 2, 0, B3 - 10 - 1, kRow});
    }
    // Window 14, rail laying: mode and type buttons, the cost box rows
    // beside the name (row 0) and the amounts, the "Scope Mode" panel.
    {
        const int frame = S(240, 14), type = S(190, 14), box = S(304, 14);
        TextButton(14, 20, 0, 20, frame);
        TextButton(14, 21, 0, 37, frame);
        TextButton(14, 3, 0, 64, type);
        TextButton(14, 4, 0, 81, type);
        for (int first : {6, 10}) {
            BoxRow(14, first, 0, 0, box, 0, 0, 16 + 60 + kGap);
            for (int r = 1; r < 4; ++r)
                BoxRow(14, first + r, 0, 0, box, r, 0, 16 + amount + kGap);
        }
        Text(14, 1, (4 + 275) / 2, 64 + 6, 1, {4 + 4, 64, 275 - 4, 64 + 24}, kTextureFontSize);
    }
    // Window 15, station facilities.
    {
        const int frame = S(240, 15), box = S(310, 15), size = S(302, 15), button = S(120, 15);
        TextButton(15, 40, 0, 20, frame);
        TextButton(15, 41, 0, 37, frame);
        for (int first : {7, 11, 17, 21}) {
            BoxRow(15, first, 0, 0, box, 0, 0, 20 + 60 + kGap);
            for (int r = 1; r < 4; ++r)
                BoxRow(15, first + r, 0, 0, box, r, 0, 20 + amount + kGap);
        }
        BoxRow(15, 25, 0, 0, box, 0, 0, 20 + 40 + kGap);
        CostBoxLabel(15, 33, 362, size, button);
        CostBoxLabel(15, 37, 379, size, button);
        for (int item : {34, 35}) {
            m_Covered.insert({15, item});
            CostBoxButtonText("window 15 item " + std::to_string(item), GetWindowText(kStationFacilitiesWindow, item),
                              362, size, button);
        }
    }
    // Window 16, construction.
    {
        const int frame = S(240, 16), tab = S(190, 16), box = S(304, 16), removal = S(310, 16);
        TextButton(16, 29, 0, 20, frame);
        TextButton(16, 30, 0, 37, frame);
        for (int t = 0; t < 15; ++t)
            TextButton(16, 2 + t, (t % 3) * (tab - 4), 64 + kRow * (t / 3), tab);
        CostBoxLabel(16, 19, 200, box, S(160, 16));
        for (int r = 0; r < 3; ++r)
            BoxRow(16, 20 + r, 0, 258, box, r, 0, 16 + amount + kGap);
        BoxRow(16, 23, 0, 311, box, 0, 0, 16 + 40 + kGap);
        BoxRow(16, 25, 0, 305, removal, 0, 0, 14 + 60 + kGap);
        for (int r = 1; r < 4; ++r)
            BoxRow(16, 25 + r, 0, 305, removal, r, 0, 16 + amount + kGap);
        Text(16, 1, (3 + 296) / 2, 17 + 6, 1, {3 + 4, 17, 296 - 4, 17 + 24}, kTextureFontSize);
    }
    // Window 17, terrain editing: the mode buttons, the boxes beside their
    // 60-px buttons, the new-map choices and actions.
    {
        const int frame = S(240, 17), box = S(200, 17);
        for (int m = 0; m < 3; ++m)
            TextButton(17, 1 + m, 0, 20 + kRow * m, frame);
        for (int item : {7, 8, 9, 18})
            CostBoxLabel(17, item, 150, box, 60);
        for (int c = 0; c < 3; ++c) {
            TextButton(17, 20 + c, 0, 83 + kRow * c, box);
            OptionButton(17, 25 + c, 0, 146, frame);
        }
    }
    // Window 18, the trunk-line projects.
    {
        const int frame = S(276, 18), W2 = S(340, 18);
        TextButton(18, 1, 0, 20, frame);
        TextButton(18, 2, 0, 37, frame);
        OptionButton(18, 12, 0, 329, frame);
        OptionButton(18, 11, 0, 347, frame);
        // The outline box: its rows beside their values (grid labels, a
        // count, a date).
        for (int item : {14, 15, 16, 18, 19, 20})
            BoxRow(18, item, 276, 74, W2, 0, 2, 20);
        for (int item : {22, 23, 33, 34})
            BoxRow(18, item, 276, 74, W2, 1, 2, 20);
        BoxRow(18, 25, 276, 74, W2, 2, 2, 20 + 30 + kGap);
        BoxRow(18, 26, 276, 74, W2, 3, 2, 20 + 30 + kGap);
        BoxRow(18, 27, 276, 74, W2, 4, 2, 20 + 20 + kGap);
        for (int item : {29, 30})
            BoxRow(18, item, 276, 74, W2, 5, 2, 20 + 40 + kGap);
        BoxRow(18, 31, 276, 74, W2, 5, 2, 20 + DateWidth() + kGap);
        // The budget box: its title and rows beside the amounts.
        for (int item : {3, 4})
            Text(18, item, 296, 194, 0, {294, 190, 276 + W2 - 8, 190 + kRow + 2});
        for (int r = 1; r <= 5; ++r)
            BoxRow(18, 5 + r, 276, 190, W2, r, 2, W2 - (256 + W2 - 276) + amount + kGap);
    }
    // Window 20, the options: the category buttons, the option rows (the
    // label in the row's plate; the language row with the language's name)
    // and the reset button.
    {
        const int bw = S(190, 20), ow = S(350, 20);
        for (int c = 0; c < 9; ++c)
            TextButton(20, 1 + c, (bw - 4) * (c % 3), 20 + kRow * (c / 3), bw);
        for (int option = 0; option < kGameOptionCount; ++option) {
            const int indent = g_OptionTable[option].dependency > 0 ? 12 : 0;
            m_Covered.insert({20, 20 + option});
            const char16_t* label = GetWindowText(kOptionsWindow, 20 + option);
            if (!label || label[0] == 0)
                continue;
            const Room room{indent + 52, 0, ow - kPlateEnd, kRow};
            if (option == kOptionLanguage) {
                // The label, 20 px, then the language's name (window 47).
                const int width = static_cast<int>(MeasureUiText(4, label, 1.0f));
                Place("window 20 item 92", label, indent + 54, 3, 0, room);
                for (int l = 1; l <= 8; ++l)
                    Place("window 47 item " + std::to_string(l), GetWindowText(kLanguageWindow, l), indent + 74 + width,
                          3, 0, room);
                continue;
            }
            Place("window 20 item " + std::to_string(20 + option), label, indent + 54, 3, 0, room);
        }
        OptionButton(20, 13, 0, 300, S(300, 20));
    }
    // Window 21, the help menu.
    for (int item = 1; item <= 4; ++item)
        TextButton(21, item, 4, 20, S(220, 21));
    // Window 22, the city report: the box rows beside the name field and
    // the names, the chart title beside the population, the industries
    // beside their shares, the caption over the radar.
    {
        const int W2 = S(340, 22), W3 = S(236, 22);
        BoxRow(22, 1, 0, 98, W2, 0, 0, W3 + 8 + kGap);
        BoxRow(22, 2, 0, 98, W2, 1, 0, 20 + 90 + kGap);
        BoxRow(22, 3, 0, 98, W2, 2, 0, 20 + 90 + kGap);
        Text(22, 11, 16, 154 + 4, 0, {14, 154, W2 - 20 - 60 - kGap, 154 + 19});
        const int swatch = S(134, 22), label = S(147, 22), share = label + S(176, 22) - 4;
        for (int k = 0; k < 6; ++k)
            Text(22, 24 + k, label, 264 + kRow * k, 0, {label - 2, 264 + kRow * k - 3, share - 40 - kGap,
                                                        264 + kRow * (k + 1) - 3});
        Text(22, 22, swatch / 2 + 8, 264, 1, {5 + 2, 261, swatch - 2, 264 + kRow});
        // The trunk lines' names in the target panel's row.
        const int W = ScaleUiSize(g_LanguageIndex == 0 ? 266 : 276, kTargetWindow);
        for (int item : {9, 10})
            Text(22, item, W / 2, -13, 1, {10, -16, W - 10, 2});
    }
    // Window 23, the company report: the rows beside the name field and the
    // counts.
    {
        const int W = S(370, 23) + (g_LanguageIndex == 4 ? 20 : 0), W3 = S(236, 23);
        BoxRow(23, 12, 0, 98, W, 0, 0, W3 + 8 + kGap);
        for (int r = 1; r < 9; ++r)
            BoxRow(23, 12 + r, 0, 98, W, r, 0, 20 + 50 + kGap);
        for (int r = 0; r < 6; ++r)
            BoxRow(23, 5 + r, 0, 256, W, r, 0, 20 + 50 + kGap);
    }
    // Window 24, the management report: chart titles beside the values, the
    // subsidiaries' rows beside their profits.
    {
        const int W = S(300, 24), Wa = S(296, 24);
        int Wb = S(320, 24);
        if (g_LanguageIndex == 4)
            Wb = Wb * 11 / 10;
        for (int item : {1, 2, 22})
            Text(24, item, 16, 4, 0, {14, 0, W - 16 - amount - kGap, 19});
        for (int r = 0; r < 17; ++r)
            BoxRow(24, 3 + r, Wa, 98, Wb, r, 0, 20 + amount + kGap);
    }
    // Window 25, the balance sheet: every box row beside its amount, the
    // chart titles.
    {
        const int Wl = S(310, 25);
        for (const BalanceSheetBox& box : GetBalanceSheetBoxes(S(306, 25)))
            for (int r = 0; r < box.Rows; ++r)
                BoxRow(25, box.TitleItem + r, box.X, box.Y, Wl, r, 0, 20 + amount + kGap);
        const int cw = S(200, 25);
        for (int item : {33, 34, 35})
            Text(25, item, 16, 4, 0, {14, 0, cw + 8 - 8, 19});
    }
    // Window 26, the stock exchange.
    {
        const StockExchangeLayout l = GetStockExchangeLayout(10);
        TextButton(26, 1, 0, 81, l.ModeWidth);
        TextButton(26, 2, 0, 98, l.ModeWidth);
        Text(26, 5, 20, 129, 0, {18, 125, l.Column1 - 2, 143});
        Text(26, 6, l.Column2 - 6, 129, 2, {l.Column1 + 2, 125, l.Column2 - 2, 143});
        Text(26, 7, l.Column3 - 6, 129, 2, {l.Column2 + 2, 125, l.Column3 - 2, 143});
        Text(26, 8, l.ListWidth - 21, 129, 2, {l.Column3 + 2, 125, l.ListWidth - 8, 143});
        Text(26, 22, 16, l.ChartTop + 4, 0, {14, l.ChartTop, l.ChartWidth - 16 - 120 - kGap, l.ChartTop + 19});
        for (int first : {10, 16}) {
            BoxRow(26, first, 0, l.BoxTop, l.BoxWidth, 0, 2, 16 + amount + kGap);
            BoxRow(26, first + 1, 0, l.BoxTop, l.BoxWidth, 1, 2, 198 + kGap);
            for (int r = 2; r < 4; ++r)
                BoxRow(26, first + r, 0, l.BoxTop, l.BoxWidth, r, 2, 16 + amount + kGap);
        }
        OptionButton(26, 14, 0, l.CommandTop, S(320, 26));
        OptionButton(26, 20, 0, l.CommandTop, S(320, 26));
    }
    // Window 27, the bank.
    {
        const BankLayout l = GetBankLayout();
        const int bw = S(190, 27);
        TextButton(27, 1, 0, 81, bw);
        TextButton(27, 2, 0, 98, bw);
        Text(27, 3, 16, l.ChartTop + 4, 0, {14, l.ChartTop, l.ChartWidth - 16 - 40 - kGap, l.ChartTop + 19});
        Text(27, 10, l.Column1 - 6, 129, 2, {2, 125, l.Column1 - 2, 143});
        Text(27, 11, l.Column2 - 6, 129, 2, {l.Column1 + 2, 125, l.Column2 - 2, 143});
        Text(27, 12, l.ListWidth - 21, 129, 2, {l.Column2 + 2, 125, l.ListWidth - 8, 143});
        for (int first : {5, 15}) {
            BoxRow(27, first, 0, l.BoxTop, l.BoxWidth, 0, 0, 16 + amount + kGap);
            BoxRow(27, first + 1, 0, l.BoxTop, l.BoxWidth, 1, 0, 198 + kGap);
            BoxRow(27, first + 2, 0, l.BoxTop, l.BoxWidth, 2, 0, 16 + amount + kGap);
            BoxRow(27, first + 3, 0, l.BoxTop, l.BoxWidth, 3, 0, 16 + DateWidth() + kGap);
        }
        OptionButton(27, 9, 0, l.CommandTop, l.BoxWidth);
        OptionButton(27, 13, 0, l.CommandTop, l.BoxWidth);
    }
    // Window 28, real estate.
    {
        const RealEstateLayout l = GetRealEstateLayout();
        const int bw = S(190, 28);
        for (int b = 0; b < kRealEstateCategoryButtonCount; ++b) {
            const RealEstateCategoryButton button = GetRealEstateCategoryButton(b, bw);
            TextButton(28, 1 + button.Category, button.X, button.Y, bw);
        }
        Text(28, 13, l.Column1 + 10, 163, 0, {l.Column1 + 2, 159, l.Column2 - 2, 177});
        Text(28, 15, l.Column3 - 6, 163, 2, {l.Column2 + 2, 159, l.Column3 - 2, 177});
        Text(28, 16, l.ListWidth - 25, 163, 2, {l.Column3 + 2, 159, l.ListWidth - 8, 177});
        BoxRow(28, 17, 0, l.BoxTop, l.BoxWidth, 0, 0, 20 + 60 + kGap);
        for (int r = 1; r < 7; ++r)
            BoxRow(28, 17 + r, 0, l.BoxTop, l.BoxWidth, r, 0, 20 + amount + kGap);
        OptionButton(28, 26, 0, l.JumpTop, l.BoxWidth);
        OptionButton(28, 25, 0, l.SellTop, l.BoxWidth);
    }
    // Windows 29 and 30, the detail grids: the titles in their 20-px bars
    // before what follows them, the hour mark in its 16-px cell, the
    // timetable's buttons.
    {
        Text(29, 0, 9, 5, 0, {7, 0, 521 - 8, 20});
        Text(29, 5, 26, 0, 0, {26, -2, 41, 16}, kTextureFontSize);
        Text(30, 0, 9, 5, 0, {7, 0, 390 - 24 - 40, 20});
        Text(30, 5, 26, 0, 0, {26, -2, 41, 16}, kTextureFontSize);
        Text(30, 40, 450, 5, 2, {390 + 4, 0, 452, 20}, kTextureFontSize);
        for (const TimetableDetailButton& b : GetTimetableDetailButtons(255))
            Text(30, b.TextItem, b.X + (b.Width - 1) / 2 + 2, b.Y + (b.Height - 1) / 2 - 5, 1,
                 {b.X - 1, b.Y, b.X + b.Width + 1, b.Y + b.Height});
    }
    // Windows 31 and 32, the point and station settings: the titles beside
    // the name field (station) in their boxes, the tabs, the buttons.
    {
        BoxRow(31, 0, 0, 29, 340, 0, 0, 8);
        const int w31 = S(80, 31) + 180;
        OptionButton(31, 3, 88, 82, w31);
        OptionButton(1, 60, 88, 100, w31);
        const int ws = S(340, 32), wn = S(236, 32), wo = S(260, 32);
        BoxRow(32, 0, 0, 29, ws, 0, 0, wn + 8 + kGap);
        for (int j = 0; j < 5; ++j)
            TextButton(32, 16 + j, 88 + 76 * j, 56, 80);
        OptionButton(32, 10, 88, 0, wo);
        OptionButton(32, 11, 88, 0, wo);
    }
    // The station settings rows (window 32, labels of window 34 and 32) and
    // the station wizard's rows and heading: each label before its box.
    {
        const int a = S(85, 32), w = S(80, 32), q = S(82, 32);
        Text(34, 14, 108, 3, 0, {106, 0, a + 102 - kGap, kRow});
        for (int item : {15, 16})
            Text(34, item, 146, 3, 0, {144, 0, w + 154 - kGap, kRow});
        for (int item : {8, 9})
            Text(34, item, 146, 3, 0, {144, 0, w + 214 - q - kGap, kRow});
        for (int item : {14, 15})
            Text(32, item, 108, 3, 0, {106, 0, a + 102 - kGap, kRow});
        const StationWizardWindowView v = GetStationWizardWindowView();
        const int items[kStationWizardRowCount][2] = {{34, 14}, {34, 15}, {34, 16}, {34, 8},
                                                      {34, 9},  {32, 14}, {32, 15}};
        for (int r = 0; r < kStationWizardRowCount; ++r) {
            const StationWizardRowView& row = v.Rows[r];
            Text(items[r][0], items[r][1], row.LabelX, row.LabelY, 0,
                 {row.LabelX - 2, row.LabelY - 3, row.BoxX[0] - kGap, row.LabelY - 3 + kRow});
        }
        if (v.HeadingCount > 1)
            Text(34, 10, v.Heading[0].X, 4, 0, {v.Heading[0].X - 2, 1, v.Heading[1].X - 2, 1 + kRow});
        else
            m_Covered.insert({34, 10});
    }
    // Windows 33 and 34, the wizard steps: the continue buttons.
    OptionButton(33, 3, 121, 109, S(370, 33));
    OptionButton(34, 12, 121, 0, S(370, 34));
    // Window 35, the train purchase: the details box's rows beside their
    // values, the sort and buy buttons.
    {
        const int W = S(340, 35), W3 = S(420, 35);
        // Values end 20 px inside the box's right edge; the car count's
        // drop-down box stands at W + 380.
        const int speed = static_cast<int>(MeasureUiText(kTextureFontSize, u" 999", 1.0f));
        BoxRow(35, 2, 468, 20, W, 1, 2, 20 + speed + kGap);
        BoxRow(35, 3, 468, 20, W, 2, 2, 468 + W - (W + 380) + kGap);
        for (int item : {21, 22})
            Text(35, item, 488, 75, 0, {486, 73, 468 + W - 20 - speed - kGap, 73 + kRow});
        for (int item : {19, 20})
            Text(35, item, 488, 92, 0, {486, 90, 468 + W - 20 - speed - kGap, 90 + kRow});
        BoxRow(35, 6, 468, 20, W, 5, 2, 20 + amount + kGap);
        for (int item : {25, 26, 27})
            OptionButton(35, item, 0, 447, W3);
        OptionButton(35, 7, 0, 465, W3);
        // The speed unit, top-speed and id texts of line 2 are placed with
        // the list.
        for (int item : {29, 31, 33})
            m_Covered.insert({35, item});
    }
    // The file pages (36 to 41): their buttons, and the back button's
    // label (window 48 item 6).
    {
        const int wide = S(342, 39) + 84;
        OptionButton(36, 2, 0, 140, S(342, 36) + 64);
        OptionButton(37, 5, 0, 140, wide);
        OptionButton(38, 2, 0, 140, wide);
        OptionButton(38, 4, 0, 140, wide);
        OptionButton(39, 2, 0, 140, wide);
        OptionButton(39, 4, 0, 140, wide);
        for (int item : {4, 5})
            OptionButton(40, item, 0, 140, S(342, 40) + 84);
        for (int item : {2, 3})
            OptionButton(40, item, 0, 158, S(342, 40) + 84);
        OptionButton(41, 6, 0, 140, S(342, 41));
        OptionButton(48, 6, 0, 158, S(342, 36) + 64);
        // The slot labels before their values: in the list (S(Lw)) and in
        // the panel (Sd(Lp), the real dates Sd(Lp + 16)).
        const int lw = S(g_LanguageIndex == 0 ? 70 : g_LanguageIndex == 4 ? 96 : 84, 39);
        const int lp = g_LanguageIndex == 0 ? 72 : g_LanguageIndex == 4 ? 92 : 82;
        for (int item = 10; item <= 16; ++item) {
            Text(39, item, 104, 4, 0, {102, 1, 104 + lw - 2, 1 + 16});
            const int value = item >= 15 && g_LanguageIndex != 0 ? ScaleUiSizeDamped(lp + 16) : ScaleUiSizeDamped(lp);
            Text(39, item, 149, 4, 0, {147, 1, 149 + value - 2, 1 + 16});
        }
        // The damage notices in a list row (from x + 104 to the row box's
        // end) and in the panel (from x + 149 to its box's end).
        for (int item : {20, 21}) {
            Text(39, item, 104, 4, 0, {102, 1, 78 + S(342, 39) - 16, 1 + 16});
            Text(39, item, 149, 4, 0, {147, 1, 125 + ScaleUiSizeDamped(342) - 16, 1 + 16});
        }
    }
    // Window 42, the register page.
    {
        const RegisterPageLayout layout = GetRegisterPageLayout();
        const int L = layout.BoxWidth;
        const int field = S(236, 42);
        BoxRow(42, 2, 0, 137, L, 0, 0, 8);
        for (int r = 1; r < 4; ++r)
            BoxRow(42, 2 + r, 0, 137, L, r, 0, field + 8 + kGap);
        BoxRow(42, 10, 0, 216, 338, 0, 0, 8);
        CostBoxLabel(42, 6, 311, L, S(160, 42));
        BoxRow(42, 8, 0, 328, L, 0, 0, S(160, 42) + 8 + kGap);
        CostBoxLabel(42, 9, 362, L, S(160, 42));
        // The goals: each label beside the widest word of its row (and the
        // stars beside the difficulty).
        const int P = layout.RightColumn;
        BoxRow(42, 37, P, 276, L, 0, 0, 8);
        const std::pair<int, std::vector<int>> goals[3] = {{38, {41, 42}}, {39, {45, 46}}, {40, {47, 48, 49}}};
        for (int g = 0; g < 3; ++g) {
            int word = 0;
            for (int item : goals[g].second) {
                word = std::max(word, static_cast<int>(MeasureUiText(4, GetWindowText(kFileRegisterPage, item), 1.0f)));
                Text(42, item, P + L - 20, 279 + kRow * (g + 1), 2,
                     {P + L / 2, 276 + kRow * (g + 1), P + L - 8, 276 + kRow * (g + 2)});
            }
            const int stars = goals[g].first == 40 ? 3 * 14 + 4 : 0;
            BoxRow(42, goals[g].first, P, 276, L, g + 1, 0, 20 + word + stars + kGap);
        }
        for (int item : {43, 44})
            Text(42, item, P + L - 20, 279 + kRow * 2, 2, {P + L / 2, 276 + kRow * 2, P + L - 8, 276 + kRow * 3});
        OptionButton(42, 26, P, 355, S(300, 42));
        OptionButton(42, 32, P, 277, L);
        OptionButton(42, 31, P, 295, L);
    }
    // Window 48, the confirmation's buttons (S(270) wide).
    for (int item : {1, 3, 4, 5})
        OptionButton(48, item, 105, 78, S(270, 48));
}

void InterfaceTextBoxesGLTest::PlaceNameSets()
{
    auto S = [](int length, int window) { return ScaleUiSize(length, window); };
    // The train window's class name in its box's title row, before the
    // type name (which takes at most the rest of the row less 60 px).
    {
        const int W = S(340, 12);
        for (int c = 0; c < 9; ++c)
            Place("train class " + std::to_string(c), g_TrainClassNames[c], 12, 4, 0,
                  {10, 0, W - 8 - 28 - 60, kRow + 2});
    }
    // The city report's scale and type names, right-aligned in their rows.
    {
        const int W2 = S(340, 22);
        for (int i = 0; i < 6; ++i)
            Place("town size " + std::to_string(i), g_TownSizeNames[i], W2 - 20, 120, 2,
                  {W2 / 2, 117, W2 - 8, 117 + kRow});
        for (int i = 0; i < 7; ++i)
            Place("town type " + std::to_string(i), g_TownTypeNames[i], W2 - 20, 137, 2,
                  {W2 / 2, 134, W2 - 8, 134 + kRow});
    }
    // The message window's sender titles, after the face in the 114-px box.
    {
        const int w300 = S(300, 60);
        for (int i = 0; i < 8; ++i)
            Place("advisor title " + std::to_string(i), g_AdvisorTitles[i], 117, 4, 0, {115, 1, 97 + w300 - 15, 20});
    }
    // The stock exchange's company names in their list column.
    {
        const StockExchangeLayout l = GetStockExchangeLayout(10);
        for (int i = 0; i < kCompanyProfileCount; ++i)
            Place("company " + std::to_string(i), g_CompanyProfiles[i].Name, 20, 146, 0, {18, 143, l.Column1 - 2, 160});
    }
    // The register page's weather names in their 160-px button.
    {
        const int L = GetRegisterPageLayout().BoxWidth;
        for (int i = 0; i < 4; ++i)
            CostBoxButtonText("weather " + std::to_string(i), g_WeatherNames[i], 362, L, S(160, 42));
    }
    // The construction window's item names on its name button, the station
    // window's on its item buttons and in the cost box beside its label.
    {
        const int box = S(304, 16), button = S(160, 16);
        for (int t = 0; t < 15; ++t)
            for (int k = 0; k < kConstructionTabKinds[t].Count; ++k) {
                const int kind = kConstructionTabKinds[t].Kinds[k];
                for (int i = 0; i < kItemSubCount; ++i) {
                    const char16_t* name = StructureDisplayName(kind, i);
                    const BuildItemRecord* record = FindBuildItemRecord(kind, i);
                    if (!name || name[0] == 0 || !record || record->DisplayOrder <= 0 ||
                        record->Class == kBuildItemNever || record->Class == kBuildItemSkipped)
                        continue;
                    CostBoxButtonText("structure " + std::to_string(kind) + "/" + std::to_string(i), name, 200, box,
                                      button);
                }
            }
        const int width = S(182, 15);
        for (int tab = 0; tab < kStationWindowTabs; ++tab)
            for (int i = 0; i < kStationWindowTabItems[tab].Count; ++i) {
                const auto& item = kStationWindowTabItems[tab].Items[i];
                TextButtonText("station item " + std::to_string(item.Kind) + "/" + std::to_string(item.Sub),
                               StructureDisplayName(item.Kind, item.Sub), 0, 64, width);
            }
    }
}

// The purchase list: line 1 the type's name, line 2 by the sort mode the
// class, the top speed or the company, in the row's text column (clipped
// to 210 x 31 at x 230, the row's frame lines at its top and bottom).
void InterfaceTextBoxesGLTest::PlacePurchaseList()
{
    // A pixel clear of the frame lines at the row's top and bottom (y 0 and
    // 30).
    const Room column{230 + 2, 2, 230 + 210 - 2, 29};
    for (int mode : {0, 1, 2}) {
        BuildTrainTypeList(mode);
        g_TrainTypeList.firstRow = 0;
        const TrainPurchaseWindowView v = GetTrainPurchaseWindowView();
        ASSERT_GT(v.ListRows.size(), 5u);
        for (const TrainPurchaseRow& row : v.ListRows) {
            if (row.Empty)
                continue;
            const std::string where = "purchase row " + std::to_string(row.TypeId) + " mode " + std::to_string(mode);
            const int top = row.Top;
            const Room room{column.Left, top + column.Top, column.Right, top + column.Bottom};
            Place(where + " line 1", row.Name.c_str(), 238, top + 3, 0, room);
            Place(where + " line 2", row.SecondLine.c_str(), row.SecondLineX, row.SecondLineY, 0, room, 4, 0.9f);
        }
    }
}

// The train lists' rows (the train, diagram and settings windows, the
// tracking panel): after the 48-px cell the type's name and, scaled to 0.9
// down, its speed and class, inside the row's frame (33 px high) for the
// narrowest row, the tracking panel's 193 px; a pixel clear of the frame.
void InterfaceTextBoxesGLTest::PlaceTrainRows()
{
    constexpr int kSlot = 0, kWidth = 193;
    const Room room{48 + 2, 2, 48 + kWidth - 2, 32};
    CTrainOperation& trains = *g_pTrainOperation;
    for (int t = 0; t < g_TrainTypeList.count; ++t) {
        trains.slotType[kSlot] = 0;
        trains.typeId[kSlot] = g_TrainTypeList.typeIds[t];
        const TrainRowTexts texts = GetTrainRowTexts(kSlot);
        ASSERT_TRUE(texts.InUse);
        const std::string where = "train row of type " + std::to_string(g_TrainTypeList.typeIds[t]);
        Place(where + " line 1", texts.Name.c_str(), 48 + 7, 5, 0, room);
        Place(where + " line 2", texts.SpeedLine.c_str(), 48 + 9, 21, 0, room, 4, 0.9f);
    }
    trains.slotType[kSlot] = kTrainSlotFree;
}

// The grip's read-outs in their bands: the widest texts each shows, inside
// the rectangle its text is clipped to, with and without the wide margins.
void InterfaceTextBoxesGLTest::PlaceGripReadouts()
{
    const std::u16string texts[4][2] = {{FormatGripPitch(-1.5f), u""},
                                        {FormatGripFrameRate(999.0f), u"fps"},
                                        {FormatGripHeading(3.0f), u""},
                                        {FormatGripCursorBlock(255, 255, 11), u""}};
    const GripReadout readouts[4] = {GripReadout::Pitch, GripReadout::Rate, GripReadout::Heading,
                                     GripReadout::Cursor};
    for (const bool wide : {false, true})
        for (int r = 0; r < 4; ++r) {
            const GripReadoutLayout l = GetGripReadoutLayout(readouts[r], wide);
            const Room clip{l.ClipX, l.ClipY, l.ClipX + l.ClipWidth, l.ClipY + l.ClipHeight};
            for (int t = 0; t < l.TextCount; ++t)
                Place("grip read-out " + std::to_string(r) + (wide ? " wide" : ""), texts[r][t].c_str(),
                      l.Texts[t].X, l.Texts[t].Y, l.Texts[t].Alignment, clip, kGripReadoutTextSize,
                      l.Texts[t].ScaleY);
        }
}

TEST_P(InterfaceTextBoxesGLTest, EveryTextStaysInsideItsBox)
{
    for (const int language : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "language " << language);
        SetLanguage(language);
        m_Places.clear();
        m_Covered.clear();
        PlaceWindowTexts();
        PlaceNameSets();
        PlacePurchaseList();
        PlaceGripReadouts();
        PlaceTrainRows();
        CheckPlacements(language);
        CheckWholeTable(language);
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, InterfaceTextBoxesGLTest, kUiGlPageSizes, UiGlPageSizeName);

} // namespace
