/*
 * Turns an SDL key event into one virtual-key code by trying a fixed sequence of rules, the first
 * that applies winning. The digit row goes by position, letters by what they type, keypad numbers
 * by Num Lock, then punctuation by character, and whatever is left by position. The helpers are
 * pure lookups that answer 0 for no match, and no state is kept between calls. Modifier keys come
 * out as left or right codes, which a separate function folds into the side-neutral ones.
 */
#include "platform/PlatInputKeys.h"

#include "platform/PlatInput.h"

#include <SDL.h>

namespace {

// Punctuation by the character the key types, read as on a US keyboard.
uint8_t VirtualKeyFromCharacter(int32_t keycode)
{
    // The cases are the characters typed without Shift, so ';' also covers ':' on a US keyboard. A
    // 0 sends the caller on to the position table.
    switch (keycode) {
    case ';': return kVkOem1;
    case '=': return kVkOemPlus;
    case ',': return kVkOemComma;
    case '-': return kVkOemMinus;
    case '.': return kVkOemPeriod;
    case '/': return kVkOem2;
    case '`': return kVkOem3;
    case '[': return kVkOem4;
    case '\\': return kVkOem5;
    case ']': return kVkOem6;
    case '\'': return kVkOem7;
    default: return 0;
    }
}

// The numeric keypad's digits and decimal point with Num Lock off.
uint8_t KeypadNavigationKey(int32_t scancode)
{
    // Takes the scancodes IsKeypadNumber accepts, and each of those has a case here.
    switch (scancode) {
    case SDL_SCANCODE_KP_0: return kVkInsert;
    case SDL_SCANCODE_KP_1: return kVkEnd;
    case SDL_SCANCODE_KP_2: return kVkDown;
    case SDL_SCANCODE_KP_3: return kVkNext;
    case SDL_SCANCODE_KP_4: return kVkLeft;
    case SDL_SCANCODE_KP_5: return kVkClear;
    case SDL_SCANCODE_KP_6: return kVkRight;
    case SDL_SCANCODE_KP_7: return kVkHome;
    case SDL_SCANCODE_KP_8: return kVkUp;
    case SDL_SCANCODE_KP_9: return kVkPrior;
    case SDL_SCANCODE_KP_PERIOD: return kVkDelete;
    default: return 0;
    }
}

// Every key by its position.
uint8_t VirtualKeyFromScancode(int32_t scancode)
{
    // The range tests rely on SDL numbering these keys consecutively, so an offset into the range
    // is an offset into the codes: the third letter position gives 'A' + 2, which is 'C'.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        return static_cast<uint8_t>('A' + (scancode - SDL_SCANCODE_A));
    // Stops at 9 because SDL places 0 after 9, while in ASCII '0' comes before '1'; the switch
    // handles 0.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
        return static_cast<uint8_t>('1' + (scancode - SDL_SCANCODE_1));
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return static_cast<uint8_t>(kVkF1 + (scancode - SDL_SCANCODE_F1));
    // SDL's F13 does not directly follow F12, but the virtual keys run on without a gap, hence the
    // second range: F13 gives 0x70 + 12 = 0x7C.
    if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F24)
        return static_cast<uint8_t>(kVkF1 + 12 + (scancode - SDL_SCANCODE_F13));
    // The Num Lock on meaning; with it off, PlatVirtualKeyFromSdl has already answered from
    // KeypadNavigationKey. Keypad 0 also follows 9 in SDL's order and sits in the switch.
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9)
        return static_cast<uint8_t>(kVkNumpad0 + 1 + (scancode - SDL_SCANCODE_KP_1));

    switch (scancode) {
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_RETURN: return kVkReturn;
    case SDL_SCANCODE_RETURN2: return kVkReturn;
    case SDL_SCANCODE_ESCAPE: return kVkEscape;
    case SDL_SCANCODE_BACKSPACE: return kVkBack;
    case SDL_SCANCODE_TAB: return kVkTab;
    case SDL_SCANCODE_SPACE: return kVkSpace;
    case SDL_SCANCODE_MINUS: return kVkOemMinus;
    case SDL_SCANCODE_EQUALS: return kVkOemPlus;
    case SDL_SCANCODE_LEFTBRACKET: return kVkOem4;
    case SDL_SCANCODE_RIGHTBRACKET: return kVkOem6;
    case SDL_SCANCODE_BACKSLASH: return kVkOem5;
    case SDL_SCANCODE_NONUSHASH: return kVkOem5;
    case SDL_SCANCODE_SEMICOLON: return kVkOem1;
    case SDL_SCANCODE_APOSTROPHE: return kVkOem7;
    case SDL_SCANCODE_GRAVE: return kVkOem3;
    case SDL_SCANCODE_COMMA: return kVkOemComma;
    case SDL_SCANCODE_PERIOD: return kVkOemPeriod;
    case SDL_SCANCODE_SLASH: return kVkOem2;
    case SDL_SCANCODE_NONUSBACKSLASH: return kVkOem102;
    case SDL_SCANCODE_INTERNATIONAL1: return kVkOem102; // the "ro" key of a Japanese keyboard
    case SDL_SCANCODE_INTERNATIONAL3: return kVkOem5;   // the yen key
    case SDL_SCANCODE_INTERNATIONAL2: return kVkKana;
    case SDL_SCANCODE_INTERNATIONAL4: return kVkConvert;
    case SDL_SCANCODE_INTERNATIONAL5: return kVkNonConvert;
    case SDL_SCANCODE_LANG1: return kVkKana;
    case SDL_SCANCODE_LANG2: return kVkKanji;
    case SDL_SCANCODE_CAPSLOCK: return kVkCapital;
    case SDL_SCANCODE_PRINTSCREEN: return kVkSnapshot;
    case SDL_SCANCODE_SCROLLLOCK: return kVkScroll;
    case SDL_SCANCODE_PAUSE: return kVkPause;
    case SDL_SCANCODE_INSERT: return kVkInsert;
    case SDL_SCANCODE_HOME: return kVkHome;
    case SDL_SCANCODE_PAGEUP: return kVkPrior;
    case SDL_SCANCODE_DELETE: return kVkDelete;
    case SDL_SCANCODE_END: return kVkEnd;
    case SDL_SCANCODE_PAGEDOWN: return kVkNext;
    case SDL_SCANCODE_RIGHT: return kVkRight;
    case SDL_SCANCODE_LEFT: return kVkLeft;
    case SDL_SCANCODE_DOWN: return kVkDown;
    case SDL_SCANCODE_UP: return kVkUp;
    case SDL_SCANCODE_NUMLOCKCLEAR: return kVkNumLock;
    case SDL_SCANCODE_KP_DIVIDE: return kVkDivide;
    case SDL_SCANCODE_KP_MULTIPLY: return kVkMultiply;
    case SDL_SCANCODE_KP_MINUS: return kVkSubtract;
    case SDL_SCANCODE_KP_PLUS: return kVkAdd;
    // Same code as the main Enter key, so the two can't be told apart by virtual key.
    case SDL_SCANCODE_KP_ENTER: return kVkReturn;
    case SDL_SCANCODE_KP_0: return kVkNumpad0;
    case SDL_SCANCODE_KP_PERIOD: return kVkDecimal;
    case SDL_SCANCODE_KP_COMMA: return kVkSeparator;
    case SDL_SCANCODE_APPLICATION: return kVkApps;
    case SDL_SCANCODE_MENU: return kVkApps;
    case SDL_SCANCODE_EXECUTE: return kVkExecute;
    case SDL_SCANCODE_HELP: return kVkHelp;
    case SDL_SCANCODE_SELECT: return kVkSelect;
    case SDL_SCANCODE_SLEEP: return kVkSleep;
    case SDL_SCANCODE_MUTE: return kVkVolumeMute;
    case SDL_SCANCODE_AUDIOMUTE: return kVkVolumeMute;
    case SDL_SCANCODE_VOLUMEUP: return kVkVolumeUp;
    case SDL_SCANCODE_VOLUMEDOWN: return kVkVolumeDown;
    case SDL_SCANCODE_AUDIONEXT: return kVkMediaNextTrack;
    case SDL_SCANCODE_AUDIOPREV: return kVkMediaPrevTrack;
    case SDL_SCANCODE_AUDIOSTOP: return kVkMediaStop;
    case SDL_SCANCODE_AUDIOPLAY: return kVkMediaPlayPause;
    case SDL_SCANCODE_MEDIASELECT: return kVkLaunchMediaSelect;
    case SDL_SCANCODE_MAIL: return kVkLaunchMail;
    case SDL_SCANCODE_COMPUTER: return kVkLaunchApp1;
    case SDL_SCANCODE_CALCULATOR: return kVkLaunchApp2;
    case SDL_SCANCODE_AC_SEARCH: return kVkBrowserSearch;
    case SDL_SCANCODE_AC_HOME: return kVkBrowserHome;
    case SDL_SCANCODE_AC_BACK: return kVkBrowserBack;
    case SDL_SCANCODE_AC_FORWARD: return kVkBrowserForward;
    case SDL_SCANCODE_AC_STOP: return kVkBrowserStop;
    case SDL_SCANCODE_AC_REFRESH: return kVkBrowserRefresh;
    case SDL_SCANCODE_AC_BOOKMARKS: return kVkBrowserFavorites;
    // Sided codes, so that the key state can hold left and right separately; no scancode gives the
    // generic codes directly.
    case SDL_SCANCODE_LCTRL: return kVkLControl;
    case SDL_SCANCODE_LSHIFT: return kVkLShift;
    case SDL_SCANCODE_LALT: return kVkLMenu;
    case SDL_SCANCODE_LGUI: return kVkLWin;
    case SDL_SCANCODE_RCTRL: return kVkRControl;
    case SDL_SCANCODE_RSHIFT: return kVkRShift;
    case SDL_SCANCODE_RALT: return kVkRMenu;
    case SDL_SCANCODE_RGUI: return kVkRWin;
    default: return 0;
    }
}

