/*
 * Draws the buttons, rows and switches of the windows and registers their clickable rectangles in
 * the same pass, so that picture and hit area share one position. The part buttons pass through
 * DrawPartButtonOffset and DrawPartButtonInWindow to DrawPartButtonCore, which takes look, size
 * and label from g_UiParts. The other routines take window-relative positions, add the window's
 * origin and compose plates, bars and pictures themselves. DrawPartButtonSelectable and
 * DrawCommandButton write into the part's record before drawing, and those values stay there for
 * later draws.
 */
#include "ui/UiButtons.h"

#include "core/GameOptions.h"
#include "render/GLib.h"
#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/UiFrame.h"
#include "ui/UiInput.h"
#include "ui/UiNumbers.h"
#include "ui/UiPart.h"
#include "ui/UiPartTable.h"
#include "ui/UiPrimitives.h"
#include "ui/UiSprites.h"
#include "ui/UiText.h"
#include "ui/UiTextures.h"
#include "core/GameWindowIds.h"

namespace {

constexpr uint32_t kButtonFace = 0xFDFCF8;
constexpr uint32_t kButtonHoverTint = 0xFFF5CD;
constexpr uint32_t kButtonSelectedTint = 0xFFE478;
constexpr int kButtonTintAlpha = 128;
constexpr uint32_t kButtonOutline = 0xADC0CE;
constexpr uint32_t kPlateFace = 0xC6E0F0;
constexpr uint32_t kPlateBottomLine = 0x9DB0BE;
constexpr uint32_t kButtonWhite = 0xFFFFFF;
constexpr int kLabelTextSize = 4;
constexpr int kPlateHoverPart = 622;
constexpr int kMarkerPart = 457;
constexpr int kSwitchOffPart = 459;
constexpr uint8_t kRowHoverStyle = 1;

bool ButtonsPartOk(int part)
{
    return part >= 0 && part < kUiPartCount;
}

bool ButtonsWindowOk(int window)
{
    return window >= 0 && window < kGameWindowCount;
}

// Part 0 counts as no part, so callers that pass 0 for a row without a click area get no hover
// look.
bool ButtonsHovered(int part)
{
    return part > 0 && part < kUiPartCount && g_UiParts[part].Hovered == 1;
}

bool ButtonsHasText(const char16_t* text)
{
    return text && text[0] != 0;
}

// A plate part stretched to `width` at window coordinates, not registered.
void ButtonsDrawPlate(int part, int x, int y, int width, int alpha)
{
    // The scale takes 256 as the plate's natural width: a width of 128 is drawn at 0.5. The height
    // is not scaled.
    DrawUiPart(part, static_cast<float>(x), static_cast<float>(y), 0, 0, alpha, static_cast<float>(width) / 256.0f,
               1.0f, kButtonWhite, 0);
}

void ButtonsDrawPartAt(int part, int x, int y, int alpha)
{
    DrawUiPart(part, static_cast<float>(x), static_cast<float>(y), 0, 0, alpha, 1.0f, 1.0f, kButtonWhite, 0);
}

} // namespace

