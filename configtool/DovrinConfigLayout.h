#pragma once
#include <span>
#include <string_view>

// The settings dialog's controls as they are laid out at the dialog's design
// size: a 424 x 432 window with a 9-point Japanese UI font, whose client area
// is 418 x 402 pixels. The window scales every position by one factor, large
// enough for its own controls' heights.

// Control ids, the numbers the settings program has always used.
enum DovrinConfigControlId : int {
    kIdOk = 1,
    kIdCancel = 2,
    kIdTab = 1000,
    kIdApply = 1003,
    kIdResolutionLabel = 1005,
    kIdAdapterLabel = 1006,
    kIdResolution = 1007,
    kIdFullScreen = 1008,
    kIdAdapter = 1009,
    kIdMultiSampleLabel = 1010,
    kIdMultiSample = 1011,
    kIdTextureLabel = 1012,
    kIdMipmapLabel = 1013,
    kIdTextureLow = 1014,
    kIdTextureStandard = 1015,
    kIdMipmapOff = 1016,
    kIdMipmapOn = 1017,
    kIdQualityLabel = 1018,
    kIdPicture = 1019,
    kIdMusic = 1020,
    kIdEffect = 1024,
    kIdMusicLabel = 1025,
    kIdReset = 1026,
    kIdEffectLabel = 1027,
    kIdMusicLow = 1028,
    kIdMusicHigh = 1029,
    kIdEffectHigh = 1030,
    kIdEffectLow = 1031,
    kIdScreenGroup = 1032,
    kIdQualityStandard = 1033,
    kIdQualityHigh = 1034,
    kIdSoftwareMixing = 1035,
};

enum class DovrinConfigControlKind { Tab, Label, DropDown, Radio, CheckBox, GroupBox, Slider, Picture, Button };

enum class DovrinConfigPage { Dialog, Graphics, Sound, Both };

// One control. X and Y are in the dialog's client area; a width or height of
// 0 takes the control's own size. Controls of a natural height are centred
// on the row the design height gives them. A group box's label is the
// control named in `LabelControl`.
struct DovrinConfigControl {
    int Id;
    DovrinConfigControlKind Kind;
    std::u16string_view Text;
    DovrinConfigPage Page;
    int X;
    int Y;
    int Width;
    int Height;
    int LabelControl = 0;
};

constexpr std::u16string_view kDovrinConfigCaption = u"Dovrinベンチマーク 環境設定";
constexpr std::u16string_view kDovrinConfigGraphicsPage = u"グラフィック";
constexpr std::u16string_view kDovrinConfigSoundPage = u"サウンド";
constexpr int kDovrinConfigFontPoints = 9;

constexpr int kDovrinConfigClientWidth = 418;
constexpr int kDovrinConfigClientHeight = 402;
// The page area inside the tab control (below its row of tabs).
constexpr int kDovrinConfigPageX = 12;
constexpr int kDovrinConfigPageY = 31;
constexpr int kDovrinConfigPageWidth = 394;
constexpr int kDovrinConfigPageHeight = 329;
// Design height of a drop-down list's closed box, the pitch its rows allow.
constexpr int kDovrinConfigDropDownPitch = 28;

// Every control in creation (and keyboard) order.
std::span<const DovrinConfigControl> DovrinConfigControls();

// The control with `id`, or null.
const DovrinConfigControl* FindDovrinConfigControl(int id);
