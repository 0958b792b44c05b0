/*
 * Feeds hand-built SDL events to the input translator and compares what comes out with window
 * messages in the Win32 style. A table first pins down which virtual key an SDL key gives. The
 * fixture tests then look at two results: the messages returned for one event, and the state the
 * translator keeps between events, such as key states, cursor position, client size and
 * composition. That state carries over from one send to the next, so the order of the sends within
 * a test matters. Each fixture test starts with a new translator.
 */
#include "platform/PlatInput.h"
#include "platform/PlatInputKeys.h"
#include "platform/PlatInputTranslator.h"

// The tests build SDL events by hand; only the event types are needed.
#include <SDL2/SDL_events.h>

#include <gtest/gtest.h>

#include <string>

#include <cstring>
#include <vector>

namespace {

// One row of the key table: the three inputs of PlatVirtualKeyFromSdl and the virtual key it must
// return. A Vk of 0 stands for no virtual key, as for SDLK_UNKNOWN.
struct KeyCase {
    int32_t Keycode;
    int32_t Scancode;
    uint16_t Modifiers;
    uint8_t Vk;
};

TEST(PlatInputKeysTest, MapsSdlKeysToVirtualKeys)
{
    // Several rows share a scancode to show which input wins. On SDL_SCANCODE_A, 'q' gives 'Q' but
    // 0x0444 gives 'A': a Latin letter goes by keycode, and the position is the fallback. On the
    // digit row the position wins, so '-' on the 6 key gives '6'. Function keys count up from
    // 0x70, so F24 is 0x70 + 23 = 0x87. Keypad digits need KMOD_NUM: KP_4 is 0x64 with it and
    // kVkLeft without.
    const KeyCase cases[] = {
        {'a', SDL_SCANCODE_A, 0, 'A'},
        {'z', SDL_SCANCODE_Z, 0, 'Z'},
        {'q', SDL_SCANCODE_A, 0, 'Q'},          // a layout that types "q" there
        {0x0444, SDL_SCANCODE_A, 0, 'A'},       // a non-Latin layout: by position
        {'1', SDL_SCANCODE_1, 0, '1'},
        {'&', SDL_SCANCODE_1, 0, '1'},          // the digit row whatever it types
        {'-', SDL_SCANCODE_6, 0, '6'},
        {'0', SDL_SCANCODE_0, 0, '0'},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, 0, kVkSpace},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, 0, kVkReturn},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0, kVkEscape},
        {SDLK_TAB, SDL_SCANCODE_TAB, 0, kVkTab},
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0, kVkBack},
        {',', SDL_SCANCODE_COMMA, 0, kVkOemComma},
        {'.', SDL_SCANCODE_PERIOD, 0, kVkOemPeriod},
        {';', SDL_SCANCODE_COMMA, 0, kVkOem1},  // punctuation by the character typed
        {':', SDL_SCANCODE_APOSTROPHE, 0, kVkOem7}, // no US key types it: by position
        {SDLK_HOME, SDL_SCANCODE_HOME, 0, kVkHome},
        {SDLK_END, SDL_SCANCODE_END, 0, kVkEnd},
        {SDLK_PAGEUP, SDL_SCANCODE_PAGEUP, 0, kVkPrior},
        {SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN, 0, kVkNext},
        {SDLK_INSERT, SDL_SCANCODE_INSERT, 0, kVkInsert},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, 0, kVkDelete},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, 0, kVkLeft},
        {SDLK_UP, SDL_SCANCODE_UP, 0, kVkUp},
        {SDLK_RIGHT, SDL_SCANCODE_RIGHT, 0, kVkRight},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, 0, kVkDown},
        {SDLK_F1, SDL_SCANCODE_F1, 0, 0x70},
        {SDLK_F10, SDL_SCANCODE_F10, 0, 0x79},
        {SDLK_F12, SDL_SCANCODE_F12, 0, 0x7B},
        {SDLK_F13, SDL_SCANCODE_F13, 0, 0x7C},
        {SDLK_F24, SDL_SCANCODE_F24, 0, 0x87},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, KMOD_NUM, 0x60},
        {SDLK_KP_4, SDL_SCANCODE_KP_4, KMOD_NUM, 0x64},
        {SDLK_KP_9, SDL_SCANCODE_KP_9, KMOD_NUM, 0x69},
        {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, KMOD_NUM, kVkDecimal},
        {SDLK_KP_4, SDL_SCANCODE_KP_4, 0, kVkLeft}, // Num Lock off
        {SDLK_KP_7, SDL_SCANCODE_KP_7, 0, kVkHome},
        {SDLK_KP_5, SDL_SCANCODE_KP_5, 0, kVkClear},
        {SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD, 0, kVkDelete},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 0, kVkReturn},
        {SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS, 0, kVkAdd},
        {SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS, 0, kVkSubtract},
        {SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY, 0, kVkMultiply},
        {SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE, 0, kVkDivide},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, 0, kVkLShift},
        {SDLK_RSHIFT, SDL_SCANCODE_RSHIFT, 0, kVkRShift},
        {SDLK_LCTRL, SDL_SCANCODE_LCTRL, 0, kVkLControl},
        {SDLK_RCTRL, SDL_SCANCODE_RCTRL, 0, kVkRControl},
        {SDLK_LALT, SDL_SCANCODE_LALT, 0, kVkLMenu},
        {SDLK_RALT, SDL_SCANCODE_RALT, 0, kVkRMenu},
        {SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, 0, kVkCapital},
        {SDLK_NUMLOCKCLEAR, SDL_SCANCODE_NUMLOCKCLEAR, 0, kVkNumLock},
        {SDLK_PAUSE, SDL_SCANCODE_PAUSE, 0, kVkPause},
        {SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN, 0, 0},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(PlatVirtualKeyFromSdl(c.Keycode, c.Scancode, c.Modifiers), c.Vk)
            << "keycode " << c.Keycode << " scancode " << c.Scancode << " modifiers " << c.Modifiers;
    }
    // Left and right modifiers fold into one generic key; a key without sides, such as 'A', comes
    // back unchanged.
    EXPECT_EQ(PlatGenericVirtualKey(kVkRShift), kVkShift);
    EXPECT_EQ(PlatGenericVirtualKey(kVkLControl), kVkControl);
    EXPECT_EQ(PlatGenericVirtualKey(kVkRMenu), kVkMenu);
    EXPECT_EQ(PlatGenericVirtualKey('A'), 'A');
}

