#pragma once
#include <cstdint>
#include <functional>

class PlatInputTranslator;

struct InputPoint {
    int32_t X = 0;
    int32_t Y = 0;
};

// left <= x < right, top <= y < bottom.
struct InputRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
};

// What the input state reads outside itself: the window system's cursor,
// client area, keyboard and double-click time, the frame time of the game
// clock, and whether the keyboard belongs to the game this frame. The
// application installs one at start-up; tests install fakes.
class IInputEnvironment {
public:
    virtual ~IInputEnvironment() = default;
    // The cursor in client coordinates of the device window; false when it
    // cannot be read.
    virtual bool GetCursorPos(InputPoint* point) = 0;
    // The client rectangle of the device window.
    virtual InputRect GetClientRect() = 0;
    // The 256 keyboard-state bytes of this moment (bit 0x80: down); read once
    // a frame. A key that went down and up since the last read reads as down.
    virtual void GetKeyboardState(uint8_t keys[256]) = 0;
    virtual uint32_t GetDoubleClickTime() = 0;
    // The clamped frame time in milliseconds as the scene last stored it.
    virtual uint32_t GetFrameDeltaMs() = 0;
    // True when the application is active and no IME listener has the focus.
    virtual bool IsKeyboardForGame() = 0;
};

// Installs the environment (null: none); returns the previous one. Without
// one the cursor cannot be read, the keyboard counts as not the game's, the
// frame time is 0 and the double-click time kPlatDoubleClickTimeMs.
IInputEnvironment* SetInputEnvironment(IInputEnvironment* environment);
IInputEnvironment* GetInputEnvironment();

// The environment of a running program: the window system's half from the
// main window's event translator, the rest from the two functions the
// application gives (the game clock's frame time; its active flag and the
// IME focus).
class CTranslatorInputEnvironment : public IInputEnvironment {
public:
    CTranslatorInputEnvironment(PlatInputTranslator& input, std::function<uint32_t()> frameDeltaMs,
                                std::function<bool()> keyboardForGame);

    bool GetCursorPos(InputPoint* point) override;
    InputRect GetClientRect() override;
    void GetKeyboardState(uint8_t keys[256]) override;
    uint32_t GetDoubleClickTime() override;
    uint32_t GetFrameDeltaMs() override;
    bool IsKeyboardForGame() override;

private:
    PlatInputTranslator& m_Input;
    std::function<uint32_t()> m_FrameDeltaMs;
    std::function<bool()> m_KeyboardForGame;
};
