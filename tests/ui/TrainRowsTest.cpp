// The shared train rows on the recording device: the cell of a free slot,
// the lamp by running state, the selection and hover fills, the name row's
// texts, the column of the train list and window 5's panel with its bottom
// row of the selected train.
#include "ui/TrainRows.h"

#include "core/GameOptions.h"
#include "core/WorldPointers.h"
#include "platform/GfxTypes.h"
#include "trains/TrainCatalogueFixture.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPoses.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameUi.h"
#include "ui/LanguageTexts.h"
#include "ui/UiPart.h"
#include "ui/UiTextures.h"

#include "ui/windows/WindowContentsFixture.h"
#include "ui/windows/game/TrainTrackingWindow.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t kTrainRowsType = 300; // class 4, top speed 130: cruise step below it
constexpr int kTrainRowsLampTexture = 4; // sign01..sign03 are 4..6
constexpr int kTrainRowsPlateTexture = 66; // btn_plate00

struct TrainRowsLine {
    float X1, Y1, X2, Y2;
    uint32_t Argb;
};

// A catalogue of its own behind g_pTrainDataManager for the test.
struct TrainRowsCatalogue {
    TrainRowsCatalogue() : Previous(g_pTrainDataManager) { g_pTrainDataManager = &Catalogue; }
    ~TrainRowsCatalogue() { g_pTrainDataManager = Previous; }
    CTrainDataManager* operator->() { return &Catalogue; }
    CTrainDataManager Catalogue;
    CTrainDataManager* Previous;
};

class TrainRowsTest : public WindowContentsFixture {
protected:
    void SetUp() override
    {
        WindowContentsFixture::SetUp();
        m_Table = g_pTrainOperation;
        m_Selected = g_SelectedTrain;
        m_Rows = g_TrainListRows;
        m_Top = g_TrainListTop;
        m_Length = g_TrainListLength;
        std::memcpy(m_Class, g_TrainClassNames[4], sizeof m_Class);
        Table = std::make_unique<CTrainOperation>();
        g_pTrainOperation = Table.get();
        g_InGameUi = 1;
        g_TrainListRows = 6;
        g_TrainListTop = 0;
        g_TrainListLength = 40;
        g_SelectedTrain = -1;

        TrainFileRecordBytes record;
        record.Word(TrainFileOffset::Class, 4);
        record.Text(TrainFileOffset::Name, u"特急Ａ");
        ASSERT_EQ(m_Catalogue->ParseTrainRecords(reinterpret_cast<const uint8_t*>(record.Bytes().data()),
                                                 kTrainRowsType, 1),
                  1);
        std::memcpy(g_TrainClassNames[4], u"特急列車", sizeof u"特急列車");

        for (const char* name : {"sign01.tga", "sign02.tga", "sign03.tga"})
            AddPicture(name, 16, 16);
        AddPicture("btn_plate00.tga", 256, 17);
        OpenWindow(kMenuBarWindow);
        GameWindowRecord& w = OpenWindow(kTrainWindow);
        w.x = 100;
        w.y = 50;
    }
    void TearDown() override
    {
        g_pTrainOperation = m_Table;
        g_SelectedTrain = m_Selected;
        g_TrainListRows = m_Rows;
        g_TrainListTop = m_Top;
        g_TrainListLength = m_Length;
        std::memcpy(g_TrainClassNames[4], m_Class, sizeof m_Class);
        WindowContentsFixture::TearDown();
    }

