/*
 * Turns the frame's keys and pointer into one command number, g_UiCommand, and answers what the
 * pointer is over. FillUiInputFrame takes the snapshot and must run before MapInputToPart, which
 * tries the key table first and then the hit test, button state, wheel and filter, in that order.
 * The hit test works on the rectangles last registered in g_UiParts. Scroll bars and the camera
 * queries read the resulting globals afterwards. Sounds wait in g_PendingUiSound, where a higher
 * ranking one can displace another, until PlayPendingUiSound takes it.
 */
#include "ui/UiInput.h"

#include "Common/SoundManager.h"
#include "core/GameClockState.h"
#include "core/GameOptions.h"
#include "core/InputState.h"
#include "core/WorldPointers.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/UiCommands.h"
#include "ui/UiFocus.h"
#include "ui/UiFrame.h"
#include "ui/UiPart.h"
#include "world/AreaSelector.h"
#include "world/StructMap.h"
#include "core/GameWindowIds.h"
#include "ui/windows/game/SatelliteMap.h"

#include <cmath>
#include <cstdlib>

// Part numbers and key commands share this one number space; 0 means no command.
int g_UiCommand = 0;
int g_UiHoverPart = 0;
int g_PointerX = 0;
int g_PointerY = 0;
int g_WheelCode = 0;
// 0 without the space key, 1 with it, 2 with it and the right button.
int g_PointerMode = 0;
// The part of press type 3 or 4 that the left button went down on, or 0. While it is set,
// MapInputToPart skips the hit test, so a drag may leave the part's rectangle without losing it.
int g_HeldPart = 0;
// The held part as it stood before UpdatePointerState ran. A difference from g_HeldPart marks the
// first frame of a hold, which ComputeScrollBar relies on.
int g_PrevHeldPart = 0;
int g_PointerBusy = 0;
int g_PendingUiSound = -1;
UiDragState g_UiDrag;
UiInputFrame g_UiInputFrame;
UiSatelliteMapPose g_SatelliteMapPose;