// Holds the translator and the helpers that build mouse, key and window events. Each helper zeroes
// the event first, so a field it doesn't set reaches the translator as 0. Text and composition
// events are built in the tests that need them.
class PlatInputTranslatorTest : public testing::Test {
protected:
    // The window the translator is bound to. An event with another id, such as kWindow + 1, must
    // give no messages and change no state.
    static constexpr uint32_t kWindow = 7;

    // Starts with an empty vector, so the result holds the messages of this one event only, while
    // the translator's own state lives on.
    std::vector<PlatMessage> Send(const SDL_Event& e)
    {
        std::vector<PlatMessage> out;
        input.Translate(e, out);
        return out;
    }
    // The state argument is SDL's mask of the buttons held during the move, such as
    // SDL_BUTTON_LMASK; it is not a press and needs no Button call before it.
    std::vector<PlatMessage> Motion(int32_t x, int32_t y, uint32_t state = 0, uint32_t time = 0)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = kWindow;
        e.motion.timestamp = time;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = state;
        return Send(e);
    }
    // The time is in milliseconds and decides whether two presses pair up as a double click, so
    // tests must choose it with the earlier presses in mind.
    std::vector<PlatMessage> Button(bool down, uint8_t button, int32_t x, int32_t y, uint32_t time)
    {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = kWindow;
        e.button.timestamp = time;
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        return Send(e);
    }
    // The mod argument only fills the event's modifier field. It doesn't press the modifier key
    // itself, so a test that needs Alt or Ctrl held sends that key's press first.
    std::vector<PlatMessage> Key(bool down, int32_t keycode, SDL_Scancode scancode, uint16_t mod = 0,
                                 bool repeat = false)
    {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = kWindow;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat ? 1 : 0;
        e.key.keysym.sym = keycode;
        e.key.keysym.scancode = scancode;
        e.key.keysym.mod = mod;
        return Send(e);
    }
    // Fills both the whole and the precise vertical amount. The cast drops the fraction, so 0.5
    // gives y = 0 and preciseY = 0.5, and only a translator that reads the precise field sees the
    // half notch.
    std::vector<PlatMessage> Wheel(float y, bool flipped = false, float x = 0.0f)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = kWindow;
        e.wheel.preciseY = y;
        e.wheel.y = static_cast<Sint32>(y);
        e.wheel.preciseX = x;
        e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        return Send(e);
    }
    // For a size change data1 and data2 are the width and height. The window argument lets a test
    // send the event of a foreign window.
    std::vector<PlatMessage> Window(SDL_WindowEventID id, int32_t data1 = 0, int32_t data2 = 0,
                                    uint32_t window = kWindow)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = window;
        e.window.event = static_cast<Uint8>(id);
        e.window.data1 = data1;
        e.window.data2 = data2;
        return Send(e);
    }

    PlatInputTranslator input{kWindow};
};