    // Slot `slot` holds a train of the test type.
    void UseSlot(int slot, bool onTrack = false, uint8_t state = 1)
    {
        Table->slotType[slot] = static_cast<uint8_t>(kTrainRowsType & 0xFF);
        Table->typeId[slot] = kTrainRowsType;
        Table->placed[slot] = onTrack ? 1 : 0;
        Table->state[slot] = state;
    }
    static void Clear()
    {
        for (UiPart& p : g_UiParts) {
            p.HitLeft = p.HitTop = p.HitRight = p.HitBottom = -1;
            p.HitEnabled = 0;
        }
        g_pD3DDevice->ClearCallLog();
    }
    static std::array<int, 4> HitOf(int part)
    {
        const UiPart& p = g_UiParts[part];
        return {p.HitLeft, p.HitTop, p.HitRight - p.HitLeft + 1, p.HitBottom - p.HitTop + 1};
    }
    std::vector<TrainRowsLine> Lines() const
    {
        std::vector<TrainRowsLine> out;
        for (const GfxDrawRecord& d : Draws()) {
            if (d.Call.A != kPrimLineList)
                continue;
            const std::vector<UiSpriteVertex> v = VerticesOf(d);
            const auto& c = d.State.PixelConstants[0];
            const auto byte = [](float f) { return static_cast<uint32_t>(f * 255.0f + 0.5f); };
            if (v.size() >= 2)
                out.push_back({v[0].X, v[0].Y, v[1].X, v[1].Y,
                               byte(c[3]) << 24 | byte(c[0]) << 16 | byte(c[1]) << 8 | byte(c[2])});
        }
        return out;
    }
    // The lamp pictures drawn, as part ids (193..195).
    std::vector<int> LampsDrawn() const
    {
        std::vector<int> out;
        for (const GfxDrawRecord& d : Draws())
            for (int k = 0; k < 3; ++k) {
                GfxTexture* t = g_UiTexturePointers[kTrainRowsLampTexture + k];
                // The bound texture stays in the state of later plain
                // draws: a lamp is the 11 x 12 sprite of its picture.
                const std::array<float, 4> b = BoundsOf(d);
                if (t && d.State.Textures[0] == t && d.Call.A == kPrimTriangleStrip && b[2] - b[0] == 11.0f &&
                    b[3] - b[1] == 12.0f)
                    out.push_back(kTrainLampFirstPart + k);
            }
        return out;
    }
    // The bounds of the draws with one interface picture bound, in order
    // (the picture stays bound for the plain draws after its own).
    std::vector<std::array<float, 4>> SpritesOf(int texture) const
    {
        std::vector<std::array<float, 4>> out;
        GfxTexture* t = g_UiTexturePointers[texture];
        for (const GfxDrawRecord& d : Draws())
            if (t && d.State.Textures[0] == t && d.Call.A == kPrimTriangleStrip)
                out.push_back(BoundsOf(d));
        return out;
    }
    // Fills of one colour (RGB), with their alpha.
    std::vector<Fill> FillsOf(uint32_t rgb) const
    {
        std::vector<Fill> out;
        for (const Fill& f : Fills())
            if ((f.Argb & 0xFFFFFF) == rgb)
                out.push_back(f);
        return out;
    }

    std::unique_ptr<CTrainOperation> Table;
    TrainRowsCatalogue m_Catalogue;

private:
    CTrainOperation* m_Table = nullptr;
    int32_t m_Selected = 0;
    int m_Rows = 0;
    int32_t m_Top = 0;
    int32_t m_Length = 0;
    char16_t m_Class[36] = {};
};

TEST_F(TrainRowsTest, TheLampShowsTheRunningStateOfATrainOnTheTrack)
{
    struct Case {
        bool OnTrack;
        uint8_t State;
        std::vector<int> Lamps;
    };
    const Case cases[] = {
        {true, 129, {193}}, // dwelling
        {true, 2, {195}},   {true, 4, {195}},  {true, 17, {195}},
        {true, 8, {194}},   {true, 1, {194}},  {true, 16, {194}},
        {true, 0, {193}},   {true, 3, {193}},
        {false, 2, {}}, // not on the track: no lamp
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << int(c.State) << (c.OnTrack ? " on the track" : ""));
        UseSlot(3, c.OnTrack, c.State);
        Clear();
        DrawTrainCell(kTrainWindow, 200, 3, 10, 20, 255, true);
        EXPECT_EQ(LampsDrawn(), c.Lamps);
        // The lamp is only a picture: the cell keeps the click.
        for (int lamp = 193; lamp <= 195; ++lamp)
            EXPECT_EQ(g_UiParts[lamp].HitTop, -1) << lamp;
        EXPECT_EQ(HitOf(200), (std::array<int, 4>{110, 70, 48, 33}));
    }
}