namespace {

// Both axes must stay below this for a press to count as a click: 4 pixels is still a click, 5 is
// a drag.
constexpr int kUiInputDragLimit = 5;
constexpr int kUiInputFirstRepeatMs = 500;
constexpr int kUiInputRepeatMs = 50;
constexpr uint8_t kUiInputKeyDown = 0x80;
constexpr int kUiInputSpaceKey = 0x20;

// The scroll bar's base row while its thumb is dragged.
int s_ScrollDragBase = 0;

// Part 0 passes, although the hover and held parts use 0 for none.
bool UiInputPartOk(int part) { return part >= 0 && part < kUiPartCount; }

bool UiInputWindowOpen(int id) { return IsGameWindowOpen(id) != 0; }


uint32_t UiInputTimer(int vk)
{
    return g_UiInputFrame.HoldTimer ? g_UiInputFrame.HoldTimer[vk & 0xFF] : 0;
}

bool UiInputKeyPressed(int vk) { return UiInputTimer(vk) == kInputKeyPressed; }

bool UiInputKeyRepeating(int vk)
{
    const uint32_t t = UiInputTimer(vk);
    return t == kInputKeyPressed || t == kInputKeyRepeat;
}

bool UiInputKeyHeld(int vk)
{
    return g_UiInputFrame.KeyState && (g_UiInputFrame.KeyState[vk & 0xFF] & kUiInputKeyDown) != 0;
}

// The confirmation window or one of the file and settings windows is open:
// the game's own key bindings stand back.
bool UiInputModalOpen()
{
    // Request kind 12 with variant 0 does not count as modal by itself, so the game's key bindings
    // keep working beside it.
    const bool confirm =
        UiInputWindowOpen(kConfirmWindow) && !(g_ConfirmRequest.kind == 12 && g_ConfirmRequest.variant == 0);
    return confirm || UiInputWindowOpen(kFileMenuWindow) || UiInputWindowOpen(kPointSettingsWindow) ||
           UiInputWindowOpen(kStationSettingsWindow) || IsAnyGameWindowOpen(kFileNewMapPage, kFileRegisterPage) ||
           UiInputWindowOpen(kRankingEntryWindow);
}

// The area selection waits for its second corner, or the rail tool has a
// laying step pending: only the map click and the tool's cancel part act.
bool UiInputPlacementPending()
{
    if (g_pAreaSelector && g_pAreaSelector->Stage == 1)
        return true;
    // A segment is pending while it is being dragged with pieces planned; a
    // laid segment leaves its entries in the chain, and the next press
    // (which may fall on any window) must not be taken for the map.
    return g_pStructMap && g_pStructMap->RailTool.State == 1 && g_pStructMap->RailTool.EntryCount > 0;
}

enum class UiKeyTest { Pressed, Repeating, Held };

struct UiKeyRow {
    int Vk;
    UiKeyTest Test;
    bool NeedsNoModal;
    int Command;
};

// Tested in order; the last row that matches gives the command.
constexpr UiKeyRow kUiKeyRows[] = {
    {0x21, UiKeyTest::Repeating, false, kUiCmdPageUp},
    {0x22, UiKeyTest::Repeating, false, kUiCmdPageDown},
    {0x26, UiKeyTest::Repeating, false, kUiCmdUp},
    {0x28, UiKeyTest::Repeating, false, kUiCmdDown},
    {0x25, UiKeyTest::Repeating, false, kUiCmdLeft},
    {0x27, UiKeyTest::Repeating, false, kUiCmdRight},
    {0xBC, UiKeyTest::Held, false, kUiCmdCommaHeld},
    {0xBE, UiKeyTest::Held, false, kUiCmdPeriodHeld},
    {0x4D, UiKeyTest::Pressed, false, kUiCmdSoundKey},
    {0x2A, UiKeyTest::Pressed, false, 6},
    {0x6A, UiKeyTest::Pressed, false, 6},
    {0x6F, UiKeyTest::Pressed, true, 465},
    {0x09, UiKeyTest::Pressed, true, 466},
    {0x48, UiKeyTest::Pressed, true, 91},
    {0x6D, UiKeyTest::Repeating, true, 95},
    {0x6B, UiKeyTest::Repeating, true, 94},
    {0x30, UiKeyTest::Pressed, true, 84},
    {0x60, UiKeyTest::Pressed, true, 84},
    {0x35, UiKeyTest::Pressed, true, 83},
    {0x65, UiKeyTest::Pressed, true, 83},
    {0x4E, UiKeyTest::Pressed, true, 83},
    {0x6E, UiKeyTest::Pressed, true, 102},
};

int UiInputKeyCommand()
{
    const bool modal = UiInputModalOpen();
    int command = 0;
    // Later matches overwrite earlier ones: Up and Left together give kUiCmdLeft. A row barred by
    // a modal window leaves the earlier match in place.
    for (const UiKeyRow& row : kUiKeyRows) {
        bool hit = false;
        switch (row.Test) {
        case UiKeyTest::Pressed:
            hit = UiInputKeyPressed(row.Vk);
            break;
        case UiKeyTest::Repeating:
            hit = UiInputKeyRepeating(row.Vk);
            break;
        case UiKeyTest::Held:
            hit = UiInputKeyHeld(row.Vk);
            break;
        }
        if (hit && !(row.NeedsNoModal && modal))
            command = row.Command;
    }
    return command;
}

// Lets a command through or replaces it according to what is open, the strictest case first. A
// refused command becomes 1 rather than 0 in most cases, so with the left button down
// MapInputToPart still marks the pointer busy. The quit confirmation turns everything but 510 and
// 511 into 0.
int UiInputFilter(int command)
{
    if (UiInputWindowOpen(kQuitConfirmationWindow))
        return (command == 510 || command == 511) ? command : 0;
    if (command == 0)
        return 0;
    if (g_TimeSpeed.PauseFlags[kPauseFlagMessage] == 1 || IsAnyGameWindowOpen(kNoFundsWindow, kRunWindow))
        return 1;
    if (UiInputPlacementPending())
        return (command == 501 || command == 232) ? command : 1;
    if (!UiInputWindowOpen(kMenuBarWindow))
        return 1;
    return command;
}

void UiInputClickSound(int command)
{
    if (command <= 0 || command >= kUiPartCount)
        return;
    if (UiInputWindowOpen(kGameStartWindow) || UiInputWindowOpen(kRunWindow))
        return;
    // A click yields to a higher ranking sound already waiting: with 30 pending, click sound type
    // 2 leaves it alone, while type 3 replaces a pending 29 with 30. Type 1 replaces whatever
    // waits.
    const int pending = g_PendingUiSound;
    switch (g_UiParts[command].ClickSound) {
    case 1:
        g_PendingUiSound = 32;
        break;
    case 2:
        if (!((pending >= 22 && pending <= 25) || pending == 30 || pending == 31))
            g_PendingUiSound = 29;
        break;
    case 3:
        if (!(pending >= 22 && pending <= 25))
            g_PendingUiSound = 30;
        break;
    default:
        break;
    }
}

// The -1 for a part outside the table matches none of the press types handled in
// UpdatePointerState.
int UiInputPressType(int part) { return UiInputPartOk(part) ? g_UiParts[part].PressType : -1; }

// Both edges belong to the rectangle. One registered with width 0 has its right edge one pixel
// left of its left edge and is never hit.
bool UiInputInside(const UiPart& p, int x, int y)
{
    return p.HitLeft <= x && x <= p.HitRight && p.HitTop <= y && y <= p.HitBottom;
}

// Rotates the pointer's offset from the map centre into the map's own 256 by 256 square, whose
// centre is 128, 128. At angle 0, a pointer 100 pixels right of the centre gives uf 228 and hits;
// 128 pixels right gives 256 and misses.
bool UiInputSatelliteHit()
{
    const double a = g_SatelliteMapPose.Angle;
    const double dx = g_PointerX - g_SatelliteMapPose.CenterX;
    const double dy = g_PointerY - g_SatelliteMapPose.CenterY;
    const double uf = std::cos(a) * dx - std::sin(a) * dy + 128.0;
    const double vf = std::sin(a) * dx + std::cos(a) * dy + 128.0;
    // Tested before the conversion to int, which is undefined for values int cannot hold; written
    // as a negation so that NaN is rejected too.
    if (!(uf > -1.0 && uf < 256.0 && vf > -1.0 && vf < 256.0))
        return false;
    const int u = static_cast<int>(uf);
    const int v = static_cast<int>(vf);
    return u >= 0 && u <= 255 && v >= 0 && v <= 255;
}

int UiInputClamp(int value, int lo, int hi) { return value < lo ? lo : (value > hi ? hi : value); }

} // namespace

