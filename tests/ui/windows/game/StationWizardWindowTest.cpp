// Window 34, the station wizard: its size by the stop kind with rows that
// stay in place, the boxes that take clicks only for departures at set
// minutes, the heading with and without the platform, the advisor's entry
// and expression, and values outside the text tables.
#include "core/GameOptions.h"
#include "ui/DiagramWizardUiFixture.h"

#include "ui/LanguageTexts.h"
#include "ui/UiSizes.h"
#include "ui/UiText.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Adds two known window texts to the wizard fixture and offers helpers that give hit positions
// relative to window 34, so the expected numbers hold wherever the window stands.
class StationWizardWindowTest : public DiagramWizardUiFixture {
protected:
    void SetUp() override
    {
        DiagramWizardUiFixture::SetUp();
        // The saved pointers are kept in the order of kTextIds, and TearDown walks the same table
        // to put them back.
        for (int k = 0; k < kTexts; ++k)
            m_Texts[k] = g_WindowTexts.Items[kTextIds[k][0]][kTextIds[k][1]];
        // The heading test compares against these two texts and measures their widths, so it does
        // not depend on loaded language data.
        g_WindowTexts.Items[34][10] = u"到着駅";
        g_WindowTexts.Items[13][34] = u"３番線";
    }
    void TearDown() override
    {
        for (int k = 0; k < kTexts; ++k)
            g_WindowTexts.Items[kTextIds[k][0]][kTextIds[k][1]] = m_Texts[k];
        DiagramWizardUiFixture::TearDown();
    }

    // Clears the old hit rectangles, then draws window 34 at the position in its record, so a part
    // that is not drawn counts as unregistered.
    static void Frame()
    {
        ClearHits();
        const GameWindowRecord& w = g_GameWindows[kStationWizardWindow];
        DrawStationWizardWindow(w.x, w.y, 255);
    }
    // Hit rectangles are in screen coordinates; taking off the window's position makes them
    // comparable with the view's offsets.
    static int HitLeft(int part) { return g_UiParts[part].HitLeft - g_GameWindows[kStationWizardWindow].x; }
    static int HitTop(int part) { return g_UiParts[part].HitTop - g_GameWindows[kStationWizardWindow].y; }
    // Scales a length the way window 34 does, so the expectations hold at other interface sizes
    // too.
    static int S(int v) { return ScaleUiSize(v, kStationWizardWindow); }
    static int Width4(const std::u16string& text)
    {
        // Rounds to the nearest pixel, because the heading pieces stand at whole pixels while the
        // measured width is fractional.
        return static_cast<int>(std::lround(MeasureUiText(4, text.c_str(), 1.0f)));
    }

private:
    static constexpr int kTexts = 2;
    // Pairs of window number and text item: the arrival heading of window 34 and a platform label
    // of window 13.
    static constexpr int kTextIds[kTexts][2] = {{34, 10}, {13, 34}};
    const char16_t* m_Texts[kTexts] = {};
};

