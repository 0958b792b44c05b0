#pragma once
#include <cstdint>

// The virtual-key code of an SDL key event (its keycode, scancode and
// modifier state, passed as plain numbers so that callers need no SDL
// headers), or 0 for a key that has none.
//
// Letters follow the layout (the key that types "a" is 'A'); the digit row
// follows the key position ('1' to '0' whatever the layout types there);
// punctuation follows the US meaning of the character the key types (','
// kVkOemComma) and otherwise the key's position on a US keyboard; everything
// else follows the key position. The numeric keypad gives kVkNumpad0..9 and
// kVkDecimal with Num Lock on, and the navigation keys (Insert, End, Down,
// ...; 5 gives kVkClear) with it off. Left and right Shift, Ctrl and Alt give
// their own codes (kVkLShift ...); PlatGenericVirtualKey folds them.
uint8_t PlatVirtualKeyFromSdl(int32_t keycode, int32_t scancode, uint16_t modifiers);

// kVkShift, kVkControl or kVkMenu for a left or right modifier code; any
// other code unchanged.
uint8_t PlatGenericVirtualKey(uint8_t vk);