void FillUiInputFrame()
{
    // Starts from defaults, so without an input state no stale button or key survives from the
    // previous frame. KeyState and HoldTimer are carried over as pointers, not as copied tables.
    UiInputFrame frame;
    frame.FrameMs = g_FrameDeltaMs;
    if (g_pInputState) {
        const CInputState& in = *g_pInputState;
        frame.PointerX = in.CursorX;
        frame.PointerY = in.CursorY;
        frame.Left = (in.FrameButtons & kInputLeft) != 0;
        frame.Right = (in.FrameButtons & kInputRight) != 0;
        frame.Wheel = in.Wheel;
        frame.KeyState = in.KeyState;
        frame.HoldTimer = in.HoldTimer;
    }
    g_UiInputFrame = frame;
}

// Produces the frame's command and tells whether the interface is using the left button. A key
// command takes the whole frame: the pointer steps and the filter are skipped, and the pointer
// globals keep their earlier values. The same happens while the IME has focus.
bool MapInputToPart()
{
    g_UiCommand = UiInputKeyCommand();
    if (!HasImeFocus() && g_UiCommand == 0) {
        // The parts are hit-tested where the pointer is this frame: with a
        // slow frame the pointer may have moved and clicked since the last.
        g_PointerX = g_UiInputFrame.PointerX;
        g_PointerY = g_UiInputFrame.PointerY;
        if (g_HeldPart == 0)
            HitTestUiParts();
        UpdatePointerState();
        // A wheel turn replaces the command the buttons gave, even with 0 when the hovered part
        // does not scroll.
        if (g_WheelCode == kUiWheelUp || g_WheelCode == kUiWheelDown)
            g_UiCommand = WheelToPart();
        g_UiCommand = UiInputFilter(g_UiCommand);
        // Once set, the busy flag holds until the left button is up, so a press begun on the
        // interface does not turn into a map action halfway.
        if (!g_UiInputFrame.Left)
            g_PointerBusy = 0;
        else if (g_UiCommand != 0 || g_WheelCode != 0 || g_PointerMode != 0)
            g_PointerBusy = 1;
    }
    UiInputClickSound(g_UiCommand);
    return g_PointerBusy != 0;
}