TEST_F(PlatInputTranslatorTest, MouseMessagesCarrySigned16BitClientCoordinates)
{
    auto m = Motion(10, 20);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].Message, kPlatMsgMouseMove);
    EXPECT_EQ(PlatMouseX(m[0].LParam), 10);
    EXPECT_EQ(PlatMouseY(m[0].LParam), 20);

    // Outside the window while captured: negative coordinates survive.
    m = Motion(-5, -7, SDL_BUTTON_LMASK);
    ASSERT_EQ(m.size(), 1u);
    // A coordinate must be sign-extended when it is read back: -5 is 0xFFFB in 16 bits and would
    // read as 65531 if taken as unsigned.
    EXPECT_EQ(PlatMouseX(m[0].LParam), -5);
    EXPECT_EQ(PlatMouseY(m[0].LParam), -7);
    // The button flag comes from the motion event's own mask, as no press was sent before it.
    EXPECT_EQ(PlatLowWord(m[0].WParam), kPlatMkLButton);

    int32_t x = 0, y = 0;
    // The kept position follows the last motion even outside the window.
    ASSERT_TRUE(input.GetCursorPos(&x, &y));
    EXPECT_EQ(x, -5);
    EXPECT_EQ(y, -7);
}

TEST_F(PlatInputTranslatorTest, ButtonsGiveTheirMessagesAndKeyStateBits)
{
    // Shift is held through a key event, so kPlatMkShift in the mouse messages below shows that
    // mouse messages draw on the keyboard state.
    Key(true, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT);
    auto m = Button(true, SDL_BUTTON_LEFT, 5, 6, 100);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].Message, kPlatMsgLButtonDown);
    // A press already counts its own button among those held.
    EXPECT_EQ(PlatLowWord(m[0].WParam), kPlatMkLButton | kPlatMkShift);
    EXPECT_EQ(input.GetKeyState(kVkLButton) & kPlatKeyDown, kPlatKeyDown);

    m = Button(true, SDL_BUTTON_RIGHT, 5, 6, 5000);
    EXPECT_EQ(m[0].Message, kPlatMsgRButtonDown);
    EXPECT_EQ(PlatLowWord(m[0].WParam), kPlatMkLButton | kPlatMkRButton | kPlatMkShift);

    m = Button(false, SDL_BUTTON_LEFT, 5, 6, 5100);
    EXPECT_EQ(m[0].Message, kPlatMsgLButtonUp);
    // A release no longer counts its own button: the left flag is gone, while the right button and
    // Shift stay.
    EXPECT_EQ(PlatLowWord(m[0].WParam), kPlatMkRButton | kPlatMkShift);
    EXPECT_EQ(input.GetKeyState(kVkLButton) & kPlatKeyDown, 0);

    m = Button(true, SDL_BUTTON_MIDDLE, 5, 6, 9000);
    EXPECT_EQ(m[0].Message, kPlatMsgMButtonDown);
    m = Button(true, SDL_BUTTON_X1, 5, 6, 12000);
    EXPECT_EQ(m[0].Message, kPlatMsgXButtonDown);
    // Both X buttons share one pair of messages, and the high word tells them apart: 1 for X1, 2
    // for X2.
    EXPECT_EQ(PlatHighWord(m[0].WParam), 1);
    // X2 was never pressed here, yet its release still gives a message.
    m = Button(false, SDL_BUTTON_X2, 5, 6, 12100);
    EXPECT_EQ(m[0].Message, kPlatMsgXButtonUp);
    EXPECT_EQ(PlatHighWord(m[0].WParam), 2);
}

