/*
 * Plays pointer, wheel and key input against the interface and checks which command, held part and
 * hover part come out. Many tests place rectangles with AddPart, let the pointer rest with Hover
 * and then feed Frame a position and button states, while others write globals such as g_PointerX,
 * g_UiCommand or g_HeldPart and call one function directly. Presses, holds and drags live in
 * global state that carries over from frame to frame, so tables that play several frames call
 * ResetUiInputState for each case. Later tests cover the window rules that enable parts, the
 * scroll bars, the click sound queue and the moments when the camera may use the pointer.
 */
#include "UiInputFixture.h"

#include "world/StructMap.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

// One press type with its expected result per frame. The two arrays share the frame index, so a
// change to the sequence of button states must be made in both.
struct PressTypeCase {
    int PressType;
    // Command and held part in each of four frames: down, down, up, up.
    int Commands[4];
    // Part number in g_HeldPart after the frame, 0 for none. Types 3 and 4 still hold their part
    // in the first frame up and let go in the second.
    int Held[4];
};

} // namespace

// Frames: pressed, still down, released, one more frame up. A release is
// seen in the frame after the button went up (types 1 and 4).
TEST_F(UiInputFixture, PressTypesFireOnPressReleaseOrAfterTheHold)
{
    const int P = 300;
    // A plain part gives its own number as the command, so P serves as command and as held part.
    // Type 3 fires at the press although it stays held, while type 4 fires in the last frame, when
    // the hold is already over.
    const PressTypeCase cases[] = {
        {0, {P, 0, 0, 0}, {0, 0, 0, 0}},
        {1, {0, 0, P, 0}, {0, 0, 0, 0}},
        {2, {P, 0, 0, 0}, {0, 0, 0, 0}},
        {3, {P, 0, 0, 0}, {P, P, P, 0}},
        {4, {0, 0, 0, P}, {P, P, P, 0}},
    };
    const bool left[4] = {true, true, false, false};
    for (const PressTypeCase& c : cases) {
        SCOPED_TRACE(c.PressType);
        ResetUiInputState();
        AddPart(P, 100, 100, 50, 20, c.PressType);
        // Brings the pointer to rest on the part first, so that the four frames below differ in
        // the button alone.
        Hover(110, 105);
        for (int f = 0; f < 4; ++f) {
            EXPECT_EQ(Frame(110, 105, left[f]), c.Commands[f]) << "frame " << f;
            EXPECT_EQ(g_HeldPart, c.Held[f]) << "frame " << f;
        }
    }
}

// One slow frame can hold the move onto a part and the click on it: the
// part under the pointer of that frame takes the click, not the one the
// pointer left.
TEST_F(UiInputFixture, ClickGoesToThePartUnderThePointerOfItsFrame)
{
    const int P = 300, Q = 301;
    for (int type : {0, 1, 4}) {
        SCOPED_TRACE(type);
        ResetUiInputState();
        // P spans 100..149 and Q 400..449 in x. The pointer rests on Q at 410 and jumps to P at
        // 110 in the same frame as the press, so a hover part left over from the frame before
        // would give 301.
        AddPart(P, 100, 100, 50, 20, type);
        AddPart(Q, 400, 100, 50, 20, type);
        Hover(410, 105);
        int fired = 0;
        fired |= Frame(110, 105, true);
        // Type 0 has already fired at the press and skips this loop. Type 4 needs two frames up,
        // which the limit of three covers.
        for (int f = 0; f < 3 && fired == 0; ++f)
            fired = Frame(110, 105, false);
        EXPECT_EQ(fired, P);
    }
}