// Stores a part's rectangle in screen coordinates with inclusive edges: x 10 and width 30 at
// offset 0 give 10 to 39. Whether the part reacts is decided here, at registration, so a window
// opened later takes effect when the part is registered again.
void RegisterPartRect(int x, int part, int windowId, int y, int width, int height)
{
    if (!UiInputPartOk(part))
        return;
    UiPart& p = g_UiParts[part];
    if (p.Kind != kUiPartClickable && p.Kind != kUiPartArea)
        return;
    p.HitLeft = x + g_UiDrawOffsetX;
    p.HitTop = y + g_UiDrawOffsetY;
    p.HitRight = p.HitLeft + width - 1;
    p.HitBottom = p.HitTop + height - 1;
    p.HitEnabled = IsPartEnabled(part, windowId) ? 1 : 0;
}

// Skips the kind test and IsPartEnabled. HitTestUiParts still ignores kinds other than clickable
// and area, but the rectangle can be read, as ComputeScrollBar does for its track.
void RegisterPartRectAlways(int part, int x, int y, int width, int height)
{
    if (!UiInputPartOk(part))
        return;
    UiPart& p = g_UiParts[part];
    p.HitLeft = x + g_UiDrawOffsetX;
    p.HitTop = y + g_UiDrawOffsetY;
    p.HitRight = p.HitLeft + width - 1;
    p.HitBottom = p.HitTop + height - 1;
    p.HitEnabled = 1;
}

bool IsWindowBlocked(int windowId)
{
    switch (windowId) {
    case kSatelliteWindow:
    case kHeightCutWindow:
    case kTrainTrackingWindow:
    case kCalendarWindow:
    case kTargetWindow:
        return UiInputModalOpen();
    default:
        return false;
    }
}

// Decides whether a part of the given window may react. The order matters: the quit confirmation's
// own parts come first and work even during a pending placement, which in turn outranks the
// confirmation window, and that outranks the ordinary windows.
bool IsPartEnabled(int part, int windowId)
{
    if (windowId == kQuitConfirmationWindow)
        return true;
    if (UiInputPlacementPending())
        return part == 232;
    if (windowId == kConfirmWindow)
        return !UiInputWindowOpen(kQuitConfirmationWindow);
    if (UiInputWindowOpen(kQuitConfirmationWindow))
        return false;
    if (UiInputWindowOpen(kConfirmWindow)) {
        // These list parts stay usable under the confirmation window while the save or register
        // page is open.
        const bool listPart = (part >= 168 && part <= 177) || (part >= 467 && part <= 469);
        return listPart && (UiInputWindowOpen(kFileSavePage) || UiInputWindowOpen(kFileRegisterPage));
    }
    if (IsWindowBlocked(windowId))
        return false;
    if (windowId == kMenuBarWindow && (part == 8 || part == 9) && UiInputWindowOpen(kFileMenuWindow))
        return false;
    return true;
}