TEST_F(PlatInputTranslatorTest, SecondPressWithinTimeAndBoxIsADoubleClick)
{
    struct Case {
        const char* Name;
        uint32_t SecondTime;
        int32_t SecondX, SecondY;
        uint32_t Expected;
    };
    // The first press is at (10, 10) at time 1000. A second at 1500 is 500 ms later and still
    // pairs, while 1501 is too late; the time runs from press to press, not from the release at
    // 1080. A move of 2 on both axes, to (12, 8), stays within the box, and a move of 3, to x =
    // 13, leaves it.
    const Case cases[] = {
        {"in time, moved 2", 1500, 12, 8, kPlatMsgLButtonDblClk},
        {"at the limit", 1500, 10, 10, kPlatMsgLButtonDblClk},
        {"too late", 1501, 10, 10, kPlatMsgLButtonDown},
        {"too far", 1100, 13, 10, kPlatMsgLButtonDown},
    };
    for (const Case& c : cases) {
        PlatInputTranslator fresh(kWindow);
        // Each row needs a translator with no earlier press, or the last press of the row before
        // could pair with this row's first one.
        input = fresh;
        Button(true, SDL_BUTTON_LEFT, 10, 10, 1000);
        Button(false, SDL_BUTTON_LEFT, 10, 10, 1080);
        const auto m = Button(true, SDL_BUTTON_LEFT, c.SecondX, c.SecondY, c.SecondTime);
        ASSERT_EQ(m.size(), 1u);
        EXPECT_EQ(m[0].Message, c.Expected) << c.Name;
    }

    // After a double click the next press starts afresh.
    input = PlatInputTranslator(kWindow);
    EXPECT_EQ(Button(true, SDL_BUTTON_LEFT, 10, 10, 2000)[0].Message, kPlatMsgLButtonDown);
    Button(false, SDL_BUTTON_LEFT, 10, 10, 2050);
    EXPECT_EQ(Button(true, SDL_BUTTON_LEFT, 10, 10, 2100)[0].Message, kPlatMsgLButtonDblClk);
    Button(false, SDL_BUTTON_LEFT, 10, 10, 2150);
    // This press is only 100 ms after the one at 2100, but that one already completed a pair.
    // Without the fresh start, a triple click would give two double clicks.
    EXPECT_EQ(Button(true, SDL_BUTTON_LEFT, 10, 10, 2200)[0].Message, kPlatMsgLButtonDown);
    Button(false, SDL_BUTTON_LEFT, 10, 10, 2250);
    // Another button between the presses breaks the pair.
    EXPECT_EQ(Button(true, SDL_BUTTON_RIGHT, 10, 10, 2300)[0].Message, kPlatMsgRButtonDown);
    // The last left press was at 2200, 110 ms ago and on the same spot, so only the right press at
    // 2300 keeps this from being a double click.
    EXPECT_EQ(Button(true, SDL_BUTTON_LEFT, 10, 10, 2310)[0].Message, kPlatMsgLButtonDown);
    EXPECT_EQ(Button(true, SDL_BUTTON_RIGHT, 10, 10, 2320)[0].Message, kPlatMsgRButtonDown);
    // The right presses at 2320 and 2330 follow each other directly and pair up although no
    // release came between them: the pairing looks at presses.
    EXPECT_EQ(Button(true, SDL_BUTTON_RIGHT, 10, 10, 2330)[0].Message, kPlatMsgRButtonDblClk);
}

