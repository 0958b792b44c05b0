/*
 * Draws the confirm window for different requests and checks its buttons, size, button texts, face
 * and fade. A test typically writes g_ConfirmRequest, an option or the title screen's state, calls
 * Frame, and reads what the draw left in g_UiParts, g_GameWindows, g_ConfirmFace or the device's
 * call log. The asking window and its variant choose the buttons, while the message group and id
 * choose the face, so the two are varied apart. The last test checks that showing a train's sale
 * value leaves the finances untouched.
 */
#include "core/GameOptions.h"
#include "ui/windows/game/ConfirmWindow.h"

#include "core/WorldPointers.h"
#include "sim/Accounts.h"
#include "sim/Prices.h"
#include "support/FinanceSnapshot.h"
#include "trains/TrainCatalogue.h"
#include "trains/TrainCatalogueFixture.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPoses.h"
#include "ui/GameMessages.h"
#include "ui/LanguageTexts.h"
#include "ui/UiCommands.h"
#include "ui/UiPart.h"
#include "ui/windows/benchmark/TitleScreen.h"

#include "ui/windows/WindowContentsFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

// Saves the request, the face, the time-return option and the title fade around each test, and
// offers Frame, which turns one draw into a list of the buttons it registered.
class ConfirmWindowTest : public WindowContentsFixture {
protected:
    void SetUp() override
    {
        WindowContentsFixture::SetUp();
        m_Request = g_ConfirmRequest;
        m_Face = g_ConfirmFace;
        m_TimeReturn = g_OptionTable[kOptionTimeReturn].flag;
        m_TitleFade = g_TitleFade;
        g_OptionTable[kOptionTimeReturn].flag = 0;
        GameWindowRecord& w = OpenWindow(kConfirmWindow);
        // A position away from 0, 0 makes window-relative offsets differ from screen positions,
        // and lets the fade test find the face by its corner.
        w.x = 300;
        w.y = 200;
        // The default request is from window 17, variant 0, with message 30 of group 2. It gives
        // two buttons, so tests that vary something else can leave it alone.
        g_ConfirmRequest = {17, 0, 2, 30};
    }
    void TearDown() override
    {
        g_ConfirmRequest = m_Request;
        g_ConfirmFace = m_Face;
        g_OptionTable[kOptionTimeReturn].flag = m_TimeReturn;
        g_TitleFade = m_TitleFade;
        WindowContentsFixture::TearDown();
    }

    // A drawn button: its part and its hit rectangle's top below the
    // window's position.
    struct Registered {
        int Part;
        int Top;
        bool operator==(const Registered&) const = default;
    };
    // A top of -1 stands for a button that was not drawn. Parts keep their rectangles between
    // draws, so without this a button of the previous case would still be found.
    static void ClearHits()
    {
        for (const int part : {461, 462, 464}) {
            UiPart& p = g_UiParts[part];
            p.HitLeft = p.HitTop = p.HitRight = p.HitBottom = -1;
            p.HitEnabled = 0;
        }
    }
    // Draws one frame at full alpha and returns the registered buttons, with tops relative to the
    // window. It also checks that each is enabled and starts 106 right of the window's x.
    static std::vector<Registered> Frame()
    {
        ClearHits();
        const GameWindowRecord& w = g_GameWindows[kConfirmWindow];
        DrawConfirmWindow(w.x, w.y, 255);
        std::vector<Registered> out;
        // The parts are visited from top to bottom of the layout, not by number, so the result can
        // be compared directly with a list in drawing order.
        for (const int part : {462, 461, 464}) {
            const UiPart& p = g_UiParts[part];
            if (p.HitTop == -1)
                continue;
            EXPECT_EQ(p.HitEnabled, 1) << part;
            EXPECT_EQ(p.HitLeft, w.x + 106) << part;
            out.push_back({part, p.HitTop - w.y});
        }
        return out;
    }

private:
    ConfirmRequest m_Request{};
    int32_t m_Face = 0;
    int8_t m_TimeReturn = 0;
    float m_TitleFade = 1.0f;
};

