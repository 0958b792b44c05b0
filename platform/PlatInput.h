#pragma once
#include <cstdint>

// The engine's window procedure and input state were written against the
// messages of a Windows window: numbered messages with two parameters,
// virtual-key codes, a 256-byte keyboard state with bit 0x80 for "down",
// mouse coordinates packed as two signed 16-bit halves and wheel deltas in
// units of 120 per notch. The platform layer turns SDL's events into exactly
// that (PlatInputTranslator); these are the numbers both sides share.

// Messages.
constexpr uint32_t kPlatMsgClose = 0x0010;
constexpr uint32_t kPlatMsgActivateApp = 0x001C; // wParam 1 active, 0 inactive
constexpr uint32_t kPlatMsgKeyDown = 0x0100;     // wParam virtual key
constexpr uint32_t kPlatMsgKeyUp = 0x0101;
constexpr uint32_t kPlatMsgChar = 0x0102;        // wParam a character below 0x80
constexpr uint32_t kPlatMsgSysKeyDown = 0x0104;  // F10, or a key with Alt held
constexpr uint32_t kPlatMsgSysKeyUp = 0x0105;
// The input method's messages.
constexpr uint32_t kPlatMsgImeStartComposition = 0x010D;
constexpr uint32_t kPlatMsgImeEndComposition = 0x010F;
constexpr uint32_t kPlatMsgImeComposition = 0x010E; // lParam kPlatGcs... bits
constexpr uint32_t kPlatMsgImeSetContext = 0x0281;
constexpr uint32_t kPlatMsgImeNotify = 0x0282;      // wParam kPlatImn...
constexpr uint32_t kPlatMsgImeChar = 0x0286;        // wParam a code point from 0x80 on
constexpr uint32_t kPlatMsgImeRequest = 0x0288;     // wParam kPlatImr...
constexpr uint32_t kPlatMsgMouseMove = 0x0200;
constexpr uint32_t kPlatMsgLButtonDown = 0x0201;
constexpr uint32_t kPlatMsgLButtonUp = 0x0202;
constexpr uint32_t kPlatMsgLButtonDblClk = 0x0203;
constexpr uint32_t kPlatMsgRButtonDown = 0x0204;
constexpr uint32_t kPlatMsgRButtonUp = 0x0205;
constexpr uint32_t kPlatMsgRButtonDblClk = 0x0206;
constexpr uint32_t kPlatMsgMButtonDown = 0x0207;
constexpr uint32_t kPlatMsgMButtonUp = 0x0208;
constexpr uint32_t kPlatMsgMButtonDblClk = 0x0209;
constexpr uint32_t kPlatMsgMouseWheel = 0x020A;  // high word of wParam: signed delta
constexpr uint32_t kPlatMsgXButtonDown = 0x020B; // high word of wParam: 1 or 2
constexpr uint32_t kPlatMsgXButtonUp = 0x020C;
constexpr uint32_t kPlatMsgXButtonDblClk = 0x020D;
constexpr uint32_t kPlatMsgMouseHWheel = 0x020E;
// The range of mouse messages, ends included.
constexpr uint32_t kPlatMsgFirstMouse = kPlatMsgMouseMove;
constexpr uint32_t kPlatMsgLastMouse = kPlatMsgXButtonDblClk;

// The composition message says what changed: the composition string, or a
// result string (which this layer delivers as character messages instead).
constexpr intptr_t kPlatGcsCompStr = 0x0008;
constexpr intptr_t kPlatGcsResultStr = 0x0800;
// Notifications of the input method's candidate window.
constexpr uintptr_t kPlatImnChangeCandidate = 3;
constexpr uintptr_t kPlatImnCloseCandidate = 4;
constexpr uintptr_t kPlatImnOpenCandidate = 5;
// Queries of the input method that a text field answers itself.
constexpr uintptr_t kPlatImrQueryCharPosition = 6;
constexpr uintptr_t kPlatImrDocumentFeed = 7;
// Bit 31 of the set-context message's lParam: the input method would show
// its own composition window.
constexpr intptr_t kPlatIscShowUiCompositionWindow = static_cast<intptr_t>(0x80000000u);

