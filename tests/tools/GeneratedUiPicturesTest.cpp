// The interface pictures of the sample data set fit the windows that draw
// them: each part of the built-in table has the size of its picture, and the
// pictures that the windows turn about a fixed point (the camera grip, the
// satellite map's shadow, compass ring and turning buttons) have their
// marks where the windows' layouts put them, and the switches' buttons leave
// the plate that lights them showing round them.
#include "render/MappedPackFile.h"
#include "ui/UiPartTable.h"
#include "ui/UiTextures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>

namespace {

// A decoded picture of the archive: 32-bit, first row at the top.
struct UiPicture {
    int Width = 0, Height = 0;
    const unsigned char* Pixels = nullptr;

    int Alpha(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= Width || y >= Height)
            return -1;
        return Pixels[(static_cast<size_t>(y) * Width + x) * 4 + 3];
    }
};

class GeneratedUiPicturesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(m_Archive.Open((std::string(DOVRIN_RUN_DIR) + "/Data/texture.bin").c_str()), 1);
    }

    // The picture of the texture table's entry, by its file name.
    UiPicture Picture(const std::string& name)
    {
        UiPicture picture;
        const unsigned char* data = m_Archive.GetData(name.c_str());
        const uint32_t size = m_Archive.GetSize(name.c_str());
        if (!data || size < 18 || data[2] != 2 || data[16] != 32)
            return picture;
        const int w = data[12] | data[13] << 8, h = data[14] | data[15] << 8;
        if (size < 18 + static_cast<uint32_t>(w) * static_cast<uint32_t>(h) * 4 || (data[17] & 0x20) == 0)
            return picture;
        picture.Width = w;
        picture.Height = h;
        picture.Pixels = data + 18 + data[0];
        return picture;
    }

    static std::string FileOf(int texture)
    {
        const std::string path = g_UiTextures[texture].Path;
        return path.substr(path.find_last_of('\\') + 1);
    }

    CMappedPackFile m_Archive;
};

TEST_F(GeneratedUiPicturesTest, EveryPartHasTheSizeOfItsPicture)
{
    // The frame corners and the side panels' hit areas of windows 4 and 5
    // keep the sizes their windows register, and the square behind the
    // city window's industry radar stretches the text boxes' shading:
    // their pictures are stretched.
    const std::set<int> sizedByTheirWindows{68, 69, 89, 99, 100, 184};
    for (int id = 0; id < kUiPartCount; ++id) {
        const UiPart& p = GetUiPartDefault(id);
        if (p.Texture < 2 || sizedByTheirWindows.count(id))
            continue;
        const std::string file = FileOf(p.Texture);
        const UiPicture picture = Picture(file);
        ASSERT_GT(picture.Width, 0) << id << " " << file;
        EXPECT_EQ(p.Width, picture.Width) << id << " " << file;
        EXPECT_EQ(p.Height, picture.Height) << id << " " << file;
    }
}

TEST_F(GeneratedUiPicturesTest, TheWindowsDrawThePicturesTheyName)
{
    struct Case {
        int Part;
        const char* File;
        int Width, Height;
    };
    const Case cases[] = {
        {8, "TimeMark.tga", 15, 13},     // the game-speed thumb: a small mark over the slider
        {11, "camera.tga", 166, 86},     {12, "camera_ele.tga", 166, 86}, {13, "btn_dis00.tga", 22, 21},
        {70, "SatScale.tga", 320, 320},  {71, "SatShadow.tga", 158, 158}, {73, "btn_pan00.tga", 28, 26},
        {76, "btn_pan00.tga", 28, 26},   {133, "pad_R.tga", 19, 20},      {134, "pad_R.tga", 19, 20},
        {45, "menu_b200.tga", 512, 64},  {49, "menu_b2h00.tga", 64, 512},
    };
    for (const Case& c : cases) {
        const UiPart& p = GetUiPartDefault(c.Part);
        EXPECT_EQ(FileOf(p.Texture), c.File) << c.Part;
        const UiPicture picture = Picture(c.File);
        EXPECT_EQ(picture.Width, c.Width) << c.Part;
        EXPECT_EQ(picture.Height, c.Height) << c.Part;
    }
    // The calendar header keeps its own click (back to this month) beside
    // the two arrows.
    EXPECT_EQ(GetUiPartDefault(132).Texture, 0);
    EXPECT_EQ(GetUiPartDefault(132).Width, 252);
}