// An arrow held down fires at the press, 500 ms later and then every 50 ms,
// in whole frames.
TEST_F(UiInputFixture, HeldArrowRepeatsAfter500ThenEvery50Ms)
{
    struct Case {
        int FrameMs;
        int Frames;
        std::vector<int> FiringFrames;
    };
    // At 100 ms the first repeat is frame 5 (500 ms), and from then on each frame is longer than
    // 50 ms and fires. At 20 ms the first repeat is frame 25, then 50 ms rounds up to three
    // frames: 28 and 31. Frame 31 instead of 30 (600 ms) shows that the wait starts anew at each
    // firing and does not follow fixed multiples of 50 ms.
    const Case cases[] = {
        {100, 9, {0, 5, 6, 7, 8}},
        {20, 32, {0, 25, 28, 31}},
        {250, 4, {0, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.FrameMs);
        ResetUiInputState();
        AddPart(468, 10, 10, 16, 16, 2);
        Hover(12, 12);
        std::vector<int> fired;
        // The button stays down throughout, so a firing after frame 0 can come from the repeat
        // alone.
        for (int f = 0; f < c.Frames; ++f)
            if (Frame(12, 12, true, false, 0, c.FrameMs) == 468)
                fired.push_back(f);
        EXPECT_EQ(fired, c.FiringFrames);
    }
}

// A press-type-4 part fires on release only when the pointer moved less than
// 5 pixels on both axes while it was held.
TEST_F(UiInputFixture, HeldPartFiresOnlyWithoutDrag)
{
    struct Case {
        int Dx, Dy;
        bool Fires;
    };
    // The limit holds per axis, not for the distance: (-4, 4) is about 5.7 pixels long and still
    // fires, while exactly 5 on one axis cancels the click.
    const Case cases[] = {{0, 0, true}, {4, 0, true}, {-4, 4, true}, {5, 0, false}, {0, -5, false}, {40, 40, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Dx << "," << c.Dy);
        ResetUiInputState();
        // The part covers 0..399 on both axes, so even the longest drag, to (240, 240), ends on it
        // and the distance alone decides.
        AddPart(2, 0, 0, 400, 400, 4, kUiPartArea);
        Hover(200, 200);
        EXPECT_EQ(Frame(200, 200, true), 0);
        EXPECT_EQ(Frame(200 + c.Dx, 200 + c.Dy, true), 0);
        // DeltaX is measured from the point of the press, with its sign.
        EXPECT_EQ(g_UiDrag.DeltaX, c.Dx);
        // The first frame up gives no command in either case. The second one decides, as in the
        // type 4 row of the press type table.
        EXPECT_EQ(Frame(200 + c.Dx, 200 + c.Dy, false), 0);
        EXPECT_EQ(Frame(200 + c.Dx, 200 + c.Dy, false), c.Fires ? 2 : 0);
        // The hold ends whether or not the part fired.
        EXPECT_EQ(g_HeldPart, 0);
    }
}

// A right click on the map view is command 501 when released within 5
// pixels; a right drag (the camera's) gives nothing.
TEST_F(UiInputFixture, RightClickOnMapViewGives501)
{
    struct Case {
        int Dx, Dy;
        int Command;
    };
    const Case cases[] = {{0, 0, 501}, {4, -4, 501}, {5, 0, 0}, {0, 9, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Dx << "," << c.Dy);
        ResetUiInputState();
        AddPart(1, 0, 0, 1024, 720, 4, kUiPartArea);
        Hover(300, 300);
        EXPECT_EQ(Frame(300, 300, false, true), 0);
        // The part under the right press is remembered apart from g_HeldPart and is back to 0 in
        // the frame of the release.
        EXPECT_EQ(g_UiDrag.RightDragPart, 1);
        EXPECT_EQ(Frame(300 + c.Dx, 300 + c.Dy, false, true), 0);
        // The right button is settled in the first frame up, one frame earlier than a left click
        // on a type 4 part.
        EXPECT_EQ(Frame(300 + c.Dx, 300 + c.Dy, false, false), c.Command);
        EXPECT_EQ(g_UiDrag.RightDragPart, 0);
    }

    // Over a button the right button does nothing.
    ResetUiInputState();
    AddPart(1, 0, 0, 1024, 720, 4, kUiPartArea);
    // Spans 280..319 on both axes and has a higher number than the map view, so it takes the
    // pointer at (300, 300).
    AddPart(300, 280, 280, 40, 40, 0);
    Hover(300, 300);
    Frame(300, 300, false, true);
    EXPECT_EQ(Frame(300, 300, false, false), 0);
}

// Among the parts whose rectangle holds the pointer, HitTestUiParts picks the highest number. At
// (170, 170) six rectangles overlap: 260 is switched off, 270 is drawn only and 620 is out of
// range, which leaves 250 above 200 and 1.
TEST_F(UiInputFixture, HitTestHigherIdsLieOnTopAndSkipWhatCannotBeHit)
{
    AddPart(1, 0, 0, 1024, 720, 4, kUiPartArea);
    AddPart(200, 100, 100, 100, 100, 0);
    AddPart(250, 150, 150, 100, 100, 0);
    AddPart(260, 150, 150, 100, 100, 0);
    g_UiParts[260].HitEnabled = 0;                  // not drawn this frame
    AddPart(270, 150, 150, 100, 100, 0, kUiPartDrawn); // drawn only
    AddPart(620, 0, 0, 1024, 720, 0);               // above the hit range

    struct Case {
        int X, Y;
        int Hover;
    };
    // Inclusive rectangles: (100..199, 100..199) and (150..249, 150..249).
    const Case cases[] = {{120, 120, 200}, {170, 170, 250}, {199, 199, 250}, {249, 249, 250},
                          {250, 250, 1},   {99, 100, 1},    {2000, 5, 0}};
    // One pixel past an edge falls through to the map view: part 250 ends at 150 + 100 - 1 = 249,
    // so (250, 250) gives 1. At x = 2000 there is nothing to hit, the function returns false and
    // the hover part is 0.
    for (const Case& c : cases) {
        g_PointerX = c.X;
        g_PointerY = c.Y;
        EXPECT_EQ(HitTestUiParts(), c.Hover != 0) << c.X << "," << c.Y;
        EXPECT_EQ(g_UiHoverPart, c.Hover) << c.X << "," << c.Y;
        // The parts stay registered from case to case, so a Hovered flag set for the previous
        // point must be cleared by the next hit test.
        for (int part : {200, 250, 260, 270})
            EXPECT_EQ(g_UiParts[part].Hovered, part == c.Hover ? 1 : 0) << part;
    }
}

// Part 71 turns with the satellite map: its square of 256 pixels is tested
// in the map's own axes.
TEST_F(UiInputFixture, SatelliteMapIsHitInItsRotatedSquare)
{
    // The registered rectangle is a single pixel at the origin, so a hit near (300, 300) can come
    // from the pose alone.
    AddPart(71, 0, 0, 1, 1, 3);
    g_SatelliteMapPose = {300.0f, 300.0f, static_cast<float>(M_PI / 4)};
    struct Case {
        int X, Y;
        bool Hit;
    };
    // The square reaches 128 pixels from its centre along its own axes. Turned by 45 degrees,
    // (470, 300) lies 170 / 1.414 = 120 along both axes and hits. (428, 428) lies 181 along one
    // axis and (300, 490) lies 134 along both, so they miss.
    const Case cases[] = {
        {300, 300, true},
        {470, 300, true},   // outside the unturned square, inside the turned one
        {428, 428, false},  // a corner of the unturned square, outside the turned one
        {300, 490, false},
    };
    for (const Case& c : cases) {
        g_PointerX = c.X;
        g_PointerY = c.Y;
        HitTestUiParts();
        EXPECT_EQ(g_UiHoverPart, c.Hit ? 71 : 0) << c.X << "," << c.Y;
    }
}

// The twelve menu-bar hit areas 21..32 stand for the buttons 33..44.
TEST_F(UiInputFixture, MenuBarHitAreasMapToTheButtonsTwelveHigher)
{
    for (int part = 21; part <= 32; ++part)
        AddPart(part, (part - 21) * 40, 0, 40, 30, 0);
    // The zoom flag belongs to the button, not to the hit area 25 that lends it the rectangle.
    g_UiParts[37].HoverZoom = 1;
    // x = 170 falls in the fifth area, 21 + 4 = 25, which stands for button 25 + 12 = 37. Area 25
    // itself is not marked as hovered.
    g_PointerX = 4 * 40 + 10;
    g_PointerY = 10;
    EXPECT_TRUE(HitTestUiParts());
    EXPECT_EQ(g_UiHoverPart, 37);
    EXPECT_EQ(g_UiParts[37].Hovered, 1);
    EXPECT_EQ(g_UiParts[37].HoverZoomState, 1);
    EXPECT_EQ(g_UiParts[25].Hovered, 0);

    // Off the button the zoom state falls back.
    g_PointerY = 500;
    HitTestUiParts();
    EXPECT_EQ(g_UiParts[37].HoverZoomState, 0);
    EXPECT_EQ(g_UiParts[37].Hovered, 0);
}

namespace {

// One set of key states and the command it must give. In the table a timer of 1 is a fresh press,
// 360 counts as a repeat for the keys that repeat, and 200 lies between two repeats and gives
// nothing.
struct KeyCase {
    const char* Name;
    std::vector<std::pair<int, uint32_t>> Timers; // key, hold timer
    std::vector<int> Held;                        // keys with the down bit
    int ModalWindow;                              // 0: none
    int Command;
};

} // namespace

// A frame yields one command, so with several keys down the last matching row of the key table
// wins. The order inside Timers has no influence, because the timers are written to the array
// before the frame runs.
TEST_F(UiInputFixture, KeyRowsLaterRowsWinAndModalWindowsBlockSome)
{
    // Several commands are the key code plus 0x1000: page up 0x21 gives 0x1021 and M 0x4D gives
    // 0x104D. Others have numbers of their own, such as 466 for tab or 504 for comma.
    const KeyCase cases[] = {
        {"page up pressed", {{0x21, 1}}, {}, 0, 0x1021},
        {"page down repeating", {{0x22, 360}}, {}, 0, 0x1022},
        {"up held between repeats", {{0x26, 200}}, {}, 0, 0},
        {"later row wins", {{0x21, 1}, {0x28, 1}}, {}, 0, 0x1028},
        {"right over left", {{0x25, 1}, {0x27, 360}}, {}, 0, 0x1027},
        {"comma held", {}, {0xBC}, 0, 504},
        {"period over comma", {}, {0xBC, 0xBE}, 0, 505},
        {"M pressed", {{0x4D, 1}}, {}, 0, 0x104D},
        {"M repeating is not pressed", {{0x4D, 360}}, {}, 0, 0},
        {"M then pad *", {{0x4D, 1}, {0x6A, 1}}, {}, 0, 6},
        {"tab", {{0x09, 1}}, {}, 0, 466},
        {"tab under a modal window", {{0x09, 1}}, {}, 10, 0},
        {"pad + repeating", {{0x6B, 360}}, {}, 0, 94},
        {"pad - and pad +", {{0x6D, 1}, {0x6B, 1}}, {}, 0, 94},
        {"N under the file page", {{0x4E, 1}}, {}, 38, 0},
        {"arrows ignore modal windows", {{0x26, 1}}, {}, 38, 0x1026},
        {"pad . and 5", {{0x35, 1}, {0x6E, 1}}, {}, 0, 102},
        {"0 and pad 0", {{0x30, 1}}, {}, 0, 84},
        {"pad / blocked by confirmation", {{0x6F, 1}}, {}, 48, 0},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ResetUiInputState();
        std::memset(m_Keys, 0, sizeof m_Keys);
        std::memset(m_Timers, 0, sizeof m_Timers);
        // A key with a timer gets the down bit as well, as a key really held would. The comma and
        // period cases set the bit without a timer and must still give their command.
        for (auto [key, timer] : c.Timers) {
            m_Timers[key] = timer;
            m_Keys[key] = 0x80;
        }
        for (int key : c.Held)
            m_Keys[key] = 0x80;
        // Starts at 2 so that the menu bar, window 1, keeps its state. A ModalWindow of 0 matches
        // none of these and closes them all.
        for (int w = 2; w < kGameWindowCount; ++w)
            Open(w, w == c.ModalWindow);
        // The pointer is far outside the screen, which leaves the keys as the source of the
        // command.
        EXPECT_EQ(Frame(5000, 5000, false), c.Command);
    }
}

// The confirmation window that shows question 12/0 is not modal.
TEST_F(UiInputFixture, ConfirmationQuestion12IsNotModal)
{
    Open(kConfirmWindow);
    // Tab serves as the probe because a modal window blocks it. The timer stays at 1 for both
    // frames, so the change of variant alone turns 466 into 0.
    m_Timers[0x09] = 1;
    g_ConfirmRequest.kind = 12;
    EXPECT_EQ(Frame(5000, 5000, false), 466);
    g_ConfirmRequest.variant = 1;
    EXPECT_EQ(Frame(5000, 5000, false), 0);
}

// Filters apply to pointer commands; keys pass them untouched.
TEST_F(UiInputFixture, FiltersTurnPointerCommandsIntoMapClicksOrNothing)
{
    CAreaSelector selector;
    struct Case {
        const char* Name;
        int Window;       // opened besides the menu bar
        bool MenuBarOpen;
        bool MessagePause;
        bool SecondCorner;
        int Part;
        int Command;
    };
    // Command 1 is the number of the map view, so a filtered press acts as a map click. The quit
    // window drops foreign presses to 0 instead and lets its own part 510 through. While the
    // second corner is awaited, tool part 232 keeps its command and part 300 becomes a map click.
    const Case cases[] = {
        {"plain click", 0, true, false, false, 300, 300},
        {"quit window keeps its buttons", kQuitConfirmationWindow, true, false, false, 510, 510},
        {"quit window drops others", kQuitConfirmationWindow, true, false, false, 300, 0},
        {"benchmark run", kRunWindow, true, false, false, 300, 1},
        {"event window", kNoFundsWindow, true, false, false, 300, 1},
        {"message pause", 0, true, true, false, 300, 1},
        {"second corner keeps the tool part", 0, true, false, true, 232, 232},
        {"second corner", 0, true, false, true, 300, 1},
        {"menu bar closed", 0, false, false, false, 300, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ResetUiInputState();
        // The cases put different parts on the same spot. Without the clearing, part 510 of the
        // second row would still lie above part 300 in the rows after it.
        std::memset(g_UiParts, 0, sizeof g_UiParts);
        for (int w = 0; w < kGameWindowCount; ++w)
            Open(w, w == c.Window || (w == kMenuBarWindow && c.MenuBarOpen));
        g_TimeSpeed.PauseFlags[kPauseFlagMessage] = c.MessagePause ? 1 : 0;
        selector.Stage = c.SecondCorner ? 1 : 0;
        g_pAreaSelector = &selector;
        AddPart(c.Part, 100, 100, 20, 20, 0);
        Hover(105, 105);
        EXPECT_EQ(Frame(105, 105, true), c.Command);
        // A press turned into a map click also marks the pointer as busy. A dropped press does
        // not.
        EXPECT_EQ(g_PointerBusy, c.Command != 0 ? 1 : 0);
    }
    // The selector is a local of this test, so the global pointer must be cleared before it goes
    // out of scope.
    g_pAreaSelector = nullptr;

    // A key during the benchmark run or under the quit window stays a key.
    for (int w : {kRunWindow, kQuitConfirmationWindow}) {
        ResetUiInputState();
        for (int i = 0; i < kGameWindowCount; ++i)
            Open(i, i == w || i == 1);
        m_Timers[0x4D] = 1;
        // A pointer command would become 1 under the run window and 0 under the quit window, but
        // the key arrives unchanged.
        EXPECT_EQ(Frame(5000, 5000, false), 0x104D) << w;
        m_Timers[0x4D] = 0;
    }
}

TEST_F(UiInputFixture, WheelScrollsWhatIsUnderThePointer)
{
    struct Case {
        int Hover;
        int Up, Down;
    };
    // The part under the pointer chooses the pair of arrows the wheel stands for: 468/469, 108/109
    // or 94/95. Part 300 and an empty hover give no command.
    const Case cases[] = {{170, 468, 469}, {205, 468, 469}, {480, 468, 469}, {138, 468, 469}, {115, 108, 109},
                          {107, 108, 109}, {90, 94, 95},    {232, 94, 95},   {300, 0, 0},     {0, 0, 0}};
    for (const Case& c : cases) {
        g_UiHoverPart = c.Hover;
        g_WheelCode = kUiWheelUp;
        EXPECT_EQ(WheelToPart(), c.Up) << c.Hover;
        g_WheelCode = kUiWheelDown;
        EXPECT_EQ(WheelToPart(), c.Down) << c.Hover;
    }
    g_WheelCode = 0;
    g_UiHoverPart = 170;
    EXPECT_EQ(WheelToPart(), 0);

    // Through the whole mapping: a wheel step over a list is its arrow.
    ResetUiInputState();
    AddPart(170, 100, 100, 200, 20, 0);
    Hover(150, 110);
    // -120 is one wheel notch downwards, hence the down arrow 469 and not 468.
    EXPECT_EQ(Frame(150, 110, false, false, -120), 469);
    EXPECT_TRUE(HasUiInput());
}

TEST_F(UiInputFixture, ModalRulesEnableParts)
{
    struct Case {
        const char* Name;
        std::vector<int> OpenWindows;
        int Part, Window;
        bool Enabled;
    };
    // The quit window 64 outranks the confirmation 48, so part 461 is disabled when both are open.
    // Window 10 blocks by window and, in the menu bar, by part: windows 5 and 7 differ, and so do
    // parts 8 and 12.
    const Case cases[] = {
        {"nothing open", {}, 300, 5, true},
        {"quit window's own parts", {64}, 510, 64, true},
        {"others under the quit window", {64}, 300, 5, false},
        {"confirmation under the quit window", {48, 64}, 461, 48, false},
        {"confirmation's parts", {48}, 461, 48, true},
        {"others under the confirmation", {48}, 300, 20, false},
        {"file list under the confirmation", {48, 40}, 170, 40, true},
        {"blocked tool window", {10}, 300, 5, false},
        {"unblocked window", {10}, 300, 7, true},
        {"menu bar 8 under the file menu", {10}, 8, 1, false},
        {"menu bar 12 under the file menu", {10}, 12, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts with the menu bar alone open, which is what the row "nothing open"
        // means.
        for (int w = 0; w < kGameWindowCount; ++w)
            Open(w, w == kMenuBarWindow);
        for (int w : c.OpenWindows)
            Open(w);
        EXPECT_EQ(IsPartEnabled(c.Part, c.Window), c.Enabled);
    }

    // Registration: dimmed parts get no rectangle, the draw offset moves it.
    for (int w = 0; w < kGameWindowCount; ++w)
        Open(w, w == kMenuBarWindow);
    g_UiParts[300].Kind = kUiPartDrawn;
    // The arguments run left, part, window, top, width, height; part and window stand between the
    // two coordinates.
    RegisterPartRect(10, 300, 5, 20, 30, 40);
    EXPECT_EQ(g_UiParts[300].HitEnabled, 0);
    EXPECT_EQ(g_UiParts[300].HitRight, 0);
    g_UiParts[300].Kind = kUiPartClickable;
    g_UiDrawOffsetY = -100;
    RegisterPartRect(10, 300, 5, 20, 30, 40);
    // Edges are inclusive: right is 10 + 30 - 1 = 39, top 20 - 100 = -80 and bottom -80 + 40 - 1 =
    // -41.
    EXPECT_EQ(g_UiParts[300].HitEnabled, 1);
    EXPECT_EQ(g_UiParts[300].HitLeft, 10);
    EXPECT_EQ(g_UiParts[300].HitTop, -80);
    EXPECT_EQ(g_UiParts[300].HitRight, 39);
    EXPECT_EQ(g_UiParts[300].HitBottom, -41);
    RegisterPartRect(0, 700, 5, 0, 1, 1); // out of range: ignored
}

namespace {

// Scroll state before the command and the state wanted after it. Changed is the return value and
// reports the selection alone: a list that scrolls under an unchanged selection returns false.
struct ScrollCase {
    const char* Name;
    int Bar;
    int Command;
    int Sel, First, Count, Visible, Keep;
    int WantSel, WantFirst;
    bool Changed;
};

} // namespace

TEST_F(UiInputFixture, ScrollBarMovesFirstRowAndSelection)
{
    // The first row is limited to Count - Visible, 20 - 5 = 15, so a stored 30 is pulled back even
    // by an unrelated command. Page keys move the selection and the view follows: 4 becomes 5, and
    // the view 0..4 shifts to 1..5. Arrows move the view, and with Keep set the selection is
    // pulled into it: view 4..8 turns 3 into 4.
    const ScrollCase cases[] = {
        {"page down moves one row", 170, kUiCmdPageDown, 4, 0, 20, 5, 1, 5, 1, true},
        {"page down inside the view", 170, kUiCmdPageDown, 1, 0, 20, 5, 1, 2, 0, true},
        {"page up at the top", 170, kUiCmdPageUp, 0, 0, 20, 5, 1, 0, 0, false},
        {"page up above the view", 170, kUiCmdPageUp, 10, 10, 20, 5, 1, 9, 9, true},
        {"page down at the end", 170, kUiCmdPageDown, 19, 15, 20, 5, 1, 19, 15, false},
        {"down arrow keeps selection visible", 170, 469, 3, 3, 20, 5, 1, 4, 4, true},
        {"down arrow without keep", 170, 469, 3, 3, 20, 5, 0, 3, 4, false},
        {"up arrow at the top", 170, 468, 2, 0, 20, 5, 1, 2, 0, false},
        {"arrows of bar 107", 107, 109, 0, 0, 20, 5, 1, 1, 1, true},
        {"list arrows do not move bar 107", 107, 469, 0, 0, 20, 5, 1, 0, 0, false},
        {"page keys do not move bar 107", 107, kUiCmdPageDown, 0, 0, 20, 5, 1, 0, 0, false},
        {"other command", 170, 300, 7, 30, 20, 5, 1, 7, 15, false},
        {"short list", 170, 469, 1, 0, 3, 5, 1, 1, 0, false},
        {"selection past the end", 170, kUiCmdPageDown, 40, 0, 20, 5, 1, 19, 15, true},
        {"empty list", 170, kUiCmdPageDown, 0, 3, 0, 5, 1, 0, 0, false},
        {"empty list, arrow", 170, 469, 0, 0, 0, 5, 1, 0, 0, false},
    };
    for (const ScrollCase& c : cases) {
        SCOPED_TRACE(c.Name);
        AddPart(c.Bar, 500, 100, 17, 200, 3);
        g_UiCommand = c.Command;
        // With no part held the thumb drag stays out of these cases and the command alone acts.
        g_HeldPart = 0;
        int sel = c.Sel;
        int first = c.First;
        EXPECT_EQ(ComputeScrollBar(c.Bar, &sel, &first, c.Count, c.Visible, c.Keep), c.Changed);
        EXPECT_EQ(sel, c.WantSel);
        EXPECT_EQ(first, c.WantFirst);
    }
}

// Dragging the thumb: a press below the thumb jumps a page, then the drag
// moves count / height rows per pixel from that base.
TEST_F(UiInputFixture, ScrollBarThumbDrag)
{
    AddPart(170, 500, 100, 17, 200, 3); // track 100..299, 20 rows of 10 px
    int sel = 0;
    int first = 0;
    // Thumb spans 100..149 for 5 of 20 rows; a press at 250 lies below it.
    g_HeldPart = 170;
    // A held part that differs from the previous one marks the frame of the press, the moment when
    // the page jump happens and the base is taken.
    g_PrevHeldPart = 0;
    g_PointerY = 250;
    g_UiDrag.DeltaY = 0;
    // The jump is one view of 5 rows, so the first row goes from 0 to 5. Keep then pulls the
    // selection from 0 to 5, the new top row.
    ComputeScrollBar(170, &sel, &first, 20, 5, 1);
    EXPECT_EQ(first, 5);
    EXPECT_EQ(sel, 5);
    // Later frames keep the base: 30 pixels are 3 rows.
    g_PrevHeldPart = 170;
    g_UiDrag.DeltaY = 30;
    ComputeScrollBar(170, &sel, &first, 20, 5, 1);
    EXPECT_EQ(first, 8);
    // 1000 pixels are 100 rows, far past the end, so the result stops at 20 - 5 = 15. The opposite
    // drag stops at 0.
    g_UiDrag.DeltaY = 1000;
    ComputeScrollBar(170, &sel, &first, 20, 5, 1);
    EXPECT_EQ(first, 15);
    g_UiDrag.DeltaY = -1000;
    ComputeScrollBar(170, &sel, &first, 20, 5, 0);
    EXPECT_EQ(first, 0);
}

TEST_F(UiInputFixture, SoundQueueKeepsItsPriorities)
{
    struct Case {
        int Pending, Sound, Window, Want;
    };
    // The priority does not follow the numbers: 30 replaces 31 but 31 does not replace 30, and 22
    // replaces 30 while 29 leaves 22 in place. -1 is the empty queue, and windows 55 and 62 leave
    // it empty.
    const Case cases[] = {
        {-1, 29, 5, 29}, {22, 29, 5, 22}, {31, 28, 5, 31}, {27, 29, 5, 29}, {24, 30, 5, 24}, {31, 30, 5, 30},
        {30, 31, 5, 30}, {26, 31, 5, 31}, {30, 22, 5, 22}, {25, 40, 5, 40}, {-1, 29, 55, -1}, {-1, 29, 62, -1},
        {-1, 29, 1, -1}, // menu bar on the title screen
    };
    for (const Case& c : cases) {
        g_PendingUiSound = c.Pending;
        QueueUiSound(c.Window, c.Sound);
        EXPECT_EQ(g_PendingUiSound, c.Want) << c.Pending << " " << c.Sound << " " << c.Window;
    }
    g_PendingUiSound = -1;
    Open(kRunWindow);
    QueueUiSound(kTrainTrackingWindow, 29);
    EXPECT_EQ(g_PendingUiSound, -1);
    Open(kRunWindow, false);

    // A click queues the part's sound; taking it empties the queue.
    g_UiParts[300].ClickSound = 2;
    AddPart(300, 0, 0, 10, 10, 0);
    Hover(5, 5);
    // A waiting 23 outranks the click sound, so the first press leaves the queue as it is.
    g_PendingUiSound = 23;
    Frame(5, 5, true);
    EXPECT_EQ(g_PendingUiSound, 23);
    g_PendingUiSound = -1;
    // The button must go up in between, or the next frame would continue the old press instead of
    // starting a new one.
    Frame(5, 5, false);
    Frame(5, 5, true);
    // A ClickSound of 2 enters the queue as sound 29.
    EXPECT_EQ(g_PendingUiSound, 29);
    PlayPendingUiSound();
    EXPECT_EQ(g_PendingUiSound, -1);
}

TEST_F(UiInputFixture, CameraSeesThePointerOnlyOverTheMap)
{
    AddPart(1, 0, 0, 1024, 720, 4, kUiPartArea);
    AddPart(300, 100, 100, 50, 50, 0);
    Hover(500, 500);
    EXPECT_EQ(g_UiHoverPart, 1);
    EXPECT_FALSE(IsCameraInputBlocked());
    EXPECT_TRUE(IsPointerOverMapView());

    Hover(110, 110);
    EXPECT_TRUE(IsCameraInputBlocked());
    EXPECT_FALSE(IsPointerOverMapView());

    Hover(500, 500);
    // The pointer is over the map again, so the window state alone blocks the camera here. No
    // frame runs after Open, which means the answer follows the windows as they are at the call.
    Open(kConfirmWindow);
    EXPECT_TRUE(IsCameraInputBlocked());
    Open(kConfirmWindow, false);
    Open(kMenuBarWindow, false);
    EXPECT_TRUE(IsCameraInputBlocked());
}
