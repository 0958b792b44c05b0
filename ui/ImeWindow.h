#pragma once
#include <cstdint>
#include <string>

// What the text entry asks of the window system's input method and
// clipboard. The application fills one from the platform layer at start-up
// and stores it in the focus record (ImeFocusRecord::Window); tests store a
// fake. Every member may be null: a missing service does nothing and
// answers "nothing there".
//
// The input method delivers its results as character messages (see
// RouteImeMessage); the composition in progress is read from here whenever
// it is needed, as the drawing does every frame.
struct ImeComposition {
    // The composition string; empty when nothing is being composed.
    std::u16string Text;
    // The composition cursor in UTF-16 units of Text (0..length).
    int32_t Cursor = 0;
    // The clause the input method is converting (its target), in UTF-16
    // units: start and length; length 0 when it marks none.
    int32_t TargetStart = 0;
    int32_t TargetLength = 0;
};

struct ImeWindow {
    // Whether the window takes typed text (the input method's open status):
    // read and set.
    bool (*GetOpenStatus)() = nullptr;
    void (*SetOpenStatus)(bool open) = nullptr;
    // Drops the composition in progress.
    void (*CancelComposition)() = nullptr;
    // The composition in progress.
    ImeComposition (*GetComposition)() = nullptr;
    // Where the input method's own candidate window should open: the caret's
    // rectangle in client pixels.
    void (*SetCaretRect)(int32_t x, int32_t y, int32_t width, int32_t height) = nullptr;

    // The clipboard, as text.
    bool (*HasClipboardText)() = nullptr;
    std::u16string (*GetClipboardText)() = nullptr;
    // False when the clipboard did not take the text.
    bool (*SetClipboardText)(const std::u16string& text) = nullptr;

    // Whether a key is down at this moment (virtual-key code, kVk...).
    bool (*IsKeyDown)(int virtualKey) = nullptr;
    // Whether the program is the active application.
    bool (*IsAppActive)() = nullptr;
};