TEST_F(ConfirmWindowTest, ButtonsFollowTheAskingWindowAndItsQuestion)
{
    struct Case {
        int Requester;
        int Kind;
        bool TimeReturn;
        std::vector<Registered> Buttons; // part and hit top (layout y + 1)
        std::vector<int> Labels;         // window 48 items, in the same order
        bool SaleValue;
    };
    // Buttons stand 18 apart, and the two-button form leaves the upper place at 61 empty instead
    // of moving up.
    const std::vector<Registered> pair = {{461, 79}, {464, 97}};
    const std::vector<int> pairLabels = {1, 3};
    const std::vector<Registered> none = {};
    // Only window 13 with variant 0 and the time-return option on gets three buttons, and only
    // window 12 with variant 1 shows the sale value. Variants outside a window's range, and
    // windows that ask nothing, give an empty list.
    const Case cases[] = {
        {12, 1, false, pair, pairLabels, true},
        {12, 2, false, pair, pairLabels, false},
        {12, 3, true, pair, pairLabels, false},
        {12, 0, false, none, {}, false},
        {12, 4, false, none, {}, false},
        {13, 0, true, {{462, 61}, {461, 79}, {464, 97}}, {5, 4, 6}, false},
        {13, 0, false, pair, pairLabels, false},
        {13, 1, true, pair, pairLabels, false},
        {13, 4, true, pair, pairLabels, false},
        {13, 5, false, none, {}, false},
        {17, 3, false, pair, pairLabels, false},
        {18, 0, false, pair, pairLabels, false},
        {20, 0, false, pair, pairLabels, false},
        {35, 0, false, pair, pairLabels, false},
        {36, 0, false, pair, pairLabels, false},
        {40, 0, false, pair, pairLabels, false},
        {42, 0, false, pair, pairLabels, false},
        {44, 0, false, pair, pairLabels, false},
        {46, 0, false, pair, pairLabels, false},
        {45, 0, false, none, {}, false},
        {14, 0, false, none, {}, false},
        {0, 0, false, none, {}, false},
        {-1, 0, false, none, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "requester " << c.Requester << " kind " << c.Kind << " option 59 "
                                        << c.TimeReturn);
        g_ConfirmRequest.kind = c.Requester;
        g_ConfirmRequest.variant = c.Kind;
        g_OptionTable[kOptionTimeReturn].flag = c.TimeReturn ? 1 : 0;
        EXPECT_EQ(Frame(), c.Buttons);

        // The drawn parts say nothing about their texts, so the labels and the sale value flag are
        // checked on the table for the same three inputs.
        const ConfirmButtons table = GetConfirmButtons(c.Requester, c.Kind, c.TimeReturn);
        std::vector<int> labels;
        for (int i = 0; i < table.Count; ++i)
            labels.push_back(table.Buttons[i].LabelItem);
        EXPECT_EQ(labels, c.Labels);
        EXPECT_EQ(table.ShowsSaleValue, c.SaleValue);
    }
}

TEST_F(ConfirmWindowTest, RecordSizeFollowsTheTextWidth)
{
    struct Case {
        int Requester;
        bool LargeFont;
        int Width;
        int ButtonHitWidth;
    };
    // w = ScaleUiSize(300) (36 less for window 44), the record w + 101; the
    // buttons ScaleUiSize(270) wide, registered 8 narrower.
    const Case cases[] = {
        {17, false, 401, 262},
        {44, false, 365, 262},
        {17, true, 454, 310},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Requester * 10 + c.LargeFont);
        g_ConfirmRequest.kind = c.Requester;
        g_OptionTable[kOptionLargeFont].flag = c.LargeFont ? 1 : 0;
        // The size is written to the record by the draw, so the returned buttons are not needed
        // here.
        Frame();
        EXPECT_EQ(g_GameWindows[kConfirmWindow].width, c.Width);
        EXPECT_EQ(g_GameWindows[kConfirmWindow].height, 50);
        EXPECT_EQ(g_UiParts[461].HitRight - g_UiParts[461].HitLeft + 1, c.ButtonHitWidth);
    }
}

TEST_F(ConfirmWindowTest, ShowsTheFaceOfTheMessageAndNoFaceForAMessageOutsideTheTable)
{
    ProvideFaces();
    // The table holds 64 messages a group, so a message's index is group x 64 + id. The second
    // entry set here, 7 x 64 + 63 = 511, is the last of group 7.
    g_MessageTable[2 * 64 + 30].face = 2;
    g_MessageTable[7 * 64 + 63].face = 0;
    struct Case {
        int Group, Id;
        std::vector<int> Faces; // advisor x 4 + expression
        int32_t Face;
    };
    // Group and id have to be checked separately. Group 2 with id 64 gives index 192, which lies
    // inside the table but belongs to group 3, so a check of the index alone would show a wrong
    // face.
    const Case cases[] = {
        {2, 30, {2 * 4 + 2}, 2},
        {7, 63, {7 * 4 + 0}, 0},
        {8, 0, {}, -1},
        {-1, 3, {}, -1},
        {2, 64, {}, -1},
        {0, -1, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Group << "/" << c.Id);
        g_ConfirmRequest.messageGroup = c.Group;
        g_ConfirmRequest.messageId = c.Id;
        // Lookups add up over frames, so they are cleared to leave just this case's face.
        ClearLookups();
        // The buttons stand whatever the message.
        EXPECT_EQ(Frame().size(), 2u);
        EXPECT_EQ(FacesLookedUp(), c.Faces);
        EXPECT_EQ(g_ConfirmFace, c.Face);
    }
}

