// The built-in interface part table: the figures the input code relies on,
// valid pictures and rectangles that fit the screen.
#include "ui/UiPartTable.h"
#include "ui/UiTextures.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

TEST(UiPartTableTest, CountsByKindPressTypeAndSound)
{
    std::map<int, int> kinds, pressTypes, sounds;
    for (int id = 0; id < kUiPartCount; ++id) {
        const UiPart& p = GetUiPartDefault(id);
        ++kinds[p.Kind];
        ++pressTypes[p.PressType];
        ++sounds[p.ClickSound];
    }
    EXPECT_EQ(kinds, (std::map<int, int>{{1, 105}, {2, 534}, {4, 31}}));
    EXPECT_EQ(pressTypes[4], 2);
    EXPECT_EQ(pressTypes[3], 27);
    EXPECT_EQ(pressTypes[2], 29);
    EXPECT_EQ(pressTypes[1] + pressTypes[0], kUiPartCount - 58);
    EXPECT_EQ(sounds[2], 240);
    EXPECT_EQ(sounds[3], 1);
    EXPECT_EQ(GetUiPartDefault(631).ClickSound, 3);
}

TEST(UiPartTableTest, TheNamedPressTypes)
{
    EXPECT_EQ(GetUiPartDefault(1).PressType, 4); // the 3D map view
    EXPECT_EQ(GetUiPartDefault(2).PressType, 4);
    EXPECT_EQ(GetUiPartDefault(71).PressType, 3); // the turning satellite map
    // The parts whose commands act while they are held: the terrain
    // window's undo and level sliders, the project map, the stage slider.
    for (int id : {292, 294, 296, 298, 309, 138})
        EXPECT_EQ(GetUiPartDefault(id).PressType, 3) << id;
    // The terrain window's hit areas register as areas.
    for (int id = 283; id <= 286; ++id)
        EXPECT_EQ(GetUiPartDefault(id).Kind, 4) << id;
    // So does the train window's while a train is being placed.
    EXPECT_EQ(GetUiPartDefault(191).Kind, 4);
    std::set<int> repeat;
    for (int id = 0; id < kUiPartCount; ++id)
        if (GetUiPartDefault(id).PressType == 2)
            repeat.insert(id);
    std::set<int> expected{142, 143, 468, 469, 470, 574, 575};
    for (int id = 108; id <= 129; ++id)
        expected.insert(id);
    EXPECT_EQ(repeat, expected);
    // Every dragged part can be hit.
    for (int id = 0; id < kUiPartCount; ++id) {
        if (GetUiPartDefault(id).PressType >= 3) {
            EXPECT_NE(GetUiPartDefault(id).Kind, 1) << id;
        }
    }
    // Parts 616 and up are never hit: all of them are drawn only.
    for (int id = 616; id < kUiPartCount; ++id)
        EXPECT_EQ(GetUiPartDefault(id).Kind, 1) << id;
}

TEST(UiPartTableTest, PicturesAndRectanglesAreValid)
{
    for (int id = 0; id < kUiPartCount; ++id) {
        const UiPart& p = GetUiPartDefault(id);
        EXPECT_GE(p.Texture, 0) << id;
        EXPECT_LT(p.Texture, kUiTextureCount) << id;
        EXPECT_GE(p.LayoutX, 0) << id;
        EXPECT_GE(p.LayoutY, 0) << id;
        EXPECT_LE(p.LayoutX + p.Width, 1280) << id;
        EXPECT_LE(p.LayoutY + p.Height, 720) << id;
        EXPECT_LT(p.OwnerWindow, 65) << id;
        EXPECT_EQ(p.Hovered, 0) << id;
        EXPECT_EQ(p.HitEnabled, 0) << id;
    }
    // The pictures the kit names.
    struct Case {
        int Part;
        const char* File;
        int Width, Height;
    };
    const Case cases[] = {
        {6, "clock.tga", 40, 40},     {620, "cmd1.tga", 256, 17},   {632, "cmd_2l.tga", 64, 17},
        {633, "cmd_2c.tga", 16, 17},  {636, "cmd_3c.tga", 16, 17},  {629, "dialog.tga", 256, 32},
        {638, "DK_TTL.tga", 1024, 256}, {640, "DK_BAR_R.tga", 1024, 64}, {642, "DK_MAP.tga", 1024, 64},
        {21, "menu00f00.tga", 64, 64}, {44, "mi_help.tga", 48, 48}, {507, "pad_R.tga", 19, 20},
        {508, "pad_D.tga", 13, 32},   {14, "gra04a.tga", 16, 128},
    };
    for (const Case& c : cases) {
        const UiPart& p = GetUiPartDefault(c.Part);
        const std::string path = g_UiTextures[p.Texture].Path;
        EXPECT_EQ(path.substr(path.find_last_of('\\') + 1), c.File) << c.Part;
        EXPECT_EQ(p.Width, c.Width) << c.Part;
        EXPECT_EQ(p.Height, c.Height) << c.Part;
    }
    // The live table starts as the built-in one.
    EXPECT_EQ(g_UiParts[638].Texture, 151);
}

} // namespace