bool HitTestUiParts()
{
    g_UiHoverPart = 0;
    g_UiParts[kMapViewPart].HitEnabled = 1;
    // Runs from the highest id down and stops at the first hit, so where rectangles overlap the
    // higher part wins.
    for (int part = kUiLastHitPart; part >= 1; --part) {
        UiPart& p = g_UiParts[part];
        if ((p.Kind != kUiPartClickable && p.Kind != kUiPartArea) || p.HitEnabled != 1)
            continue;
        const bool hit = part == kSatelliteMapPart ? UiInputSatelliteHit() : UiInputInside(p, g_PointerX, g_PointerY);
        if (!hit)
            continue;
        p.Hovered = 1;
        g_UiHoverPart = part;
        // The menu bar's twelve hit areas stand for the buttons twelve
        // higher (the rotated satellite map keeps its own id).
        if (part != kSatelliteMapPart && part >= 21 && part <= 32) {
            // A pointer over area 21 reports part 33. The loop below then clears Hovered on 21,
            // because it is no longer the hover part.
            g_UiHoverPart = part + 12;
            g_UiParts[g_UiHoverPart].Hovered = 1;
        }
        break;
    }
    for (int part = 1; part <= kUiLastHitPart; ++part) {
        UiPart& p = g_UiParts[part];
        if (part == g_UiHoverPart) {
            // The zoom starts from state 0 alone, so resting on a part does not restart it each
            // frame; leaving the part resets the state.
            if (p.HoverZoom == 1 && p.HoverZoomState == 0) {
                p.HoverZoomAmount = 0.0f;
                p.HoverZoomState = 1;
            }
        } else {
            p.Hovered = 0;
            p.HoverZoomState = 0;
        }
    }
    // While the map is dragged with the right button, the map stays the hover part and no window
    // the pointer crosses lights up.
    if (g_UiDrag.RightDragPart == kMapViewPart) {
        g_UiHoverPart = kMapViewPart;
        for (UiPart& p : g_UiParts)
            p.Hovered = 0;
    }
    return g_UiHoverPart != 0;
}

// Advances the press, hold, repeat and drag state by one frame and sets g_UiCommand from it. It
// compares the buttons with LeftWasDown and RightWasDown, so it must run once per frame and after
// the hit test. The right button comes first: while it is down, left presses and the release of a
// held part are not handled.
bool UpdatePointerState()
{
    const UiInputFrame& in = g_UiInputFrame;
    const bool left = in.Left;
    const bool right = in.Right;
    if (!left)
        g_PointerBusy = 0;
    g_PointerX = in.PointerX;
    g_PointerY = in.PointerY;
    g_WheelCode = in.Wheel > 0 ? kUiWheelUp : (in.Wheel < 0 ? kUiWheelDown : 0);
    g_PointerMode = 0;
    if (UiInputKeyHeld(kUiInputSpaceKey)) {
        g_PointerMode = right ? 2 : 1;
        // Space with the wheel ends the frame here, leaving the held part and the remembered
        // button states as they were.
        if (g_WheelCode != 0)
            return true;
    }
    g_UiCommand = 0;
    g_PrevHeldPart = g_HeldPart;
    UiDragState& d = g_UiDrag;

    if (right) {
        if (!d.RightWasDown) {
            // A right drag starts on the press frame alone; pressing elsewhere and moving onto the
            // map does not begin one.
            if (g_UiHoverPart == kMapViewPart) {
                d.RightDragPart = kMapViewPart;
                d.OriginX = g_PointerX;
                d.OriginY = g_PointerY;
                d.DeltaX = 0;
                d.DeltaY = 0;
            }
        } else if (d.RightDragPart != 0) {
            d.DeltaX = g_PointerX - d.OriginX;
            d.DeltaY = g_PointerY - d.OriginY;
        }
    } else if (g_HeldPart != 0) {
        // This looks at the previous frame's button, so the frame of the release still updates the
        // drag distance, and the click and the end of the hold follow one frame later.
        if (d.LeftWasDown) {
            d.DeltaX = g_PointerX - d.OriginX;
            d.DeltaY = g_PointerY - d.OriginY;
        } else {
            if (UiInputPressType(g_HeldPart) == 4 && std::abs(d.DeltaX) < kUiInputDragLimit &&
                std::abs(d.DeltaY) < kUiInputDragLimit)
                g_UiCommand = g_UiHoverPart;
            g_HeldPart = 0;
            d.DeltaX = 0;
            d.DeltaY = 0;
        }
    } else if (g_UiHoverPart > 0 && UiInputPartOk(g_UiHoverPart)) {
        const int type = UiInputPressType(g_UiHoverPart);
        if (!left) {
            // Type 1 acts on release, for the part under the pointer at that moment.
            if (d.LeftWasDown && type == 1)
                g_UiCommand = g_UiHoverPart;
        } else if (!d.LeftWasDown) {
            // Type 0 acts on the press, type 2 acts and then repeats, type 3 acts and is held, and
            // type 4 is held and acts on release if it was not dragged.
            switch (type) {
            case 0:
                g_UiCommand = g_UiHoverPart;
                break;
            case 2:
                g_UiCommand = g_UiHoverPart;
                d.RepeatTimerMs = kUiInputFirstRepeatMs;
                break;
            case 3:
                g_UiCommand = g_UiHoverPart;
                [[fallthrough]];
            case 4:
                g_HeldPart = g_UiHoverPart;
                d.OriginX = g_PointerX;
                d.OriginY = g_PointerY;
                d.DeltaX = 0;
                d.DeltaY = 0;
                break;
            default:
                break;
            }
        } else if (type == 2 && d.RepeatTimerMs > 0) {
            // With 16 ms frames the first repeat comes after 32 frames (512 ms) and later ones
            // every 4 frames. The overshoot is dropped, so a slow frame gives one command, not
            // several.
            d.RepeatTimerMs -= in.FrameMs;
            if (d.RepeatTimerMs <= 0) {
                g_UiCommand = g_UiHoverPart;
                d.RepeatTimerMs = kUiInputRepeatMs;
            }
        }
    }

    // A right release is handled in its own frame, unlike that of a held part, and gives the right
    // click if the pointer hardly moved.
    if (d.RightWasDown && !right) {
        if (d.RightDragPart != 0 && UiInputPressType(d.RightDragPart) == 4 &&
            std::abs(d.DeltaX) < kUiInputDragLimit && std::abs(d.DeltaY) < kUiInputDragLimit)
            g_UiCommand = kCmdMapRightClick;
        d.RightDragPart = 0;
        d.DeltaX = 0;
        d.DeltaY = 0;
    }
    // Stored last, since the tests above need the previous frame's states.
    d.LeftWasDown = left ? 1 : 0;
    d.RightWasDown = right ? 1 : 0;
    if (g_UiCommand != 0 || g_HeldPart != 0)
        return true;
    return g_WheelCode != 0;
}