TEST_F(TrainRowsTest, AFreeSlotShowsItsNumberAtHalfAlphaWithoutIconLampOrText)
{
    UseSlot(3, true, 2);
    struct Case {
        int Slot;
        bool InUse;
    };
    for (const Case& c : {Case{3, true}, Case{4, false}, Case{60, false}, Case{75, false}}) {
        SCOPED_TRACE(c.Slot);
        Clear();
        DrawTrainRow(kTrainWindow, 201, c.Slot, 272, 10, 20, 200, true);
        // The number's underline in the cell: full alpha in use, half free.
        bool underline = false;
        for (const TrainRowsLine& l : Lines())
            if (l.X1 == 110 && l.Y1 == 88 && l.X2 == 133 && (l.Argb & 0xFFFFFF) == 0x003040) {
                underline = true;
                EXPECT_EQ(l.Argb >> 24, c.InUse ? 200u : 100u);
            }
        EXPECT_TRUE(underline);
        EXPECT_EQ(LampsDrawn().empty(), !c.InUse);
        // The plate covers the cell whatever its picture's size.
        const std::vector<std::array<float, 4>> plates = SpritesOf(kTrainRowsPlateTexture);
        ASSERT_FALSE(plates.empty());
        EXPECT_EQ(plates.front(), (std::array<float, 4>{110, 70, 159, 104}));
        const TrainRowTexts texts = GetTrainRowTexts(c.Slot);
        EXPECT_EQ(texts.InUse, c.InUse);
        EXPECT_EQ(texts.Name.empty(), !c.InUse);
        EXPECT_EQ(texts.SpeedLine.empty(), !c.InUse);
        // The name row's band is drawn either way, at 60 % of the alpha.
        const std::vector<Fill> band = FillsOf(0x687E90);
        ASSERT_EQ(band.size(), 1u);
        EXPECT_EQ(band[0].Argb >> 24, 120u);
        EXPECT_EQ(band[0].Left, 158.0f);
        // The whole row is registered as its cell.
        EXPECT_EQ(HitOf(201), (std::array<int, 4>{110, 70, 48, 33}));
    }
}

TEST_F(TrainRowsTest, TheSpeedLineJoinsTheCruiseSpeedAndTheClassText)
{
    UseSlot(3);
    UseSlot(5);
    Table->typeId[5] = 999; // no such type
    struct Case {
        int Language;
        int Slot;
        const char16_t* Name;
        const char16_t* Line;
    };
    // The class text is the current language's, Japanese too: the English
    // cell of the table's class row does not show in a Japanese row.
    char16_t(&cell)[kLanguageTextUnits] = g_LanguageTexts[254][1];
    char16_t saved[kLanguageTextUnits];
    std::memcpy(saved, cell, sizeof saved);
    std::memset(cell, 0, sizeof cell);
    std::memcpy(cell, u"Limited express", sizeof u"Limited express");
    const Case cases[] = {
        {0, 3, u"特急Ａ", u"117km/h 特急列車"},
        {3, 3, u"", u"117km/h 特急列車"},
        {0, 5, u"", u"-1km/h "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "language " << c.Language << " slot " << c.Slot);
        g_LanguageIndex = c.Language;
        const TrainRowTexts t = GetTrainRowTexts(c.Slot);
        EXPECT_TRUE(t.InUse);
        EXPECT_EQ(t.Name, std::u16string(c.Name));
        EXPECT_EQ(t.SpeedLine, std::u16string(c.Line));
    }
    // A long class text is cut at 64 units.
    g_LanguageIndex = 3;
    std::u16string longClass(35, u'x');
    std::memcpy(g_TrainClassNames[4], longClass.c_str(), (longClass.size() + 1) * sizeof(char16_t));
    EXPECT_EQ(GetTrainRowTexts(3).SpeedLine, u"117km/h " + longClass);
    std::memcpy(cell, saved, sizeof saved);
}

TEST_F(TrainRowsTest, SelectionAndHoverFillsOfTheCell)
{
    UseSlot(3);
    g_SelectedTrain = 3;
    struct Case {
        bool Highlight;
        int Slot;
        bool Hovered;
        size_t Selected, Hover;
    };
    const Case cases[] = {
        {true, 3, false, 1, 0},
        {false, 3, false, 0, 0},
        {true, 4, false, 0, 0},
        {true, 3, true, 1, 1}, // both show, the hover over the selection
        {true, 4, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "slot " << c.Slot << (c.Highlight ? " highlight" : "")
                                        << (c.Hovered ? " hovered" : ""));
        g_UiParts[200].Hovered = c.Hovered ? 1 : 0;
        Clear();
        DrawTrainCell(kTrainWindow, 200, c.Slot, 10, 20, 200, c.Highlight);
        const std::vector<Fill> selected = FillsOf(0xFFCC66);
        const std::vector<Fill> hover = FillsOf(0xFFF0BB);
        ASSERT_EQ(selected.size(), c.Selected);
        ASSERT_EQ(hover.size(), c.Hover);
        if (c.Selected) {
            EXPECT_EQ(selected[0].Argb >> 24, 160u);
            EXPECT_EQ(selected[0].Left, 111.0f);
            EXPECT_EQ(selected[0].Top, 71.0f);
        }
        if (c.Hover) {
            EXPECT_EQ(hover[0].Argb >> 24, 60u);
        }
    }
}

