/*
 * Draws the shared furniture of the windows: frames with their close button, text boxes, cost
 * boxes, scroll bars and level sliders. Positions come in relative to a window and are added to
 * its record in g_GameWindows, while the draw offset set by UpdateWindow comes on top. The same
 * calls that draw a control also set its hit rectangle, which has to happen every frame because
 * UpdateUiFrame disables the old ones first. Hover highlights therefore reflect the rectangles of
 * the previous frame.
 */
#include "ui/UiCommands.h"
#include "ui/UiFrames.h"

#include "Common/CDirectGraphics.h"
#include "core/GameOptions.h"
#include "core/GameSections.h"
#include "platform/GfxDevice.h"
#include "ui/GameMessages.h"
#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/UiButtons.h"
#include "ui/UiClip.h"
#include "ui/UiFrame.h"
#include "ui/UiInput.h"
#include "ui/UiNumbers.h"
#include "ui/UiPart.h"
#include "ui/UiPartTable.h"
#include "ui/UiPrimitives.h"
#include "ui/UiSprites.h"
#include "ui/UiText.h"
#include "core/GameWindowIds.h"
#include "ui/windows/game/TerrainWindow.h"

#include <algorithm>

namespace {

constexpr int kFramesCloseDisc = 457;
constexpr int kFramesLevelHandle = 507;
constexpr int kFramesScrollThumb = 508;
constexpr int kFramesRowPlate = 625;
constexpr int kFramesTextBand = 14;
constexpr float kFramesCloseAngle = -0.32f;
// A quarter turn on from the angle above: -0.32 + 1.5708 = 1.2508.
constexpr float kFramesTallCloseAngle = 1.2508f;
constexpr uint32_t kFramesWhite = 0xFFFFFF;

struct PanelFrameRow {
    int Window;
    bool Tall;
    int Plate;
    int Icon;
    int Title;
    int ClosePart;
};

// The plate is the normal one, and construction mode takes the part after it. Windows 7, 31 and 32
// close through the shared part 465, the others through a part of their own. A window without a
// row gets no panel frame.
constexpr PanelFrameRow kPanelFrames[] = {
    {2, true, 49, 79, 51, 72},   {4, true, 49, 85, 52, 96},   {5, true, 49, 86, 53, 106},
    {6, false, 45, 87, 55, 136}, {7, false, 45, 39, 62, 465}, {8, false, 45, 82, 54, 144},
    {31, false, 45, 36, 59, 465}, {32, false, 45, 36, 59, 465},
};

bool FramesWindowOk(int window)
{
    return window >= 0 && window < kGameWindowCount;
}

bool FramesHovered(int part)
{
    return part > 0 && part < kUiPartCount && g_UiParts[part].Hovered == 1;
}

void FramesSetFilter(uint32_t filter)
{
    if (g_pD3DDevice) {
        g_pD3DDevice->SetSamplerState(0, kSampMinFilter, filter);
        g_pD3DDevice->SetSamplerState(0, kSampMagFilter, filter);
    }
}

// The close disc and its cross turned about the pivot; screen-position
// coordinates before the draw offset.
void FramesDrawCloseButton(int closePart, int alpha, int x, int y, int pivotX, int pivotY, float angle)
{
    // The caller's close part only decides the hover look; the cross is drawn from kPartClose in
    // either case. Both pieces share pivot and angle so that they stay aligned.
    const int disc = FramesHovered(closePart) ? kFramesCloseDisc + 1 : kFramesCloseDisc;
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    const float px = static_cast<float>(pivotX), py = static_cast<float>(pivotY);
    DrawWindowPartRotated(disc, alpha, fx, fy, px, py, 1.0f, 1.0f, angle);
    DrawWindowPartRotated(kPartClose, alpha, fx, fy, px, py, 1.0f, 1.0f, angle);
}

// The hit rectangle set straight from the outer corners of a selector.
void FramesSetSelectorHit(int part, int window, int left, int top, int right, int bottom)
{
    UiPart& p = g_UiParts[part];
    if (p.Kind != kUiPartClickable && p.Kind != kUiPartArea)
        return;
    // Callers pass screen positions without the draw offset, so it is added here to make the hit
    // area match what is seen. A disabled part keeps its rectangle but takes no hits.
    p.HitLeft = left + g_UiDrawOffsetX;
    p.HitTop = top + g_UiDrawOffsetY;
    p.HitRight = right + g_UiDrawOffsetX;
    p.HitBottom = bottom + g_UiDrawOffsetY;
    p.HitEnabled = IsPartEnabled(part, window) ? 1 : 0;
}

} // namespace