// Translates a wheel turn into the scroll command for the hovered part, or 0 where the wheel has
// no such meaning: over part 205 a turn up gives 468. The part groups do not overlap, so the order
// of the tests does not matter.
int WheelToPart()
{
    if (g_WheelCode != kUiWheelUp && g_WheelCode != kUiWheelDown)
        return 0;
    const bool up = g_WheelCode == kUiWheelUp;
    const int h = g_UiHoverPart;
    int command = 0;
    if ((h >= 168 && h <= 177) || (h >= 200 && h <= 219) || (h >= 471 && h <= 500) || h == 467 || h == 468 ||
        h == 469 || h == 292 || h == 294 || h == 296 || h == 298 || h == 138)
        command = up ? 468 : 469;
    if ((h >= 110 && h <= 129) || h == 107 || h == 108 || h == 109)
        command = up ? 108 : 109;
    if (h == 90 || h == 196 || h == 232 || h == 244)
        command = up ? 94 : 95;
    return command;
}

namespace {

bool UiInputPointerOutside()
{
    return g_PointerX < 0 || g_PointerY < 0 || g_PointerX >= g_UiScreenWidth || g_PointerY >= g_UiScreenHeight;
}

} // namespace

// The selected train is in use but not yet on the map: placing it keeps the
// camera usable while window 12 is open. Installed by the train windows.
bool (*g_pfnIsSelectedTrainBeingPlaced)() = nullptr;