// Takes the layout for departures as the reference, checks it against literal numbers, then
// compares the layout of the other stop kinds with it.
TEST_F(StationWizardWindowTest, HeightFollowsTheStopKindWhileTheRowsStayInPlace)
{
    g_DiagramWizard.Action = kStopActionDepartures;
    const StationWizardWindowView departures = GetStationWizardWindowView();
    // The parts of the layout that grow with the interface size; the plain numbers added to them
    // below stay fixed.
    const int a = S(300), a2 = S(85), b2 = S(130), w = S(80), q = S(82);
    // The rows where the window puts them: strip, label and boxes.
    struct Row {
        int StripX, StripY, Length, LabelX, LabelY, Box0, Box1, BoxY, BoxWidth;
    };
    // At an unscaled size the first strip is 85 + 130 + 30 = 245 long and its box starts at 220.
    // Subtracting q lines up the right edges: the single boxes run from 245 to 327, and the second
    // time box, 26 wide from 301, ends at 327 as well. A Box1 of 0 means the row has one box.
    const Row rows[kStationWizardRowCount] = {
        {121, 79, a2 + b2 + 30, 141, 82, a2 + 135, 0, 80, b2},
        {159, 99, w + 104, 179, 102, w + 187, w + 221, 100, 26},
        {159, 119, w + 104, 179, 122, w + 187, w + 221, 120, 26},
        {159, 139, w + 104, 179, 142, w + 247 - q, 0, 140, q},
        {159, 159, w + 104, 179, 162, w + 247 - q, 0, 160, q},
        {121, 179, a2 + b2 + 30, 141, 182, a2 + 135, 0, 180, b2},
        {121, 199, a2 + b2 + 30, 141, 202, a2 + 135, 0, 200, b2},
    };
    for (int r = 0; r < kStationWizardRowCount; ++r) {
        SCOPED_TRACE(r);
        const StationWizardRowView& v = departures.Rows[r];
        EXPECT_EQ(v.StripX, rows[r].StripX);
        EXPECT_EQ(v.StripY, rows[r].StripY);
        EXPECT_EQ(v.StripLength, rows[r].Length);
        EXPECT_EQ(v.LabelX, rows[r].LabelX);
        EXPECT_EQ(v.LabelY, rows[r].LabelY);
        EXPECT_EQ(v.BoxX[0], rows[r].Box0);
        EXPECT_EQ(v.BoxX[1], rows[r].Box1);
        EXPECT_EQ(v.BoxY, rows[r].BoxY);
        EXPECT_EQ(v.BoxWidth, rows[r].BoxWidth);
    }
    // The separator stands in the gap between the two boxes: the first ends at w + 213 and the
    // second begins at w + 221.
    EXPECT_EQ(departures.Rows[kStationWizardRowFirstDeparture].SeparatorX, w + 215);
    EXPECT_EQ(departures.Rows[kStationWizardRowInterval].SeparatorY, 122);

    // Relies on the stop kinds being numbered without gaps from 0 to kStopActionStay.
    for (int action = 0; action <= kStopActionStay; ++action) {
        SCOPED_TRACE(action);
        g_DiagramWizard.Action = action;
        Frame();
        // Read after the frame, so the size belongs to the action just drawn.
        const GameWindowRecord& win = g_GameWindows[kStationWizardWindow];
        EXPECT_EQ(win.width, a + 101);
        // Departures need the tall window; the other kinds are 90 shorter although no row moves.
        EXPECT_EQ(win.height, action == kStopActionDepartures ? 390 : 300);
        const StationWizardWindowView v = GetStationWizardWindowView();
        for (int r = 0; r < kStationWizardRowCount; ++r) {
            EXPECT_EQ(v.Rows[r].StripY, departures.Rows[r].StripY) << r;
            EXPECT_EQ(v.Rows[r].BoxY, departures.Rows[r].BoxY) << r;
            EXPECT_EQ(v.Rows[r].BoxX, departures.Rows[r].BoxX) << r;
        }
        // The boxes stand where the rows say, whatever the height.
        EXPECT_EQ(HitLeft(kStationWizardActionPart), a2 + 135);
        EXPECT_EQ(HitTop(kStationWizardActionPart), 80);
        EXPECT_EQ(HitTop(kStationWizardLoadPart), 200);
        // The button's hit area begins one pixel below its drawn top at 229.
        EXPECT_EQ(HitTop(kStationWizardContinuePart), 229 + 1);
        EXPECT_EQ(v.ContinueWidth, S(370));
    }
}