int GetMenuWindowPlatePart(int window)
{
    // Indexed by window - 10, so the range test below has to admit ids 10 to 21 and no others.
    // Window 10 has colour 3 and gets plate 48; window 12 has colour 0 and gets 45, or 46 in
    // construction mode.
    static constexpr int kPlateColours[12] = {3, 2, 0, 0, 0, 0, 0, 1, 0, 2, 3, 3};
    if (window < kFileMenuWindow || window > kHelpWindow)
        return 45;
    const int colour = kPlateColours[window - 10];
    if (colour == 0 && g_MapConstructionMode == 1)
        return 46;
    return 45 + colour;
}

void DrawWindowFrame(int window, int dx, int width, int alpha)
{
    if (window < kFileMenuWindow || window > kHelpWindow)
        return;
    // A window under a question or the diagram wizard is dimmed to 60 percent: alpha 255 becomes
    // 153.
    if (IsGameWindowOpen(kConfirmWindow) || (IsGameWindowOpen(kDiagramWindow) && g_DiagramWizardActive == 1))
        alpha = alpha * 6 / 10;
    DrawWindowPart(GetMenuWindowPlatePart(window), window, dx, 0, alpha, static_cast<float>(width) * 0.5f / 256.0f,
                   0.4f);
    // The two parts of a menu window are found by a fixed distance from its id: window 10 takes 56
    // here and 33 below, so the ids and the part numbers must move together.
    DrawWindowPartHit(window + 46, window, dx + 4, 0, alpha, 0.5f, 0.5f, 0);
    FramesSetFilter(kFilterLinear);
    DrawWindowPartHit(window + 23, window, dx - 2, -15, alpha, 0.46f, 0.46f, 0);
    const GameWindowRecord& w = g_GameWindows[window];
    const int X = w.x + dx + width - 16, Y = w.y - 3;
    FramesDrawCloseButton(kPartClose, alpha, X, Y, X, Y, kFramesCloseAngle);
    // The linear filter is only for the scaled and turned pieces above; point filtering is put
    // back for whatever is drawn next.
    FramesSetFilter(kFilterPoint);
    // Note the argument order: x, part, window, then y, width and height.
    RegisterPartRect(X + 3, kPartClose, window, Y - 5, 27, 20);
}

void DrawPanelFrame(int window, int dx, int dy, int length, int alpha)
{
    const PanelFrameRow* row = nullptr;
    for (const PanelFrameRow& r : kPanelFrames)
        if (r.Window == window)
            row = &r;
    if (!row)
        return;
    const int plate = row->Plate + (g_MapConstructionMode == 1 ? 1 : 0);
    const GameWindowRecord& w = g_GameWindows[window];
    FramesSetFilter(kFilterLinear);
    // For a tall panel the length runs down the screen and stretches the plate's height; otherwise
    // it stretches the width. The close button sits at the far end in both cases.
    if (row->Tall) {
        DrawWindowPart(plate, window, dx, dy, alpha, 0.5f, static_cast<float>(length) * 0.5f / 256.0f);
        DrawWindowPartHit(row->Icon, window, dx + 1, dy - 1, alpha, 0.46f, 0.46f, 0);
        DrawWindowPart(row->Title, window, dx, dy + 5, alpha, 0.5f, 0.5f);
        const int X = w.x + dx, Y = w.y + dy + length - 45;
        FramesDrawCloseButton(row->ClosePart, alpha, X, Y, X, Y + 20, kFramesTallCloseAngle);
        RegisterPartRect(X + 4, row->ClosePart, window, Y + 17, 20, 27);
    } else {
        DrawWindowPart(plate, window, dx, dy - 16, alpha, static_cast<float>(length) * 0.5f / 256.0f, 0.5f);
        DrawWindowPartHit(row->Icon, window, dx, dy - 30, alpha, 0.46f, 0.46f, 0);
        DrawWindowPart(row->Title, window, dx + 5, dy - 16, alpha, 0.5f, 0.5f);
        const int X = w.x + dx + length - 16, Y = w.y + dy - 18;
        FramesDrawCloseButton(row->ClosePart, alpha, X, Y, X, Y, kFramesCloseAngle);
        RegisterPartRect(X + 3, row->ClosePart, window, Y - 5, 27, 20);
    }
    FramesSetFilter(kFilterPoint);
}