// Draws a part in the look its Style selects: flat, framed or, for other values, a picture. x and
// y are the window's origin, dx and dy the place inside it; the sum is used for drawing and for
// the click area alike, so a shifted button is also clicked at its shifted place.
void DrawPartButtonCore(int part, int x, int y, int dx, int dy, int alpha)
{
    if (!ButtonsPartOk(part))
        return;
    UiPart& p = g_UiParts[part];
    x += dx;
    y += dy;
    // The last pixel inside the button, not the first one beyond it: x = 100 with a width of 50
    // gives 149.
    const int right = x + p.Width - 1;
    const int bottom = y + p.Height - 1;
    const bool hovered = ButtonsHovered(part);
    const char16_t* label = p.LabelItem >= 0 ? GetWindowText(p.OwnerWindow, p.LabelItem) : nullptr;
    if (p.Style == kButtonStyleFlat) {
        FillUiRectInt(x + 1, y + 1, right - 1, bottom - 1, kButtonFace, alpha);
        // A highlight value of 1 asks for a tint here, while the picture look below reads values
        // from 2 up as texture numbers. A button both hovered and selected gets both tints, the
        // selected one on top. The outline follows them so that it stays untinted.
        if (hovered && p.HoverHighlight == 1)
            FillUiRectInt(x + 1, y + 1, right - 1, bottom - 1, kButtonHoverTint, kButtonTintAlpha);
        if (p.Selected && p.SelectedHighlight == 1)
            FillUiRectInt(x + 1, y + 1, right - 1, bottom - 1, kButtonSelectedTint, kButtonTintAlpha);
        DrawUiFrameRect(x + 1, y + 1, right - 1, bottom - 1, alpha, kButtonOutline);
        if (ButtonsHasText(label))
            DrawWindowText(x + (right - x) / 2 + 2, y + (bottom - y) / 2 - 5, kLabelTextSize, alpha,
                           kTextDarkColour, 1, label);
    } else if (p.Style == kButtonStyleFramed) {
        FillUiRectInt(x, y, right, bottom, kPlateFace, alpha);
        DrawUiFrameRect(x, y, right, bottom, alpha, kButtonOutline);
        DrawUiLine(x, bottom, right, bottom, alpha, kPlateBottomLine);
        // This look has no selected state. The tint is drawn after the frame and therefore stays
        // one pixel inside it.
        if (hovered && p.HoverHighlight == 1)
            FillUiRectInt(x + 1, y + 1, right - 1, bottom - 1, kButtonHoverTint, kButtonTintAlpha);
        if (ButtonsHasText(label))
            DrawWindowText(x + 8, y + (bottom - y) / 2 - 5, kLabelTextSize, alpha, kTextDarkColour, 0, label);
    } else {
        // Hover wins over selection: a hovered, selected part shows its hover picture when it has
        // one, otherwise its selected picture.
        int picture = p.Texture;
        if (hovered && p.HoverHighlight >= 2)
            picture = p.HoverHighlight;
        else if (p.Selected && p.SelectedHighlight >= 2)
            picture = p.SelectedHighlight;
        // A drawn-only part shows its picture; a box without one of its own
        // (a command button made inactive) shows only its label.
        if ((p.Kind % 2 == 1 && picture != 0) || picture >= 2) {
            // The load comes before the lookup, and a picture that is still not available is
            // skipped without stopping the registration below.
            LoadUiTexture(picture);
            GfxTexture* texture = GetUiTexture(picture);
            if (texture && g_pGLib) {
                // The sprite look keeps its picture offset in the first two
                // spare words of the part record.
                g_pGLib->DrawImage(texture, x + p.Reserved2[0] + g_UiDrawOffsetX, y + p.Reserved2[1] + g_UiDrawOffsetY,
                                   g_UiTextures[picture].Width, g_UiTextures[picture].Height,
                                   MakeUiColour(kButtonWhite, alpha));
            }
        }
    }
    // Done for each look, even when no picture was drawn, and under the part's own window.
    RegisterPartRect(x, part, p.OwnerWindow, y, p.Width, p.Height);
}

void DrawPartButton(int part, int alpha)
{
    DrawPartButtonOffset(part, 0, 0, alpha);
}

void DrawPartButtonOffset(int part, int dx, int dy, int alpha)
{
    if (!ButtonsPartOk(part))
        return;
    DrawPartButtonInWindow(part, g_UiParts[part].OwnerWindow, dx, dy, alpha);
}

// Only the position comes from `window`. The label text and the click registration still use the
// part's OwnerWindow.
void DrawPartButtonInWindow(int part, int window, int dx, int dy, int alpha)
{
    if (!ButtonsPartOk(part) || !ButtonsWindowOk(window))
        return;
    const UiPart& p = g_UiParts[part];
    const GameWindowRecord& w = g_GameWindows[window];
    DrawPartButtonCore(part, w.x, w.y, p.LayoutX + dx, p.LayoutY + dy, alpha);
}