// Compares the registered hit rectangles with the view for every box of every row, with the point
// wizard's record moved away to show that its position has no effect.
TEST_F(StationWizardWindowTest, TheBoxesStandWhereWindow34IsDrawn)
{
    // Window 33 elsewhere: the station wizard's boxes follow window 34 only.
    g_GameWindows[kPointWizardWindow].x = 600;
    g_GameWindows[kPointWizardWindow].y = 10;
    g_DiagramWizard.Action = kStopActionDepartures;
    Frame();
    const StationWizardWindowView v = GetStationWizardWindowView();
    for (const StationWizardRowView& r : v.Rows) {
        // A row has one or two boxes, and entries from BoxCount on are not in use.
        for (int b = 0; b < r.BoxCount; ++b) {
            EXPECT_EQ(HitLeft(r.Parts[b]), r.BoxX[b]) << r.Parts[b];
            EXPECT_EQ(HitTop(r.Parts[b]), r.BoxY) << r.Parts[b];
        }
    }
    // The continue button's hit area is one pixel inside its drawn corner, while the row boxes
    // match theirs exactly.
    EXPECT_EQ(HitLeft(kStationWizardContinuePart), v.ContinueX + 1);
    EXPECT_EQ(HitTop(kStationWizardContinuePart), v.ContinueY + 1);
}

// Checks the same rule twice: through the hit rectangles after a draw, and through the Enabled
// flag in the view.
TEST_F(StationWizardWindowTest, TimeAndCalendarBoxesTakeClicksOnlyForDepartures)
{
    // Hour and minute of the first departure, the two parts of the interval, the day kind and the
    // month.
    const int calendar[] = {kStationWizardFirstHourPart,     kStationWizardFirstMinutePart,
                            kStationWizardIntervalHoursPart, kStationWizardIntervalMinutesPart,
                            kStationWizardDayKindPart,       kStationWizardMonthPart};
    const int always[] = {kStationWizardActionPart, kStationWizardReversePart, kStationWizardLoadPart,
                          kStationWizardContinuePart};
    for (int action = 0; action <= kStopActionStay; ++action) {
        SCOPED_TRACE(action);
        g_DiagramWizard.Action = action;
        Frame();
        const bool departures = action == kStopActionDepartures;
        for (int part : calendar) {
            EXPECT_EQ(Registered(part), departures) << part;
        }
        for (int part : always) {
            EXPECT_TRUE(Registered(part)) << part;
        }
        const StationWizardWindowView v = GetStationWizardWindowView();
        // Needs the rows from the first departure to the months to be numbered in sequence, with
        // no other row between them.
        for (int r = kStationWizardRowFirstDeparture; r <= kStationWizardRowMonths; ++r) {
            EXPECT_EQ(v.Rows[r].Enabled, departures) << r;
        }
    }
    // A disabled box still shows its value.
    g_DiagramWizard.Action = kStopActionOneHour;
    g_DiagramWizard.FirstHour = 7;
    g_DiagramWizard.FirstMinute = 5;
    const StationWizardWindowView v = GetStationWizardWindowView();
    // Values below ten are padded to two digits, so 7:05 shows as 07 and 05.
    EXPECT_EQ(v.Rows[kStationWizardRowFirstDeparture].Values[0], u"07");
    EXPECT_EQ(v.Rows[kStationWizardRowFirstDeparture].Values[1], u"05");
}

TEST_F(StationWizardWindowTest, HeadingNamesThePlatformOnlyWithPerPlatformTimetables)
{
    // Platforms count from 0, so index 2 is shown as platform three.
    g_DiagramWizard.Platform = 2;
    const int a = S(300);
    for (bool perPlatform : {false, true}) {
        SCOPED_TRACE(perPlatform);
        SetOption(kOptionPlatformTimetables, perPlatform);
        const StationWizardWindowView v = GetStationWizardWindowView();
        // Must stop the test on a wrong count, since the count is used below as an index into the
        // heading pieces.
        ASSERT_EQ(v.HeadingCount, perPlatform ? 3 : 2);
        EXPECT_EQ(v.Heading[0].X, 120);
        EXPECT_EQ(v.Heading[0].Text, u"到着駅");
        // Each piece starts 8 pixels after the end of the one before. With widths of 30 and 24 the
        // platform would start at 120 + 30 + 8 = 158 and the name at 158 + 24 + 8 = 190; without
        // the platform the name itself starts at 158.
        int x = 120 + Width4(u"到着駅") + 8;
        if (perPlatform) {
            EXPECT_EQ(v.Heading[1].Text, u"３番線");
            EXPECT_EQ(v.Heading[1].X, x);
            x += Width4(u"３番線") + 8;
        }
        // The station name follows directly and is cut at a + 84.
        const StationWizardHeadingPiece& name = v.Heading[v.HeadingCount - 1];
        EXPECT_EQ(name.Text, u"中央駅");
        EXPECT_EQ(name.X, x);
        EXPECT_EQ(v.NameClipRight, a + 84);
    }
    // No station: an empty name, nothing else changes.
    g_DiagramWizard.Station = nullptr;
    const StationWizardWindowView none = GetStationWizardWindowView();
    EXPECT_TRUE(none.Heading[none.HeadingCount - 1].Text.empty());
    // Drawing has to cope with the missing station as well, not just the view.
    Frame();
}