TEST_F(PlatInputTranslatorTest, WheelGives120PerNotchAndScreenCoordinates)
{
    input.SetWindowOrigin(100, 50);
    Motion(10, 20);
    // The position comes from the last motion, not from the wheel event, and is moved by the
    // window origin: (10, 20) + (100, 50) gives (110, 70). Both calls above must therefore come
    // first.
    auto m = Wheel(1.0f);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].Message, kPlatMsgMouseWheel);
    // The distance is a signed value in the high word, so it has to be cast to int16_t before it
    // is compared.
    EXPECT_EQ(static_cast<int16_t>(PlatHighWord(m[0].WParam)), 120);
    EXPECT_EQ(PlatMouseX(m[0].LParam), 110);
    EXPECT_EQ(PlatMouseY(m[0].LParam), 70);

    EXPECT_EQ(static_cast<int16_t>(PlatHighWord(Wheel(-2.0f)[0].WParam)), -240);
    // A flipped wheel event reports the opposite sign, which the translator turns round: 1 becomes
    // -120.
    EXPECT_EQ(static_cast<int16_t>(PlatHighWord(Wheel(1.0f, true)[0].WParam)), -120);
    EXPECT_EQ(static_cast<int16_t>(PlatHighWord(Wheel(0.5f)[0].WParam)), 60);
    // 1000 notches would be 120000, more than a signed 16-bit word holds. The value is held at
    // 32767; cutting it to 16 bits would give -11072, a turn the other way.
    EXPECT_EQ(static_cast<int16_t>(PlatHighWord(Wheel(1000.0f)[0].WParam)), 32767);

    m = Wheel(0.0f, false, 1.0f);
    // A vertical amount of 0 gives no vertical message, so the horizontal one stands alone.
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].Message, kPlatMsgMouseHWheel);
}

TEST_F(PlatInputTranslatorTest, KeysKeepTheKeyboardStateAndGiveKeyMessages)
{
    auto m = Key(true, 'a', SDL_SCANCODE_A);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].Message, kPlatMsgKeyDown);
    EXPECT_EQ(m[0].WParam, uintptr_t('A'));
    // The low 16 bits of LParam are the repeat count, and bit 30 tells whether the key was already
    // down before this message.
    EXPECT_EQ(m[0].LParam & 0xFFFF, 1);
    EXPECT_EQ(m[0].LParam & (1 << 30), 0);
    EXPECT_EQ(input.GetKeyState('A'), kPlatKeyDown | kPlatKeyToggled);

    m = Key(true, 'a', SDL_SCANCODE_A, 0, true);
    EXPECT_NE(m[0].LParam & (1 << 30), 0); // already down: a repeat

    m = Key(false, 'a', SDL_SCANCODE_A);
    EXPECT_EQ(m[0].Message, kPlatMsgKeyUp);
    // Bit 31 marks a release. It is the sign bit of a 32-bit int, so the test is done on unsigned
    // values.
    EXPECT_NE(static_cast<uint32_t>(m[0].LParam) & (1u << 31), 0u);
    // The toggle bit is still set after a repeat and a release, so neither of them flips it; only
    // a fresh press does, as the next one shows.
    EXPECT_EQ(input.GetKeyState('A'), kPlatKeyToggled);
    Key(true, 'a', SDL_SCANCODE_A);
    EXPECT_EQ(input.GetKeyState('A'), kPlatKeyDown); // toggled back

    // Sided modifiers: the message names the generic key, the state has both.
    m = Key(true, SDLK_RSHIFT, SDL_SCANCODE_RSHIFT);
    EXPECT_EQ(m[0].WParam, uintptr_t(kVkShift));
    EXPECT_TRUE(input.GetKeyState(kVkRShift) & kPlatKeyDown);
    EXPECT_TRUE(input.GetKeyState(kVkShift) & kPlatKeyDown);
    Key(false, SDLK_RSHIFT, SDL_SCANCODE_RSHIFT);
    // The left Shift isn't held, so letting go of the right one frees the generic key too.
    EXPECT_FALSE(input.GetKeyState(kVkShift) & kPlatKeyDown);

    // The lock keys' toggle bits follow SDL's lock state.
    Key(true, SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK, KMOD_CAPS | KMOD_NUM);
    EXPECT_TRUE(input.GetKeyState(kVkCapital) & kPlatKeyToggled);
    // Num Lock itself was never pressed: its toggle bit is taken from KMOD_NUM in the Caps Lock
    // event.
    EXPECT_TRUE(input.GetKeyState(kVkNumLock) & kPlatKeyToggled);

    // The buffer must have room for 256 entries, as the table has one byte for each virtual key
    // code.
    uint8_t keys[256];
    input.GetKeyboardState(keys);
    // The second press of A was never released and had cleared the toggle bit, so the down bit
    // stands alone.
    EXPECT_EQ(keys['A'], kPlatKeyDown);
}