// One range covers all ten digits because SDL orders the row 1 to 9 and then 0.
bool IsDigitRow(int32_t scancode)
{
    return scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0;
}

// Keypad 0 follows 9 in SDL's numbering, so the range takes in all ten digits. The operators and
// Enter are left out, as Num Lock doesn't change them.
bool IsKeypadNumber(int32_t scancode)
{
    return (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_0) || scancode == SDL_SCANCODE_KP_PERIOD;
}

} // namespace

// The order of the tests is the rule: each one takes keys that a later test would map differently.
uint8_t PlatVirtualKeyFromSdl(int32_t keycode, int32_t scancode, uint16_t modifiers)
{
    // Must precede the punctuation test. On a French layout the 6 key types '-' without Shift and
    // would otherwise become kVkOemMinus instead of '6'.
    if (IsDigitRow(scancode))
        return VirtualKeyFromScancode(scancode);
    // Also ahead of the position table: on a French layout the key in the US Q position types 'a'
    // and gives 'A'. A key typing a non-Latin letter fails this test and ends up with its
    // position's code.
    if (keycode >= 'a' && keycode <= 'z')
        return static_cast<uint8_t>('A' + (keycode - 'a'));
    // With Num Lock on the keypad falls through to the position table and gives its number codes.
    if (IsKeypadNumber(scancode) && !(modifiers & KMOD_NUM))
        return KeypadNavigationKey(scancode);
    if (const uint8_t vk = VirtualKeyFromCharacter(keycode))
        return vk;
    // Reached by function, navigation and modifier keys, and by keys whose character has no rule
    // above. 0 here means the key has no virtual-key code at all.
    return VirtualKeyFromScancode(scancode);
}

// Window messages carry the folded code, while the keyboard state keeps the sided one as well.
uint8_t PlatGenericVirtualKey(uint8_t vk)
{
    switch (vk) {
    case kVkLShift:
    case kVkRShift: return kVkShift;
    case kVkLControl:
    case kVkRControl: return kVkControl;
    case kVkLMenu:
    case kVkRMenu: return kVkMenu;
    default: return vk;
    }
}
