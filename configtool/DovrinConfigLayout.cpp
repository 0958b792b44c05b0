/*
 * Holds the dialog's control layout as one constant table and gives two ways to read it: the whole
 * table as a span, or one row looked up by id. Both hand out views into the same static array, so
 * a returned pointer stays valid for the life of the program and may be stored.
 */
#include "configtool/DovrinConfigLayout.h"

#include <array>

namespace {

using Kind = DovrinConfigControlKind;
using Page = DovrinConfigPage;

// Design heights of the controls that take their own size: a line of text,
// a radio button or check box, a drop-down list's closed box, a slider with
// its ticks.
constexpr int kText = 12;
// Radio rows sit two pixels above their label so that both share a centre line: a label at 101
// with height 12 and a button at 99 with height 16 are both centred on 107.
constexpr int kBox = 16;
// The first two lists start at 40 and 68, so a closed box of 20 leaves 8 pixels before the next
// one.
constexpr int kDrop = 20;
// The sliders start at 39 and 89, so the first ends at 81, 8 pixels above the second.
constexpr int kSlide = 42;

// Moving a row here also moves its control in the keyboard order. Positions on the two pages count
// from the dialog's client area, not from the page. The buttons step by 84 (80 wide, 4 apart), and
// the last ends at 410, level with the tab control's right edge at 8 + 402.
constexpr std::array kControls = {
    DovrinConfigControl{kIdTab, Kind::Tab, u"", Page::Dialog, 8, 8, 402, 356},

    DovrinConfigControl{kIdAdapterLabel, Kind::Label, u"アダプタ", Page::Graphics, 20, 45, 0, kText},
    DovrinConfigControl{kIdAdapter, Kind::DropDown, u"", Page::Graphics, 108, 40, 292, kDrop},
    DovrinConfigControl{kIdMultiSampleLabel, Kind::Label, u"マルチサンプリング", Page::Graphics, 20, 72, 0, kText},
    DovrinConfigControl{kIdMultiSample, Kind::DropDown, u"", Page::Graphics, 108, 68, 120, kDrop},
    DovrinConfigControl{kIdTextureLabel, Kind::Label, u"テクスチャ品質", Page::Graphics, 20, 101, 0, kText},
    DovrinConfigControl{kIdTextureLow, Kind::Radio, u"低", Page::Graphics, 111, 99, 0, kBox},
    DovrinConfigControl{kIdTextureStandard, Kind::Radio, u"標準", Page::Graphics, 175, 99, 0, kBox},
    DovrinConfigControl{kIdMipmapLabel, Kind::Label, u"ミップマップ", Page::Graphics, 20, 128, 0, kText},
    DovrinConfigControl{kIdMipmapOff, Kind::Radio, u"OFF", Page::Graphics, 111, 126, 0, kBox},
    DovrinConfigControl{kIdMipmapOn, Kind::Radio, u"ON", Page::Graphics, 175, 126, 0, kBox},
    DovrinConfigControl{kIdQualityLabel, Kind::Label, u"描画品質", Page::Graphics, 20, 155, 0, kText},
    DovrinConfigControl{kIdQualityStandard, Kind::Radio, u"標準", Page::Graphics, 111, 153, 0, kBox},
    DovrinConfigControl{kIdQualityHigh, Kind::Radio, u"高", Page::Graphics, 175, 153, 0, kBox},
    DovrinConfigControl{kIdFullScreen, Kind::CheckBox, u"フルスクリーンモードで起動", Page::Graphics, 34, 180, 0, kBox},
    DovrinConfigControl{kIdScreenGroup, Kind::GroupBox, u"", Page::Graphics, 20, 181, 377, 54, kIdFullScreen},
    DovrinConfigControl{kIdResolutionLabel, Kind::Label, u"解像度", Page::Graphics, 37, 206, 0, kText},
    DovrinConfigControl{kIdResolution, Kind::DropDown, u"", Page::Graphics, 109, 202, 150, kDrop},

    DovrinConfigControl{kIdMusicLabel, Kind::Label, u"音楽", Page::Sound, 22, 54, 0, kText},
    DovrinConfigControl{kIdMusicLow, Kind::Label, u"小", Page::Sound, 90, 54, 0, kText},
    DovrinConfigControl{kIdMusic, Kind::Slider, u"", Page::Sound, 108, 39, 268, kSlide},
    DovrinConfigControl{kIdMusicHigh, Kind::Label, u"大", Page::Sound, 380, 54, 0, kText},
    DovrinConfigControl{kIdEffectLabel, Kind::Label, u"効果音", Page::Sound, 22, 104, 0, kText},
    DovrinConfigControl{kIdEffectLow, Kind::Label, u"小", Page::Sound, 90, 104, 0, kText},
    DovrinConfigControl{kIdEffect, Kind::Slider, u"", Page::Sound, 108, 89, 268, kSlide},
    DovrinConfigControl{kIdEffectHigh, Kind::Label, u"大", Page::Sound, 380, 104, 0, kText},
    DovrinConfigControl{kIdSoftwareMixing, Kind::CheckBox, u"ソフトウェアミキシングのみ使用", Page::Sound, 22, 143, 0,
                        kBox},

    DovrinConfigControl{kIdPicture, Kind::Picture, u"", Page::Both, 16, 245, 386, 110},

    DovrinConfigControl{kIdOk, Kind::Button, u"OK", Page::Dialog, 78, 370, 80, 21},
    DovrinConfigControl{kIdCancel, Kind::Button, u"キャンセル", Page::Dialog, 162, 370, 80, 21},
    DovrinConfigControl{kIdApply, Kind::Button, u"適用", Page::Dialog, 246, 370, 80, 21},
    DovrinConfigControl{kIdReset, Kind::Button, u"初期化", Page::Dialog, 330, 370, 80, 21},
};

} // namespace

std::span<const DovrinConfigControl> DovrinConfigControls()
{
    return kControls;
}

const DovrinConfigControl* FindDovrinConfigControl(int id)
{
    // Ids are unique in the table, so the first match is the only one. No row has id 0, so looking
    // up a LabelControl left at its default gives null.
    for (const DovrinConfigControl& control : kControls)
        if (control.Id == id)
            return &control;
    return nullptr;
}