// The frame writes the advisor's entry and expression back into the wizard state, so the values
// set beforehand must be replaced.
TEST_F(StationWizardWindowTest, TheAdvisorsStationMessageAndFaceAreWrittenIntoTheWizard)
{
    // The message table holds 64 entries for each topic, so entry 16 of topic 7 is at 7 * 64 + 16
    // = 464. Its face is what the expression must become.
    g_MessageTable[7 * 64 + 16].face = 2;
    g_DiagramWizard.AdvisorEntry = 15;
    g_DiagramWizard.AdvisorExpression = 0;
    Frame();
    EXPECT_EQ(g_DiagramWizard.AdvisorEntry, 16);
    EXPECT_EQ(g_DiagramWizard.AdvisorExpression, 2);
    const StationWizardWindowView v = GetStationWizardWindowView();
    EXPECT_EQ(v.Message, g_MessageTable[7 * 64 + 16].text);
    EXPECT_EQ(v.TextBoxWidth, S(300));
    // A topic outside the table falls back to the wizard's own.
    g_DiagramWizard.AdvisorTopic = 40;
    // Topic 40 would lead to index 40 * 64 + 16 = 2576; the view gives the message of topic 7
    // instead.
    EXPECT_EQ(GetStationWizardWindowView().Message, g_MessageTable[7 * 64 + 16].text);
    Frame();
}

// Feeds the five choice rows with values inside and outside their text tables and expects a dash
// where there is no text.
TEST_F(StationWizardWindowTest, ValuesOutsideTheTextTablesShowADash)
{
    struct Case {
        const char* What;
        int Action, Weekday, Month, Reverse, Load;
        // In the order of the rows array below: action, day kind, months, reverse, load.
        bool Dash[5];
    };
    // For the last four values the second case is one more than the first: day kind 4, month 14,
    // reverse 2 and load 4 have no text, while 3, 13, 1 and 3 do. A value of -1 must not be used
    // as an index either.
    const Case cases[] = {
        {"every value known", 5, 3, 13, 1, 3, {false, false, false, false, false}},
        {"too large", 8, 4, 14, 2, 4, {true, true, true, true, true}},
        {"negative", -1, -1, -1, -1, -1, {true, true, true, true, true}},
    };
    const int rows[5] = {kStationWizardRowAction, kStationWizardRowDayKind, kStationWizardRowMonths,
                         kStationWizardRowReverse, kStationWizardRowLoad};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        g_DiagramWizard.Action = c.Action;
        g_DiagramWizard.WeekdayMode = c.Weekday;
        g_DiagramWizard.MonthMode = c.Month;
        g_DiagramWizard.Reverse = c.Reverse;
        g_DiagramWizard.LoadMode = c.Load;
        const StationWizardWindowView v = GetStationWizardWindowView();
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(v.Rows[rows[k]].Values[0] == u"-", c.Dash[k]) << k;
        }
        // Draws with the same values, since the drawing must also stay within the tables.
        Frame();
    }
    // Goes back to known values: month mode 13 is a real choice and must show its own text from
    // the table.
    g_DiagramWizard.Action = 5;
    g_DiagramWizard.MonthMode = 13;
    EXPECT_EQ(GetStationWizardWindowView().Rows[kStationWizardRowMonths].Values[0],
              std::u16string(g_MonthChoiceNames[13]));
}

} // namespace