void DrawTitledTextBox(int window, int dx, int dy, int width, int rows, int firstItem, int alpha, int extraHeight,
                       int style)
{
    if (!FramesWindowOk(window) || rows < 1)
        return;
    const float scaleX = static_cast<float>(width) / 256.0f;
    // The first row alone takes the style and the extra height; the rows after it use the plain
    // plate and start below the enlarged one.
    DrawWindowPart(kFramesRowPlate + style, window, dx, dy, alpha, scaleX,
                   static_cast<float>(extraHeight + kPlateRowHeight) / 17.0f);
    for (int r = 1; r < rows; ++r)
        DrawWindowPart(kFramesRowPlate, window, dx, dy + extraHeight + kPlateRowHeight * r, alpha, scaleX, 1.0f);
    // A negative first item asks for the plates alone, as DrawCostBox does to set its own texts.
    if (firstItem < 0)
        return;
    const GameWindowRecord& w = g_GameWindows[window];
    for (int r = 0; r < rows; ++r) {
        const char16_t* text = GetWindowText(window, firstItem + r);
        if (!text || text[0] == 0)
            continue;
        // Half of the extra height, rounded up, keeps the first text centred in its taller plate:
        // 7 extra pixels move it down by 4.
        const int top = r == 0 ? dy + 3 + (extraHeight + 1) / 2 : dy + extraHeight + 3 + kPlateRowHeight * r;
        DrawWindowText(w.x + dx + 20, w.y + top, 4, alpha, kTextLightColour, 0, text);
    }
}

void DrawTitledTextBoxFramed(int window, int dx, int dy, int width, int rows, int firstItem, int alpha,
                             int extraHeight)
{
    DrawTitledTextBox(window, dx, dy, width, rows, firstItem, alpha, extraHeight, 1);
}

UiTextPieces LayoutCostBoxFigure(int x, int y, int64_t figure, CostBoxFigure kind, int alpha)
{
    if (kind == CostBoxFigure::Count)
        return LayoutNumber(x, y, figure, 2, alpha, kTextDarkColour, 0);
    return LayoutMoney(x, y, figure, g_OptionTable[kOptionDigitGrouping].value, alpha, kTextDarkColour);
}

void DrawCostBox(int window, int dy, int width, const char16_t* label, int buttonPart, int buttonWidth,
                 const char16_t* buttonLabel, int64_t figure, CostBoxFigure kind, int alpha)
{
    if (!FramesWindowOk(window))
        return;
    DrawTitledTextBox(window, 0, dy, width, 1, -1, alpha, 0, 1);
    const GameWindowRecord& w = g_GameWindows[window];
    if (label && label[0] != 0)
        DrawWindowText(w.x + 20, w.y + dy + 3, 4, alpha, kTextLightColour, 0, label);
    if (buttonPart >= 0 && buttonPart < kUiPartCount) {
        UiPart& p = g_UiParts[buttonPart];
        // The layout is written into the shared part record before the button is drawn, and stays
        // there afterwards. With width 200 and a button of 60 it starts at 132, leaving 8 pixels
        // at the right.
        p.LayoutX = width - buttonWidth - 8;
        p.LayoutY = dy + 1;
        p.Width = buttonWidth;
        DrawPartButton(buttonPart, alpha);
    }
    // A button label takes the place of the figure, as both are set at the same point.
    if (buttonLabel && buttonLabel[0] != 0)
        DrawWindowText(w.x + width - 16, w.y + dy + 3, 4, alpha, kTextDarkColour, 2, buttonLabel);
    else
        DrawUiTextPieces(LayoutCostBoxFigure(w.x + width - 16, w.y + dy + 3, figure, kind, alpha));
}