void DrawPartButtonSelectable(int part, int dx, int dy, int alpha, int selected)
{
    if (!ButtonsPartOk(part))
        return;
    // Any value other than 1 clears the state, which stays in the record until the next change.
    g_UiParts[part].Selected = selected == 1 ? 1 : 0;
    DrawPartButtonOffset(part, dx, dy, alpha);
}

// Moves and resizes the part itself before drawing it. The face is placed by the part's
// OwnerWindow but the label by `window`, so both must be the same window for the label to land on
// the button.
void DrawCommandButton(int part, int window, int layoutX, int layoutY, int width, const char16_t* label, int size,
                       int alpha, bool enabled)
{
    if (!ButtonsPartOk(part) || !ButtonsWindowOk(window))
        return;
    UiPart& p = g_UiParts[part];
    p.LayoutX = layoutX;
    p.LayoutY = layoutY;
    p.Width = width;
    if (enabled) {
        p.Kind = kUiPartClickable;
    } else {
        // The kind also decides in DrawPartButtonCore whether a part's low-numbered picture is
        // shown, so it must be set before the draw.
        p.Kind = kUiPartDrawn;
        // Face and label both fade to 70 %: 255 becomes 178. Multiplying first keeps the integer
        // division from giving 0.
        alpha = alpha * 7 / 10;
    }
    DrawPartButton(part, alpha);
    const GameWindowRecord& w = g_GameWindows[window];
    if (ButtonsHasText(label))
        DrawWindowText(w.x + layoutX + width / 2 + 1, w.y + layoutY + 2, size, alpha, kTextDarkColour, 1, label);
    else
        DrawMoney(w.x + layoutX + width - 16, w.y + layoutY + 2, 0, g_OptionTable[kOptionDigitGrouping].value, alpha,
                  kTextDarkColour);
}

// Draws a plate with centred text. With a hitPart of 0 it is a plain caption, with neither hover
// look nor click area.
void DrawTextButton(int hitPart, int window, int x, int y, int width, const char16_t* text, int alpha,
                    int platePart)
{
    if (!ButtonsWindowOk(window))
        return;
    const GameWindowRecord& w = g_GameWindows[window];
    const int X = w.x + x, Y = w.y + y;
    ButtonsDrawPlate(platePart, X, Y, width, alpha);
    // The hover plate is laid over the normal one at a quarter of the alpha, and only for parts
    // whose Style is 1.
    if (ButtonsPartOk(hitPart) && g_UiParts[hitPart].Style == kRowHoverStyle && ButtonsHovered(hitPart))
        ButtonsDrawPlate(kPlateHoverPart, X, Y, width, alpha / 4);
    if (ButtonsHasText(text))
        DrawWindowText(X + width / 2, Y + 3, kLabelTextSize, alpha, kTextLightColour, 1, text);
    // The confirmation and quit windows take every click while open.
    if (hitPart > 0 && !IsGameWindowOpen(kConfirmWindow) && !IsGameWindowOpen(kQuitConfirmationWindow))
        RegisterPartRect(X, hitPart, window, Y, width, kPlateRowHeight);
}

void DrawRowBar(int window, int part, int x, int y, int width, int alpha, bool selected)
{
    if (!ButtonsWindowOk(window))
        return;
    const GameWindowRecord& w = g_GameWindows[window];
    const int X = w.x + x, Y = w.y + y;
    uint32_t fill = selected ? 0x688898 : 0x406070;
    uint32_t line = 0x304048;
    if (ButtonsPartOk(part) && g_UiParts[part].Style == kRowHoverStyle && ButtonsHovered(part)) {
        // Lightens each colour channel by 0x10: 0x406070 becomes 0x507080, and 0x688898 becomes
        // 0x7898A8. Neither fill has a channel high enough to carry into the next one.
        fill += 0x101010;
        line = 0x405058;
    }
    FillUiRectInt(X, Y, X + width, Y + kPlateRowHeight, fill, alpha);
    DrawUiFrameRect(X, Y, X + width, Y + kPlateRowHeight, alpha, 0x202020);
    DrawUiLine(X + 1, Y + 1, X + width, Y + 1, alpha, line);
    if (part > 0)
        RegisterPartRect(X, part, window, Y, width, kPlateRowHeight);
}