TEST_F(PlatInputTranslatorTest, AltAndF10GiveSystemKeys)
{
    // F10 is a system key by itself, with no Alt held, on both press and release.
    EXPECT_EQ(Key(true, SDLK_F10, SDL_SCANCODE_F10)[0].Message, kPlatMsgSysKeyDown);
    EXPECT_EQ(Key(false, SDLK_F10, SDL_SCANCODE_F10)[0].Message, kPlatMsgSysKeyUp);
    EXPECT_EQ(Key(true, SDLK_LALT, SDL_SCANCODE_LALT)[0].Message, kPlatMsgSysKeyDown);
    // Alt is still down from the line above. The event's modifier field is 0, so the translator
    // must go by the key state it keeps.
    const auto m = Key(true, SDLK_F4, SDL_SCANCODE_F4);
    EXPECT_EQ(m[0].Message, kPlatMsgSysKeyDown);
    // Bit 29 of LParam says that Alt was held.
    EXPECT_NE(m[0].LParam & (1 << 29), 0);
    // Ctrl with Alt (AltGr) types characters: plain key messages.
    Key(true, SDLK_LCTRL, SDL_SCANCODE_LCTRL);
    EXPECT_EQ(Key(true, 'q', SDL_SCANCODE_Q)[0].Message, kPlatMsgKeyDown);
}

// Typed text gives one message a character: codes below 0x80 as character
// messages, the rest as input-method characters with the whole code point,
// so a character outside the Basic Multilingual Plane is never split.
TEST_F(PlatInputTranslatorTest, TextBecomesOneMessageACharacter)
{
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = kWindow;
    std::strcpy(e.text.text, "a\xC3\xA9\xE6\x97\xA5\xF0\x9F\x98\x80"); // a é 日 😀
    const auto m = Send(e);
    // The text is 1 + 2 + 3 + 4 = 10 bytes of UTF-8 but four characters; C3 A9, for example,
    // decodes to 0xE9. In UTF-16 units 0x1F600 would take two, and there would be five messages.
    const std::pair<uint32_t, uintptr_t> expected[] = {
        {kPlatMsgChar, 'a'}, {kPlatMsgImeChar, 0xE9}, {kPlatMsgImeChar, 0x65E5}, {kPlatMsgImeChar, 0x1F600}};
    ASSERT_EQ(m.size(), std::size(expected));
    for (size_t i = 0; i < m.size(); ++i) {
        EXPECT_EQ(m[i].Message, expected[i].first) << i;
        EXPECT_EQ(m[i].WParam, expected[i].second) << i;
    }
}