void DrawScrollingTextBox(int window, int x, int y, int width, int height, const char16_t* text, int lineOffset,
                          int alpha, uint32_t tint)
{
    if (!FramesWindowOk(window))
        return;
    const GameWindowRecord& w = g_GameWindows[window];
    const int X = w.x + x, Y = w.y + y;
    const float scaleX = static_cast<float>(width) / 256.0f;
    if (height >= 2) {
        // The frame is cut into top, middle and bottom slices so that its edges are not stretched.
        // Height 100 gives 15, 70 and 15; height 21 gives 10, 0 and 11. Below 2 there is no room
        // for a frame.
        const int cap = height >= 30 ? 15 : height / 2;
        const int middle = height >= 30 ? height - 30 : 0;
        const int rest = height - cap - middle;
        SetClipRect(X, Y, width, cap);
        PushClip(1);
        DrawBoxFramePart(window, x, y, alpha, scaleX, 1.0f, tint);
        if (middle > 0) {
            SetClipRect(X, Y + cap, width, middle);
            // Drawn from 16 pixels above the box and 32 taller than it, so the part's own
            // stretched top and bottom edges fall outside the clip.
            DrawBoxFramePart(window, x, y - 16, alpha, scaleX, static_cast<float>(height + 32) / 17.0f, tint);
        }
        SetClipRect(X, Y + cap + middle, width, rest + 1);
        DrawBoxFramePart(window, x, y + height - 17, alpha, scaleX, 1.0f, tint);
        PushClip(0);
    }
    SetClipRect(X, Y + 1, width, height - 1);
    PushClip(1);
    DrawUiPart(kFramesTextBand, static_cast<float>(X + 16), static_cast<float>(Y), 0, 0, alpha,
               static_cast<float>(width - 31) / 16.0f, 1.0f, kFramesWhite, 1);
    // The offset counts lines of 16 pixels, and a negative one scrolls the text up: -3 starts it
    // 44 pixels above the box, where the clip hides it.
    if (text && text[0] != 0)
        DrawTextLines(X + 20, Y + 4 + 16 * lineOffset, text, 0, 4, alpha, kTextDarkColour, 52);
    PushClip(0);
}

ScrollThumb ComputeScrollThumb(int height, int position, int total, int visible)
{
    ScrollThumb thumb;
    // Without entries the bar has nothing to show a share of.
    if (total <= 0)
        return thumb;
    // The track is the height less 29. Height 129 gives 100, so 10 visible of 50 at position 20
    // make a thumb 20 long at offset 40. Nothing is clamped: the thumb stays inside the track only
    // while position + visible does not exceed total.
    const double track = static_cast<double>(height - 29);
    thumb.Valid = true;
    thumb.Length = static_cast<int>(static_cast<double>(visible) * track / static_cast<double>(total));
    thumb.Offset = static_cast<int>(track * static_cast<double>(position) / static_cast<double>(total));
    return thumb;
}

