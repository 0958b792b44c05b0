#pragma once
#include <cstdint>

// One interface part: a button, a list row area, a window body or a drag
// handle. The widgets draw it and register its screen rectangle every frame;
// the hit test of the next frame finds the part under the pointer.
struct UiPart {
    // 1 drawn only, 2 clickable, 4 clickable area (window bodies and handles
    // registered without the modal test). Widgets switch a button between 2
    // and 1 to enable or dim it.
    uint8_t Kind;
    uint8_t OwnerWindow;
    uint8_t Reserved0;
    // Index of the label in the owner window's text table; -1 none.
    int8_t LabelItem;
    // Button style of the widget kit (9 = flat option button).
    uint8_t Style;
    // 1 while the pointer is over the part (set by the hit test).
    uint8_t Hovered;
    uint8_t Selected;
    uint8_t Reserved1;
    int32_t Texture;
    int32_t HoverHighlight;
    int32_t SelectedHighlight;
    // 1: the part grows by up to 12 % while hovered.
    int32_t HoverZoom;
    // 0 idle, 1 growing, 2 grown.
    int32_t HoverZoomState;
    float HoverZoomAmount;
    int32_t LayoutX;
    int32_t LayoutY;
    int32_t Width;
    int32_t Height;
    int32_t Reserved2[4];
    // Screen rectangle for the next hit test, inclusive on every side.
    int32_t HitLeft;
    int32_t HitTop;
    int32_t HitRight;
    int32_t HitBottom;
    uint8_t HitEnabled;
    // When the part fires: 0 on press, 1 on release, 2 on press with
    // auto-repeat, 3 on press and then held for dragging, 4 held and fired on
    // release without a drag.
    uint8_t PressType;
    // 0 none, 1, 2 or 3.
    uint8_t ClickSound;
    uint8_t Reserved3;
};
static_assert(sizeof(UiPart) == 84, "UiPart is an 84-byte record");

constexpr int kUiPartCount = 670;
// Parts above this one (616..669) are drawn only; the hit test never
// reaches them.
constexpr int kUiLastHitPart = 615;

// Part kinds.
constexpr uint8_t kUiPartDrawn = 1;
constexpr uint8_t kUiPartClickable = 2;
constexpr uint8_t kUiPartArea = 4;

// The built-in part table, indexed by part id.
extern UiPart g_UiParts[kUiPartCount];