void DrawOptionButton(int window, int part, int x, int y, int width, const char16_t* text, int alpha)
{
    if (!ButtonsWindowOk(window))
        return;
    const bool hovered = ButtonsHovered(part);
    // The bar routine gets the window and relative coordinates, unlike the part draws below, which
    // need the origin added. A width of 120 gives two lengths of 50.
    if (width >= 16)
        DrawThreeSliceBar(window, x + 12, y + 2, 20, (width - 20) / 2, (width - 20) / 2, 16, hovered ? 1 : 0, alpha);
    const GameWindowRecord& w = g_GameWindows[window];
    const int X = w.x + x, Y = w.y + y;
    if (part > 0 && ButtonsPartOk(part)) {
        // The marker goes first because the part's own picture is drawn over it. Without a part
        // only the bar and the text remain.
        ButtonsDrawPartAt(hovered ? kMarkerPart + 1 : kMarkerPart, X, Y, alpha);
        ButtonsDrawPartAt(part, X, Y, alpha);
        RegisterPartRect(X + 1, part, window, Y + 1, width - 8, 19);
    }
    if (ButtonsHasText(text))
        DrawWindowText(X + 34, Y + 5, kLabelTextSize, alpha, kTextLightColour, 0, text);
}

void DrawOptionButtonText(int window, int part, int x, int y, int width, int item, int alpha)
{
    // A negative item means no text and is never looked up.
    DrawOptionButton(window, part, x, y, width, item >= 0 ? GetWindowText(window, item) : nullptr, alpha);
}

void DrawToggleSwitch(int part, int window, int x, int y, int alpha, bool on)
{
    if (!ButtonsWindowOk(window))
        return;
    const GameWindowRecord& w = g_GameWindows[window];
    const int X = w.x + x, Y = w.y + y;
    // The hovered face follows each normal one: on is 457 or 458, off is 459 or 460.
    const int face = (on ? kMarkerPart : kSwitchOffPart) + (ButtonsHovered(part) ? 1 : 0);
    ButtonsDrawPartAt(face, X, Y, alpha);
    if (ButtonsPartOk(part)) {
        ButtonsDrawPartAt(part, X, Y, alpha);
        RegisterPartRect(X + 1, part, window, Y + 1, 25, 18);
    }
}

// Draws a plate with centred text and an optional picture at either end; 0 leaves a picture or the
// click area out. The whole plate is one click area, so the pictures cannot be clicked separately.
void DrawLabeledIconButton(int window, int hitPart, int leftPart, int rightPart, int x, int y, int width,
                           const char16_t* text, int alpha, int platePart)
{
    if (!ButtonsWindowOk(window))
        return;
    const GameWindowRecord& w = g_GameWindows[window];
    const int X = w.x + x, Y = w.y + y;
    ButtonsDrawPlate(platePart, X, Y, width, alpha);
    if (ButtonsHasText(text))
        DrawWindowText(X + width / 2, Y + 3, kLabelTextSize, alpha, kTextLightColour, 1, text);
    // The horizontal scale of -1 mirrors the left picture, while the right one keeps its normal
    // direction.
    if (leftPart > 0)
        DrawUiPart(leftPart, static_cast<float>(X - 2), static_cast<float>(Y + 1), 0, 0, alpha, -1.0f, 1.0f,
                   kButtonWhite, 1);
    if (rightPart > 0)
        DrawUiPart(rightPart, static_cast<float>(X + width - 14), static_cast<float>(Y + 1), 0, 0, alpha, 1.0f, 1.0f,
                   kButtonWhite, 1);
    if (hitPart > 0)
        RegisterPartRect(X, hitPart, window, Y, width, kPlateRowHeight);
}