// The key presses that type control characters are followed by them, as the
// window system's translation does; other keys and key releases are not.
TEST_F(PlatInputTranslatorTest, ControlKeysTypeTheirCharacters)
{
    struct Case {
        int32_t Keycode;
        SDL_Scancode Scancode;
        uint16_t Mod;
        uintptr_t Char; // 0: no character message
    };
    // Ctrl with a letter types the letter's place in the alphabet: 'a' gives 1 and 'x' gives 24.
    // The same 'a' without Ctrl gives no character here, or it would be typed twice once its text
    // event came.
    const Case cases[] = {
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, 0, 8},
        {SDLK_TAB, SDL_SCANCODE_TAB, 0, 9},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, 0, 13},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, 0, 13},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, 0, 27},
        {'a', SDL_SCANCODE_A, KMOD_LCTRL, 1},
        {'x', SDL_SCANCODE_X, KMOD_LCTRL, 24},
        {'a', SDL_SCANCODE_A, 0, 0},            // the letter itself comes as text
        {SDLK_LEFT, SDL_SCANCODE_LEFT, 0, 0},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, 0, 0},
    };
    for (const Case& c : cases) {
        // Rows with Ctrl press the key as well as set the modifier, so that the kept key state and
        // the event agree.
        const bool ctrl = (c.Mod & KMOD_LCTRL) != 0;
        if (ctrl)
            Key(true, SDLK_LCTRL, SDL_SCANCODE_LCTRL);
        const auto down = Key(true, c.Keycode, c.Scancode, c.Mod);
        ASSERT_FALSE(down.empty());
        EXPECT_EQ(down[0].Message, kPlatMsgKeyDown) << c.Keycode;
        if (c.Char == 0) {
            EXPECT_EQ(down.size(), 1u) << c.Keycode;
        } else {
            ASSERT_EQ(down.size(), 2u) << c.Keycode;
            // The character comes after the key message, never before it.
            EXPECT_EQ(down[1].Message, kPlatMsgChar) << c.Keycode;
            EXPECT_EQ(down[1].WParam, c.Char) << c.Keycode;
        }
        EXPECT_EQ(Key(false, c.Keycode, c.Scancode, c.Mod).size(), 1u) << c.Keycode;
        // Ctrl must be let go again, or the later row with a plain 'a' would run with it held.
        if (ctrl)
            Key(false, SDLK_LCTRL, SDL_SCANCODE_LCTRL);
    }
}