TEST_F(GeneratedUiPicturesTest, TheTurningPicturesHaveTheirMarksAboutTheTurningPoint)
{
    // The grip turns both pictures about (83, 43): the ring lies round it
    // inside the 60-pixel hit square, the tilt handle at (48, 44).
    const UiPicture ring = Picture("camera.tga");
    ASSERT_GT(ring.Width, 0);
    EXPECT_GT(ring.Alpha(83 + 28, 43), 200);
    EXPECT_GT(ring.Alpha(83 - 28, 43), 200);
    EXPECT_GT(ring.Alpha(83, 43 + 28), 200);
    EXPECT_EQ(ring.Alpha(83 + 35, 43), 0);
    EXPECT_EQ(ring.Alpha(5, 5), 0);
    const UiPicture tilt = Picture("camera_ele.tga");
    ASSERT_GT(tilt.Width, 0);
    EXPECT_GT(tilt.Alpha(48, 44), 200);
    EXPECT_EQ(tilt.Alpha(83 + 35, 44), 0);

    // The shadow is drawn twice its size about (79, 79), the map's centre:
    // solid under the map, clear at its own edge.
    const UiPicture shadow = Picture("SatShadow.tga");
    ASSERT_GT(shadow.Width, 0);
    EXPECT_GT(shadow.Alpha(79, 79), 100);
    EXPECT_GT(shadow.Alpha(79 + 60, 79), 100);
    EXPECT_EQ(shadow.Alpha(0, 79), 0);
    EXPECT_EQ(shadow.Alpha(157, 157), 0);

    // The compass quarter about (159, 159): its band at the turning buttons'
    // radius (137) from 15 to 105 degrees clockwise from the top, nothing
    // in the other three quarters.
    const UiPicture compass = Picture("SatScale.tga");
    ASSERT_GT(compass.Width, 0);
    auto at = [&compass](float bearingDegrees, float radius) {
        const float a = bearingDegrees * 3.14159265f / 180.0f;
        return compass.Alpha(static_cast<int>(std::lround(159.0f + radius * std::sin(a))),
                             static_cast<int>(std::lround(159.0f - radius * std::cos(a))));
    };
    for (float bearing : {25.0f, 45.0f, 75.0f, 95.0f})
        EXPECT_GT(at(bearing, 137.0f), 100) << bearing;
    for (float bearing : {0.0f, 5.0f, 120.0f, 180.0f, 270.0f, 350.0f})
        EXPECT_EQ(at(bearing, 137.0f), 0) << bearing;
    EXPECT_EQ(at(60.0f, 100.0f), 0);

    // The turning button's centre is its turning point's hit centre (14, 13).
    const UiPicture button = Picture("btn_pan00.tga");
    ASSERT_GT(button.Width, 0);
    EXPECT_GT(button.Alpha(14, 13), 200);
    EXPECT_GT(button.Alpha(14 - 10, 13), 200);
    EXPECT_GT(button.Alpha(14 + 10, 13), 200);
    EXPECT_EQ(button.Alpha(0, 0), 0);
}

TEST_F(GeneratedUiPicturesTest, ALitSwitchShowsItsPlateRoundItsButton)
{
    // A switch draws its lit plate (part 457, 458 under the pointer) and its
    // button's picture over it at the same corner: the button covers the
    // middle and leaves the plate showing on every side, or a lit switch
    // looks like an unlit one.
    const int switches[] = {92, 93, 103, 104, 105};
    const int plates[] = {457, 458};
    const int sides[4][2] = {{1, 8}, {14, 8}, {8, 1}, {8, 14}};
    for (int plate : plates) {
        const UiPicture backing = Picture(FileOf(GetUiPartDefault(plate).Texture));
        ASSERT_GT(backing.Width, 0) << plate;
        for (int part : switches) {
            const std::string file = FileOf(GetUiPartDefault(part).Texture);
            const UiPicture button = Picture(file);
            ASSERT_GT(button.Width, 0) << part << " " << file;
            EXPECT_GT(button.Alpha(8, 8), 200) << part << " " << file;
            for (const auto& at : sides) {
                EXPECT_GT(backing.Alpha(at[0], at[1]), 200) << plate << " at " << at[0] << "," << at[1];
                EXPECT_EQ(button.Alpha(at[0], at[1]), 0) << part << " " << file << " at " << at[0] << "," << at[1];
            }
        }
    }
}

} // namespace