// Tells whether the camera must ignore input this frame. Windows are tested first, then a pending
// placement frees the camera even while the clock is frozen or the pointer is over a part; moving
// that test further down would end this.
bool IsCameraInputBlocked()
{
    static constexpr int kBlocking[] = {
        kTitleWindow,         kFileMenuWindow,    kDiagramWindow,       kLineProjectWindow,      kOptionsWindow,
        kHelpWindow,          kCityReportWindow,  kCompanyReportWindow, kManagementReportWindow, kBalanceSheetWindow,
        kStockExchangeWindow, kBankWindow,        kRealEstateWindow,    kTrainPurchaseWindow,    kConfirmWindow,
        kNoFundsWindow,       kAchievementWindow, kTrillionWindow,      kAttractWindow,          kGameStartWindow,
        kDropDownWindow};
    for (int id : kBlocking)
        if (UiInputWindowOpen(id))
            return true;
    if (!UiInputWindowOpen(kMenuBarWindow))
        return true;
    // Without an installed callback the train window blocks the camera.
    if (UiInputWindowOpen(kTrainWindow) && !(g_pfnIsSelectedTrainBeingPlaced && g_pfnIsSelectedTrainBeingPlaced()))
        return true;
    if (UiInputPlacementPending())
        return false;
    if (g_ClockFreeze != 0 || HasImeFocus())
        return true;
    if (g_PointerMode == 2 && !UiInputWindowOpen(kTrainWindow) &&
        !IsAnyGameWindowOpen(kRailLayingWindow, kTerrainWindow))
        return true;
    // The map counts as free even when the pointer is marked busy, so this comes before the
    // general test.
    if (g_UiHoverPart == kMapViewPart)
        return false;
    return g_PointerBusy == 1 || g_HeldPart != 0 || g_UiHoverPart != 0 || UiInputPointerOutside();
}

// A pointer outside the screen counts as over the map. Parts that turn the wheel into a command do
// not count while the wheel moves.
bool IsPointerOverMapView()
{
    if (WheelToPart() != 0)
        return false;
    if (g_PointerMode == 1 && g_pInputState && (g_pInputState->ButtonsHeld & kInputRight))
        return false;
    if (g_PointerMode == 2)
        return false;
    return g_UiHoverPart == kMapViewPart || UiInputPointerOutside();
}

void ResetUiInput()
{
    g_UiCommand = 0;
    g_UiHoverPart = 0;
    g_HeldPart = 0;
    g_PointerBusy = 0;
}

bool HasUiInput() { return g_UiCommand != 0 || g_WheelCode != 0; }

// Updates a list's first row and selection from the bar's drag, arrow commands or page keys. It
// reads the track from the bar's registered rectangle, so the bar must have been registered
// before. The result reports a changed selection; a scroll that moves the first row alone returns
// false.
bool ComputeScrollBar(int barPart, int* selection, int* firstRow, int count, int visibleRows,
                      int keepSelectionVisible)
{
    if (!selection || !firstRow || !UiInputPartOk(barPart))
        return false;
    // An empty list has no rows and no thumb: nothing to scroll or select.
    if (count <= 0) {
        *firstRow = 0;
        // The selection is left as it was.
        return false;
    }
    const int oldSel = *selection;
    int sel = oldSel;
    // With 50 entries and 10 visible rows the last possible first row is 40; a list that fits
    // gives 0.
    const int lastFirst = count - visibleRows > 0 ? count - visibleRows : 0;
    int first = UiInputClamp(*firstRow, 0, lastFirst);
    const UiPart& bar = g_UiParts[barPart];
    const int trackTop = bar.HitTop;
    const int trackHeight = bar.HitBottom - bar.HitTop + 1;
    // On a 200 pixel track with 50 entries, first row 5 puts the thumb 20 pixels down and 10
    // visible rows make it 40 long. The products are 64-bit so that long lists do not overflow.
    const int thumbTop = trackTop + static_cast<int>(static_cast<int64_t>(first) * trackHeight / count);
    const int thumbLength = static_cast<int>(static_cast<int64_t>(trackHeight) * visibleRows / count);
    const int upCommand = barPart == 107 ? 108 : 468;
    const int downCommand = barPart == 107 ? 109 : 469;
    const int cmd = g_UiCommand;
    const bool page = cmd == kUiCmdPageUp || cmd == kUiCmdPageDown;
    // With nothing aimed at this bar the clamped first row is still written back, which corrects
    // it after the list has shrunk.
    if (!page && cmd != upCommand && cmd != downCommand && g_HeldPart != barPart) {
        *firstRow = first;
        return false;
    }
    auto keepVisible = [&] {
        if (keepSelectionVisible)
            sel = UiInputClamp(sel, first, first + visibleRows - 1);
    };
    if (g_HeldPart == barPart) {
        // On the first frame of a hold, a press above or below the thumb moves one page, and the
        // result becomes the base of the drag.
        if (g_PrevHeldPart != barPart) {
            int base = first;
            if (g_PointerY < thumbTop)
                base -= visibleRows;
            else if (g_PointerY >= thumbTop + thumbLength)
                base += visibleRows;
            s_ScrollDragBase = UiInputClamp(base, 0, lastFirst);
        }
        // Measured from the base, not from the previous frame, so rounding does not add up: 20
        // pixels on that 200 pixel track move 5 of the 50 rows.
        const int moved = trackHeight > 0 ? static_cast<int>(static_cast<int64_t>(g_UiDrag.DeltaY) * count / trackHeight) : 0;
        first = UiInputClamp(s_ScrollDragBase + moved, 0, lastFirst);
        keepVisible();
    } else if (cmd == upCommand || cmd == downCommand) {
        first = UiInputClamp(first + (cmd == upCommand ? -1 : 1), 0, lastFirst);
        keepVisible();
    } else if (page && barPart != 107) {
        // The page keys move the selection by one entry and the view follows: with first 0, 10
        // rows and selection 9, page down gives selection 10 and first 1.
        sel = UiInputClamp(sel + (cmd == kUiCmdPageUp ? -1 : 1), 0, count - 1);
        if (sel < first)
            first = sel;
        else if (visibleRows > 0 && sel > first + visibleRows - 1)
            first = sel - visibleRows + 1;
    }
    first = UiInputClamp(first, 0, lastFirst);
    // Needed because keepVisible allows up to first + visibleRows - 1, which lies past the end of
    // a list shorter than the view.
    sel = UiInputClamp(sel, 0, count - 1);
    *firstRow = first;
    *selection = sel;
    return sel != oldSel;
}