// The composition in progress is kept with its cursor and converting clause
// in UTF-16 units (the input method counts characters); its start, each
// change and its end are messages, and typed text ends it.
TEST_F(PlatInputTranslatorTest, CompositionIsKeptAndAnnounced)
{
    SDL_Event e{};
    e.type = SDL_TEXTEDITING;
    e.edit.windowID = kWindow;
    std::strcpy(e.edit.text, "\xF0\x9F\x98\x80\xE3\x81\x8B\xE3\x81\xAA"); // 😀かな
    // Counted in characters: the cursor stands after the first one, and the clause covers the two
    // after it.
    e.edit.start = 1;
    e.edit.length = 2;
    auto m = Send(e);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].Message, kPlatMsgImeStartComposition);
    EXPECT_EQ(m[1].Message, kPlatMsgImeComposition);
    EXPECT_EQ(m[1].LParam, kPlatGcsCompStr);
    EXPECT_EQ(input.GetComposition().Text, u"\U0001F600かな");
    // The first character takes two UTF-16 units, so a start of 1 character becomes 2. The two
    // kana take one unit each, so the length stays 2.
    EXPECT_EQ(input.GetComposition().Cursor, 2);
    EXPECT_EQ(input.GetComposition().SelectionStart, 2);
    EXPECT_EQ(input.GetComposition().SelectionLength, 2);

    // A long composition comes in the long form, whose text the taker frees.
    SDL_Event x{};
    x.type = SDL_TEXTEDITING_EXT;
    x.editExt.windowID = kWindow;
    std::string longText;
    for (int i = 0; i < 20; ++i)
        longText += "\xE3\x81\x82"; // あ x 20: 60 bytes
    // The copy is made with SDL's allocator to match the SDL_free of whoever takes the event. The
    // test must not use or free the text after the send.
    x.editExt.text = SDL_strdup(longText.c_str());
    x.editExt.start = 20;
    m = Send(x);
    // A composition is already under way, so there is no second start message. The new text
    // replaces the old: 20 units, not 4 + 20.
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].Message, kPlatMsgImeComposition);
    EXPECT_EQ(input.GetComposition().Text.size(), 20u);
    EXPECT_EQ(input.GetComposition().Cursor, 20);
    EXPECT_EQ(input.GetComposition().SelectionLength, 0);

    // Start and length past the text are held to its end.
    e.edit.start = 9;
    e.edit.length = 9;
    Send(e);
    // The text has three characters in four UTF-16 units, so a start of 9 ends up at 4, and
    // nothing is left there for the clause to cover.
    EXPECT_EQ(input.GetComposition().Cursor, 4);
    EXPECT_EQ(input.GetComposition().SelectionLength, 0);

    // The result ends the composition before its characters arrive.
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    t.text.windowID = kWindow;
    std::strcpy(t.text.text, "\xE4\xBB\xAE"); // 仮
    m = Send(t);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].Message, kPlatMsgImeEndComposition);
    EXPECT_EQ(m[1].Message, kPlatMsgImeChar);
    EXPECT_EQ(m[1].WParam, 0x4EEEu);
    EXPECT_TRUE(input.GetComposition().Text.empty());

    // An emptied composition ends too; another window's is not ours.
    Send(e);
    e.edit.text[0] = 0;
    m = Send(e);
    // The change to an empty text still gives a message of its own, and the end follows it.
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[1].Message, kPlatMsgImeEndComposition);
    std::strcpy(e.edit.text, "a");
    e.edit.windowID = kWindow + 1;
    EXPECT_TRUE(Send(e).empty());
    EXPECT_TRUE(input.GetComposition().Text.empty());
}

TEST_F(PlatInputTranslatorTest, WindowEvents)
{
    Key(true, 'w', SDL_SCANCODE_W);
    auto m = Window(SDL_WINDOWEVENT_FOCUS_LOST);
    // Losing the focus frees the held W without a key-up message: the deactivation is the only one
    // sent.
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].Message, kPlatMsgActivateApp);
    // WParam is 0 when the program loses the focus and 1 when it gains it.
    EXPECT_EQ(m[0].WParam, 0u);
    EXPECT_FALSE(input.GetKeyState('W') & kPlatKeyDown); // every key let go

    m = Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(m[0].Message, kPlatMsgActivateApp);
    EXPECT_EQ(m[0].WParam, 1u);
    EXPECT_EQ(Window(SDL_WINDOWEVENT_CLOSE)[0].Message, kPlatMsgClose);

    Window(SDL_WINDOWEVENT_SIZE_CHANGED, 1280, 720);
    int32_t w = 0, h = 0;
    input.GetClientSize(&w, &h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);

    // Events of another window are not ours.
    EXPECT_TRUE(Window(SDL_WINDOWEVENT_CLOSE, 0, 0, kWindow + 1).empty());

    // The cursor reads as outside once it has left with no button held.
    Motion(30, 40);
    Window(SDL_WINDOWEVENT_LEAVE);
    int32_t x = 0, y = 0;
    // The call still succeeds after the cursor has left, with (-1, -1) as the position; it fails
    // only while no mouse event has come at all.
    ASSERT_TRUE(input.GetCursorPos(&x, &y));
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);
    // The next motion ends the outside state without an enter event.
    Motion(31, 41);
    ASSERT_TRUE(input.GetCursorPos(&x, &y));
    EXPECT_EQ(x, 31);
}

TEST_F(PlatInputTranslatorTest, NoCursorBeforeTheFirstMouseEvent)
{
    int32_t x = 0, y = 0;
    EXPECT_FALSE(input.GetCursorPos(&x, &y));
}

} // namespace