TEST_F(ConfirmWindowTest, ButtonTextsHaveBuiltInDefaults)
{
    // Items 1 and 3 label the two-button form, and 5, 4 and 6, from top to bottom, the
    // three-button one.
    const std::u16string expected[] = {u"確認", u"はい", u"", u"キャンセル", u"時間を設定開始時に戻す",
                                       u"時間をこのまま継続する", u"キャンセル"};
    for (int item = 0; item <= 6; ++item)
        EXPECT_EQ(std::u16string(GetWindowText(kConfirmWindow, item)), expected[item]) << item;
}

TEST_F(ConfirmWindowTest, FadesWithTheTitleScreenOnly)
{
    ProvideFaces();
    g_MessageTable[2 * 64 + 30].face = 1;
    struct Case {
        bool TitleOpen;
        float Fade;
        uint32_t FaceAlpha; // trunc(255 x fade) on the title screen
    };
    // A fade of 0.5 counts only while the title window is open: 255 x 0.5 = 127.5 is cut to 127.
    // With the title closed the same fade leaves the face at 255.
    const Case cases[] = {{false, 0.5f, 255}, {true, 0.5f, 127}, {true, 1.0f, 255}, {true, 0.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.TitleOpen << " " << c.Fade);
        g_GameWindows[kTitleWindow].open = c.TitleOpen ? 1 : 0;
        g_TitleFade = c.Fade;
        g_pD3DDevice->ClearCallLog();
        Frame();
        // The face: the one quad drawn at the window's origin, 101 x 115.
        std::vector<uint32_t> alphas;
        for (const GfxDrawRecord& d : Draws()) {
            const std::array<float, 4> b = BoundsOf(d);
            // The button pieces and the face share the call log, so the face is picked out by its
            // corner and width.
            if (b[0] == 300.0f && b[1] == 200.0f && b[2] - b[0] == 101.0f)
                alphas.push_back(static_cast<uint32_t>(d.State.PixelConstants[0][3] * 255.0f + 0.5f));
        }
        // Comparing whole lists also checks that the face is drawn exactly once, even at alpha 0.
        EXPECT_EQ(alphas, (std::vector<uint32_t>{c.FaceAlpha}));
    }
}

TEST_F(ConfirmWindowTest, SaleValueIsShownEveryFrameWithoutBookingTheSale)
{
    FinanceSnapshot finance;
    CTrainDataManager catalogue;
    const TrainFileRecordBytes record;
    catalogue.ParseTrainRecords(reinterpret_cast<const uint8_t*>(record.Bytes().data()), 0, 1);
    auto trains = std::make_unique<CTrainOperation>();
    // Train 3 is a placed train of type 0, the single record parsed above, in a formation of 2, so
    // that it has a value to sell.
    trains->slotType[3] = 0;
    trains->typeId[3] = 0;
    trains->formation[3] = 2;
    trains->placed[3] = 1;
    CTrainDataManager* const savedCatalogue = g_pTrainDataManager;
    CTrainOperation* const savedTrains = g_pTrainOperation;
    const int32_t savedSelected = g_SelectedTrain;
    // The draw finds the train through these globals, so all three must be set before the first
    // frame.
    g_pTrainDataManager = &catalogue;
    g_pTrainOperation = trains.get();
    g_SelectedTrain = 3;
    // From zeroed books, any booking by the value calculation or by a frame shows up as a non-zero
    // amount.
    std::memset(&g_Finance, 0, sizeof(g_Finance));
    // A value of 0 would make the checks below pass even if the sale were booked.
    ASSERT_GT(CalcTrainSaleValue(3, 0), 0);

    g_ConfirmRequest = {12, 1, 2, 30};
    // Several frames are drawn because the value is worked out anew while the window stays open,
    // and a booking would repeat with it.
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(Frame().size(), 2u);
    // The books change only when the player confirms.
    EXPECT_EQ(g_Finance.Years[0].Income[kIncomeFares], 0);
    EXPECT_EQ(g_Finance.Years[0].Cash, 0);

    // The globals point at objects local to this test, so they go back before those are destroyed
    // at its end.
    g_pTrainDataManager = savedCatalogue;
    g_pTrainOperation = savedTrains;
    g_SelectedTrain = savedSelected;
}