// Stores a sound to play later unless its window is silent or a higher ranking one waits. Sounds
// 22 to 25 outrank 30, 30 outranks 31, and 31 outranks 28 and 29; other ids replace whatever is
// pending.
void QueueUiSound(int windowId, int soundId)
{
    if ((windowId >= kCommentWindow && windowId <= kRunWindow) || windowId == kStatusWindow)
        return;
    if ((windowId == kMenuBarWindow || windowId == kGripWindow || windowId == kTargetWindow) && g_InGameUi == 0)
        return;
    if (UiInputWindowOpen(kGameStartWindow) || UiInputWindowOpen(kRunWindow))
        return;
    const int p = g_PendingUiSound;
    const bool p22to25 = p >= 22 && p <= 25;
    bool replace = true;
    if (soundId == 28 || soundId == 29)
        replace = !(p22to25 || p == 30 || p == 31);
    else if (soundId == 30)
        replace = !p22to25;
    else if (soundId == 31)
        replace = !(p22to25 || p == 30);
    if (replace)
        g_PendingUiSound = soundId;
}

void PlayPendingUiSound()
{
    const int id = g_PendingUiSound;
    // Cleared before the tests, so a sound that may not play now is dropped instead of being heard
    // later.
    g_PendingUiSound = -1;
    if (GetOptionFlag(kOptionSound) && id >= 0 && !IsAnyGameWindowOpen(kNoFundsWindow, kRunWindow))
        PlaySoundEffect();
}

void PlayUiClickSound()
{
    if (GetOptionFlag(kOptionSound) && GetOptionFlag(kOptionClickSound) && !IsAnyGameWindowOpen(kNoFundsWindow, kRunWindow))
        PlaySoundEffect();
}

// Goes further than ResetUiInput: it also forgets drags, remembered buttons, the waiting sound and
// the snapshot, so the keys read as up until FillUiInputFrame runs again.
void ResetUiInputState()
{
    ResetUiInput();
    g_PointerX = 0;
    g_PointerY = 0;
    g_WheelCode = 0;
    g_PointerMode = 0;
    g_PrevHeldPart = 0;
    g_PendingUiSound = -1;
    g_UiDrag = UiDragState{};
    g_UiInputFrame = UiInputFrame{};
    s_ScrollDragBase = 0;
}
