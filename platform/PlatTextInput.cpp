#include "platform/PlatTextInput.h"

#include "platform/PlatCodePage.h"

#include <SDL.h>

namespace {

bool VideoUp() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

// The caret rectangle last handed to the input method: the edit box gives it
// every frame, and each hand-over is a message to the input method.
SDL_Rect s_CaretRect{};
bool s_CaretRectSent = false;

} // namespace

void PlatPrepareTextInput()
{
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    // The program draws the composition over its own text field; the input
    // method keeps its candidate window.
    SDL_SetHint(SDL_HINT_IME_INTERNAL_EDITING, "0");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
}

bool PlatIsTextInputOn() { return VideoUp() && SDL_IsTextInputActive() == SDL_TRUE; }

void PlatSetTextInput(bool on)
{
    if (!VideoUp())
        return;
    if (on) {
        s_CaretRectSent = false;
        SDL_StartTextInput();
    }
    else
        SDL_StopTextInput();
}

void PlatClearComposition()
{
    if (VideoUp())
        SDL_ClearComposition();
}

void PlatSetTextInputRect(int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (!VideoUp())
        return;
    SDL_Rect rect{x, y, width, height};
    if (s_CaretRectSent && rect.x == s_CaretRect.x && rect.y == s_CaretRect.y && rect.w == s_CaretRect.w &&
        rect.h == s_CaretRect.h)
        return;
    s_CaretRect = rect;
    s_CaretRectSent = true;
    SDL_SetTextInputRect(&rect);
}

bool PlatHasClipboardText() { return VideoUp() && SDL_HasClipboardText() == SDL_TRUE; }

std::u16string PlatGetClipboardText()
{
    if (!VideoUp())
        return {};
    char* text = SDL_GetClipboardText();
    if (!text)
        return {};
    std::u16string result = PlatUtf8ToUtf16(text);
    SDL_free(text);
    return result;
}

bool PlatSetClipboardText(std::u16string_view text)
{
    if (!VideoUp())
        return false;
    const std::string utf8 = PlatUtf16ToUtf8(text);
    return SDL_SetClipboardText(utf8.c_str()) == 0;
}