// Key-state bits in the low word of a mouse message's wParam.
constexpr uint32_t kPlatMkLButton = 0x01;
constexpr uint32_t kPlatMkRButton = 0x02;
constexpr uint32_t kPlatMkShift = 0x04;
constexpr uint32_t kPlatMkControl = 0x08;
constexpr uint32_t kPlatMkMButton = 0x10;
constexpr uint32_t kPlatMkXButton1 = 0x20;
constexpr uint32_t kPlatMkXButton2 = 0x40;

// One notch of a mouse wheel.
constexpr int32_t kPlatWheelDelta = 120;
// The double-click time: two presses of a button within it (and within a
// 4-pixel box) make a double click.
constexpr uint32_t kPlatDoubleClickTimeMs = 500;

// Bit 0x80 of a keyboard-state byte: the key is down. Bit 0x01: toggled (each
// press flips it; for Caps Lock, Num Lock and Scroll Lock it is the lock).
constexpr uint8_t kPlatKeyDown = 0x80;
constexpr uint8_t kPlatKeyToggled = 0x01;

// Virtual-key codes. Letters and digits are their upper-case ASCII codes
// ('A' 0x41, '0' 0x30).
constexpr uint8_t kVkLButton = 0x01;
constexpr uint8_t kVkRButton = 0x02;
constexpr uint8_t kVkMButton = 0x04;
constexpr uint8_t kVkXButton1 = 0x05;
constexpr uint8_t kVkXButton2 = 0x06;
constexpr uint8_t kVkBack = 0x08;
constexpr uint8_t kVkTab = 0x09;
constexpr uint8_t kVkClear = 0x0C;
constexpr uint8_t kVkReturn = 0x0D;
constexpr uint8_t kVkShift = 0x10;
constexpr uint8_t kVkControl = 0x11;
constexpr uint8_t kVkMenu = 0x12; // Alt
constexpr uint8_t kVkPause = 0x13;
constexpr uint8_t kVkCapital = 0x14;
constexpr uint8_t kVkKana = 0x15;
constexpr uint8_t kVkKanji = 0x19;
constexpr uint8_t kVkEscape = 0x1B;
constexpr uint8_t kVkConvert = 0x1C;
constexpr uint8_t kVkNonConvert = 0x1D;
constexpr uint8_t kVkSpace = 0x20;
constexpr uint8_t kVkPrior = 0x21; // Page Up
constexpr uint8_t kVkNext = 0x22;  // Page Down
constexpr uint8_t kVkEnd = 0x23;
constexpr uint8_t kVkHome = 0x24;
constexpr uint8_t kVkLeft = 0x25;
constexpr uint8_t kVkUp = 0x26;
constexpr uint8_t kVkRight = 0x27;
constexpr uint8_t kVkDown = 0x28;
constexpr uint8_t kVkSelect = 0x29;
constexpr uint8_t kVkExecute = 0x2B;
constexpr uint8_t kVkSnapshot = 0x2C; // Print Screen
constexpr uint8_t kVkInsert = 0x2D;
constexpr uint8_t kVkDelete = 0x2E;
constexpr uint8_t kVkHelp = 0x2F;
constexpr uint8_t kVkLWin = 0x5B;
constexpr uint8_t kVkRWin = 0x5C;
constexpr uint8_t kVkApps = 0x5D;
constexpr uint8_t kVkSleep = 0x5F;
constexpr uint8_t kVkNumpad0 = 0x60; // to kVkNumpad0 + 9
constexpr uint8_t kVkMultiply = 0x6A;
constexpr uint8_t kVkAdd = 0x6B;
constexpr uint8_t kVkSeparator = 0x6C;
constexpr uint8_t kVkSubtract = 0x6D;
constexpr uint8_t kVkDecimal = 0x6E;
constexpr uint8_t kVkDivide = 0x6F;
constexpr uint8_t kVkF1 = 0x70; // to kVkF1 + 23 (F24)
constexpr uint8_t kVkNumLock = 0x90;
constexpr uint8_t kVkScroll = 0x91;
constexpr uint8_t kVkLShift = 0xA0;
constexpr uint8_t kVkRShift = 0xA1;
constexpr uint8_t kVkLControl = 0xA2;
constexpr uint8_t kVkRControl = 0xA3;
constexpr uint8_t kVkLMenu = 0xA4;
constexpr uint8_t kVkRMenu = 0xA5;
constexpr uint8_t kVkBrowserBack = 0xA6;
constexpr uint8_t kVkBrowserForward = 0xA7;
constexpr uint8_t kVkBrowserRefresh = 0xA8;
constexpr uint8_t kVkBrowserStop = 0xA9;
constexpr uint8_t kVkBrowserSearch = 0xAA;
constexpr uint8_t kVkBrowserFavorites = 0xAB;
constexpr uint8_t kVkBrowserHome = 0xAC;
constexpr uint8_t kVkVolumeMute = 0xAD;
constexpr uint8_t kVkVolumeDown = 0xAE;
constexpr uint8_t kVkVolumeUp = 0xAF;
constexpr uint8_t kVkMediaNextTrack = 0xB0;
constexpr uint8_t kVkMediaPrevTrack = 0xB1;
constexpr uint8_t kVkMediaStop = 0xB2;
constexpr uint8_t kVkMediaPlayPause = 0xB3;
constexpr uint8_t kVkLaunchMail = 0xB4;
constexpr uint8_t kVkLaunchMediaSelect = 0xB5;
constexpr uint8_t kVkLaunchApp1 = 0xB6;
constexpr uint8_t kVkLaunchApp2 = 0xB7;
constexpr uint8_t kVkOem1 = 0xBA;      // ';' ':'
constexpr uint8_t kVkOemPlus = 0xBB;   // '=' '+'
constexpr uint8_t kVkOemComma = 0xBC;  // ','
constexpr uint8_t kVkOemMinus = 0xBD;  // '-'
constexpr uint8_t kVkOemPeriod = 0xBE; // '.'
constexpr uint8_t kVkOem2 = 0xBF;      // '/' '?'
constexpr uint8_t kVkOem3 = 0xC0;      // '`' '~'
constexpr uint8_t kVkOem4 = 0xDB;      // '[' '{'
constexpr uint8_t kVkOem5 = 0xDC;      // '\' '|'
constexpr uint8_t kVkOem6 = 0xDD;      // ']' '}'
constexpr uint8_t kVkOem7 = 0xDE;      // ''' '"'
constexpr uint8_t kVkOem102 = 0xE2;    // the extra key beside left Shift