void DrawScrollBar(int window, int trackPart, int upPart, int downPart, int x, int y, int height, int position,
                   int total, int visible, int alpha)
{
    if (!FramesWindowOk(window))
        return;
    const GameWindowRecord& w = g_GameWindows[window];
    const int X = w.x + x, Y = w.y + y, H = height;
    const int TT = Y + 15, TB = Y + H - 15, L = H - 29;
    // Hovering over the track or either arrow lights up the whole bar.
    const bool hovered = FramesHovered(trackPart) || FramesHovered(upPart) || FramesHovered(downPart);

    FillUiRectInt(X, Y, X + 16, Y + H, 0x192C46, alpha);
    FillUiRectInt(X + 1, Y + 1, X + 15, Y + H - 1, 0x3B5A75, alpha);
    if (hovered)
        FillUiRectInt(X, Y, X + 16, Y + H, 0x4080B0, alpha * 5 / 10);
    const int arrowAlpha = alpha * 9 / 10;
    // The up arrow is given a half turn about a point 8 pixels in from its corner; the down arrow
    // is drawn unturned.
    DrawWindowPartRotated(upPart, arrowAlpha, static_cast<float>(X), static_cast<float>(Y - 4),
                          static_cast<float>(X + 8), static_cast<float>(Y + 4), 1.0f, 1.0f, 3.14f);
    DrawWindowPartRotated(downPart, arrowAlpha, static_cast<float>(X + 1), static_cast<float>(TB + 4),
                          static_cast<float>(X + 9), static_cast<float>(TB + 12), 1.0f, 1.0f, 0.0f);
    DrawUiFrameRect(X + 1, Y + 1, X + 15, Y + H - 1, alpha, 0x90C0FF);
    DrawUiFrameRect(X + 1, TT, X + 15, TB, alpha, 0x90C0FF);

    const ScrollThumb thumb = ComputeScrollThumb(height, position, total, visible);
    if (thumb.Valid) {
        const int T = thumb.Length, P = thumb.Offset, S = TT + P;
        if (hovered)
            FillUiRectInt(X + 2, S, X + 14, S + T, 0x60A0D0, alpha * 5 / 10);
        DrawUiFrameRect(X + 1, S, X + 15, S + T, alpha * 5 / 10, 0xFFFFCC);
        // From 18 pixels on the thumb is drawn in three clipped slices so that its ends keep their
        // shape: 8 pixels, T - 17, and 8. For T = 40 the middle is 23 pixels high. At 18 the
        // middle still has 1 pixel; anything shorter would leave it none.
        if (T >= 18) {
            SetClipRect(X + 2, S + 1, 13, 8);
            PushClip(1);
            DrawWindowPartHit(kFramesScrollThumb, window, x + 2, y + P + 16, alpha, 1.0f, 1.0f, 0);
            PushClip(0);
            SetClipRect(X + 2, S + 9, 13, T - 17);
            PushClip(1);
            // The middle copy is stretched beyond the thumb and raised by T / 6, so its
            // rounded-off ends lie outside the clip. T = 40 gives a scale of 52 / 32, starting 6
            // pixels higher.
            DrawWindowPartHit(kFramesScrollThumb, window, x + 2, y + P - T / 6 + 16, alpha, 1.0f,
                              static_cast<float>(T + T / 3 - 1) / 32.0f, 0);
            PushClip(0);
            SetClipRect(X + 2, S + T - 8, 13, 8);
            PushClip(1);
            DrawWindowPartHit(kFramesScrollThumb, window, x + 2, y + P + T - 17, alpha, 1.0f, 1.0f, 0);
            PushClip(0);
        } else {
            // A short thumb is squeezed as one piece; the lower bound of 4 keeps the scale at 1 /
            // 32 or more, even for length 0.
            DrawWindowPartHit(kFramesScrollThumb, window, x + 2, y + P + 17, alpha, 1.0f,
                              static_cast<float>(std::max(T, 4) - 3) / 32.0f, 0);
        }
    }
    RegisterPartRect(X, trackPart, window, TT, 17, L);
    RegisterPartRect(X, upPart, window, Y, 17, 16);
    RegisterPartRect(X, downPart, window, TB, 17, 16);
}