TEST_F(TrainRowsTest, TheListColumnShowsTheRowsFromTheFirstRow)
{
    g_TrainListRows = 7;
    g_TrainListTop = 35; // the last rows run past the 40 slots
    UseSlot(36, true, 8);
    UseSlot(41, true, 2); // beyond the list's length it is still shown
    g_SelectedTrain = 36;
    Clear();
    DrawTrainListCells(kTrainWindow, 3, 44, 255);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(HitOf(200 + i), (std::array<int, 4>{103, 94 + 33 * i, 48, 33})) << i;
    EXPECT_EQ(g_UiParts[207].HitTop, -1);
    EXPECT_EQ(LampsDrawn(), (std::vector<int>{194, 195}));
    const std::vector<Fill> selected = FillsOf(0xFFCC66);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0].Top, 50.0f + 44.0f + 33.0f + 1.0f);
}

TEST_F(TrainRowsTest, TheTrackingPanelsBottomRowIsNeverOrange)
{
    GameWindowRecord& w = OpenWindow(kTrainTrackingWindow);
    g_UiScreenWidth = 1280;
    struct Case {
        int WindowX;
        int RowLeft;
    };
    // The row starts at 32, or further right so that it stays right of the
    // screen's middle plus 212.
    for (const Case& c : {Case{969, 32}, Case{700, 152}}) {
        SCOPED_TRACE(c.WindowX);
        w.x = c.WindowX;
        w.y = 400;
        g_TrainListRows = 6;
        g_TrainListTop = 0;
        UseSlot(2, true, 129);
        g_SelectedTrain = 2;
        Clear();
        DrawTrainTrackingList(kTrainTrackingWindow, 255);
        EXPECT_EQ(g_SelectedTrain, 2);
        // Only the cell in the column above is orange.
        const std::vector<Fill> selected = FillsOf(0xFFCC66);
        ASSERT_EQ(selected.size(), 1u);
        EXPECT_EQ(selected[0].Left, c.WindowX + 204 + 1.0f);
        EXPECT_EQ(selected[0].Top, 400 + 66 + 1.0f);
        // Cells 110.., the scroll bar at 252 and the bottom row's band.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(HitOf(110 + i), (std::array<int, 4>{c.WindowX + 204, 400 + 33 * i, 48, 33})) << i;
        const int rowY = 400 + 33 * 6 + 14;
        const std::vector<Fill> band = FillsOf(0x465C71);
        ASSERT_EQ(band.size(), 1u);
        EXPECT_EQ(band[0].Left, float(c.WindowX + c.RowLeft));
        EXPECT_EQ(band[0].Top, float(rowY));
        EXPECT_EQ(band[0].Argb >> 24, 170u);
        // The whole bottom row selects the train.
        EXPECT_EQ(HitOf(102), (std::array<int, 4>{c.WindowX + c.RowLeft, rowY, 272 - c.RowLeft, 33}));
        // Both the column's and the bottom row's lamps show.
        EXPECT_EQ(LampsDrawn(), (std::vector<int>{193, 193}));
    }
}

TEST_F(TrainRowsTest, WindowFiveDrawsThePanelAtItsPlace)
{
    OpenWindow(kTrainTrackingWindow);
    g_UiScreenWidth = 1280;
    g_UiScreenHeight = 720;
    g_TrainListRows = 8;
    UseSlot(1, true, 2);
    g_SelectedTrain = 1;
    Clear();
    DrawTrainTrackingWindow(0, 0, 255);
    const GameWindowRecord& w = g_GameWindows[kTrainTrackingWindow];
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(HitOf(110 + i), (std::array<int, 4>{w.x + 204, w.y + 33 * i, 48, 33})) << i;
    EXPECT_EQ(HitOf(102), (std::array<int, 4>{w.x + 32, w.y + 33 * 8 + 14, 240, 33}));
    EXPECT_EQ(LampsDrawn(), (std::vector<int>{195, 195}));
}

} // namespace