// One message as the window procedure receives it. Time is the event's time
// in milliseconds (the clock of PlatTimeMs' kind, wrapping).
struct PlatMessage {
    uint32_t Message = 0;
    uintptr_t WParam = 0;
    intptr_t LParam = 0;
    uint32_t Time = 0;
};

// Packing and unpacking of the parameters.
constexpr intptr_t PlatMakeMouseLParam(int32_t x, int32_t y)
{
    return static_cast<intptr_t>(static_cast<uint32_t>(static_cast<uint16_t>(x)) |
                                 (static_cast<uint32_t>(static_cast<uint16_t>(y)) << 16));
}
// x and y of a mouse message: the two halves of lParam as signed 16-bit values.
constexpr int32_t PlatMouseX(intptr_t lParam)
{
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uintptr_t>(lParam) & 0xFFFF));
}
constexpr int32_t PlatMouseY(intptr_t lParam)
{
    return static_cast<int16_t>(static_cast<uint16_t>((static_cast<uintptr_t>(lParam) >> 16) & 0xFFFF));
}
constexpr uint16_t PlatLowWord(uintptr_t value)
{
    return static_cast<uint16_t>(value & 0xFFFF);
}
constexpr uint16_t PlatHighWord(uintptr_t value)
{
    return static_cast<uint16_t>((value >> 16) & 0xFFFF);
}
constexpr uintptr_t PlatMakeWParam(uint16_t low, uint16_t high)
{
    return static_cast<uintptr_t>(low) | (static_cast<uintptr_t>(high) << 16);
}