void DrawSlider(int window, int part, int x, int y, int width, int rowHeight, int count, int selected, int low,
                int high, int markLimit, int alpha, int wide)
{
    if (!FramesWindowOk(window) || part < 0 || part >= kUiPartCount)
        return;
    const bool narrow = window == kHeightCutWindow && wide == 0;
    if (narrow) {
        // Only the right two fifths are used: width 50 becomes 20, moved right by 30. The x has to
        // move first because it needs the full width.
        x += width * 3 / 5;
        width -= width * 3 / 5;
    }
    const bool hovered = !narrow && FramesHovered(part);
    const uint32_t rowFrame = hovered ? 0x90C0FF : 0x78B8F8;
    const GameWindowRecord& w = g_GameWindows[window];
    const int X = w.x + x, Y = w.y + y, step = rowHeight;
    for (int k = 0; k < count; ++k) {
        // Level 0 is the bottom row, so the row index runs against the screen's y.
        const int top = Y + (count - 1 - k) * step;
        // The test against low comes first and wins if the two limits cross.
        const uint32_t fill = k < low ? 0x3858C8 : (k > high ? 0x204060 : 0x407898);
        FillUiRectInt(X, top, X + width, top + step, fill, alpha);
        DrawUiFrameRect(X, top, X + width, top + step, alpha, rowFrame);
        // The mark covers the right third of the row, from level 2 up to the limit; a limit below
        // 2 shows none.
        if (k >= 2 && k <= markLimit)
            FillUiRectInt(X + width * 2 / 3, top, X + width, top + step - 1, 0x22CC22, alpha / 2);
    }
    const int bottom = Y + count * step + 1;
    if (hovered)
        FillUiRectInt(X, Y, X + width + 1, bottom, 0x60A0D0, alpha * 2 / 10);
    DrawUiFrameRect(X - 1, Y - 1, X + width + 1, bottom, alpha, 0x192C46);
    // A selection outside the levels draws no handle, so -1 can stand for none.
    if (selected >= 0 && selected < count) {
        const int i = count - 1 - selected;
        DrawUiFrameRect(X, Y + i * step, X + width, Y + (i + 1) * step, alpha * 5 / 10, 0xFFFFCC);
        DrawWindowPartHit(kFramesLevelHandle, window, x + 1, y + i * step + 1, alpha,
                          static_cast<float>(width - 1) / 19.0f, static_cast<float>(step - 1) / 20.0f, 0);
    }
    // The hit area takes in the one-pixel outer frame as well as the rows.
    FramesSetSelectorHit(part, window, X - 1, Y - 1, X + width + 1, bottom);
}

void DrawSliderStandard(int window, int part, int x, int y, int width, int rowHeight, int selected, int high,
                        int markLimit, int alpha, int wide)
{
    // Twelve levels with the low limit at 2, so levels 0 and 1 always get the fill for being too
    // low.
    DrawSlider(window, part, x, y, width, rowHeight, 12, selected, 2, high, markLimit, alpha, wide);
}

void DrawLevelRangeSlider(int dy, int selected, int limit, int alpha)
{
    const GameWindowRecord& w = g_GameWindows[kTerrainWindow];
    const int X = w.x, Y = w.y + dy;
    const bool hovered = FramesHovered(kTerrainUndoSliderPart);
    for (int k = 0; k < 20; ++k) {
        // Twenty cells of 12 pixels run from X + 4 to X + 244, which the frame and the hit area
        // below enclose; changing the count or the cell width means changing those numbers too.
        const int left = X + 4 + 12 * k;
        FillUiRectInt(left, Y, left + 12, Y + 24, k <= limit ? 0x407898 : 0x204060, alpha);
        DrawUiFrameRect(left, Y, left + 12, Y + 24, alpha, hovered ? 0x90C0FF : 0x78B8F8);
    }
    if (hovered)
        FillUiRectInt(X + 4, Y, X + 245, Y + 25, 0x60A0D0, alpha * 2 / 10);
    DrawUiFrameRect(X + 3, Y - 1, X + 245, Y + 25, alpha, 0x192C46);
    // The handle starts one pixel inside its cell: level 3 puts it at 41 while the cell begins at
    // 40.
    if (selected >= 0 && selected < 20)
        DrawWindowPartHit(kFramesLevelHandle, kTerrainWindow, 12 * selected + 5, dy + 1, alpha, 11.0f / 19.0f, 1.15f,
                          0);
    FramesSetSelectorHit(kTerrainUndoSliderPart, kTerrainWindow, X + 3, Y - 1, X + 245, Y + 25);
}
