// The textures of the resource packages that no model names: package 0
// ("Resource", in "Data\xpr.bin") with the particles' and the terrain's
// textures, and the texture archive "Data\texture.bin" (package 1, files at
// its root) with the interface's pictures.
#include "DataGenStep.h"
#include "GenArchives.h"
#include "GenTga.h"

#include "render/ResourcePackageNames.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

constexpr const char* kXprArchive = "Data\\xpr.bin";
constexpr const char* kTextureArchive = "Data\\texture.bin";

int Clamp255(float v) { return std::clamp(static_cast<int>(v + 0.5f), 0, 255); }

// A round glow: full colour in the middle, the alpha falling off to the rim.
GenImage PaintGlow(int size, int r, int g, int b, float core)
{
    GenImage image(size, size, 0);
    const float centre = (static_cast<float>(size) - 1.0f) / 2.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = (static_cast<float>(x) - centre) / centre;
            const float dy = (static_cast<float>(y) - centre) / centre;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d >= 1.0f)
                continue;
            const float a = d < core ? 1.0f : 1.0f - (d - core) / (1.0f - core);
            image.Set(x, y, GenArgb(Clamp255(255.0f * a * a), r, g, b));
        }
    return image;
}

// Ground of the terrain: a base colour with spots of a second one.
GenImage PaintGround(uint32_t base, uint32_t spot, uint32_t seed, int spots)
{
    GenImage image(64, 64, base);
    image.Noise(seed, 10);
    GenRandom random(seed);
    for (int i = 0; i < spots; ++i) {
        const int x = random.Below(64), y = random.Below(64);
        image.Fill(x, y, x + 1 + random.Below(3), y + 1 + random.Below(3), spot);
    }
    return image;
}

GenImage PaintSea(uint32_t seed)
{
    GenImage image(64, 64, GenArgb(255, 40, 90, 140));
    GenRandom random(seed);
    for (int y = 0; y < 64; y += 4)
        for (int x = random.Below(8); x < 64; x += 10 + random.Below(8))
            image.Fill(x, y, x + 4, y + 1, GenArgb(255, 90, 140, 185));
    return image;
}

// The grid drawn over the terrain: opaque lines on the cell edges, the rest
// clear.
GenImage PaintGrid()
{
    GenImage image(64, 64, 0);
    const uint32_t line = GenArgb(255, 255, 255, 255);
    image.Fill(0, 0, 64, 1, line);
    image.Fill(0, 0, 1, 64, line);
    return image;
}

bool AddPackageTextures()
{
    CPackFileWriter& xpr = DataGenArchive(kXprArchive);
    const std::string resource = std::string(g_ResourcePackageNames[0]) + "\\";
    struct Named {
        const char* Name;
        GenImage Image;
    };
    const Named package0[] = {
        {"snow.tga", PaintGlow(32, 255, 255, 255, 0.35f)},
        {"keikoku.tga", PaintGlow(32, 255, 40, 30, 0.25f)},
        {"_sn_tn_earth.tga", PaintGround(GenArgb(255, 95, 130, 60), GenArgb(255, 120, 100, 70), 1, 160)},
        {"_s_tn_earth.tga", PaintGround(GenArgb(255, 236, 240, 245), GenArgb(255, 210, 218, 228), 2, 120)},
        {"_h_tn_mountain.tga", PaintGround(GenArgb(255, 105, 140, 70), GenArgb(255, 230, 180, 200), 3, 90)},
        {"_n_tn_mountain.tga", PaintGround(GenArgb(255, 70, 115, 50), GenArgb(255, 55, 95, 40), 4, 160)},
        {"_a_tn_mountain.tga", PaintGround(GenArgb(255, 150, 110, 50), GenArgb(255, 190, 70, 35), 5, 160)},
        {"_f_tn_mountain.tga", PaintGround(GenArgb(255, 120, 105, 85), GenArgb(255, 95, 85, 70), 6, 160)},
        {"_s_tn_mountain.tga", PaintGround(GenArgb(255, 225, 230, 238), GenArgb(255, 150, 150, 155), 7, 60)},
        {"tn_sea.tga", PaintSea(8)},
        {"line_grid.tga", PaintGrid()},
    };
    for (const Named& texture : package0)
        if (!xpr.AddFile(resource + texture.Name, texture.Image.EncodeTga())) {
            std::fprintf(stderr, "datagen: cannot add %s%s to %s\n", resource.c_str(), texture.Name, kXprArchive);
            return false;
        }
    return true;
}

// The interface's pictures by name: a framed panel in a colour of its own,
// clear outside a rounded rim, so that every one can be told apart.
const char* const kInterfaceTextures[] = {
    "ck_am.tga", "ck_pm.tga", "TimeMark.tga", "sign01.tga", "sign02.tga", "sign03.tga", "gra04a.tga",
    "check01.tga", "dialog.tga", "datad0.tga", "datad1.tga", "datad2.tga", "datad3.tga", "datab1.tga",
    "datab2.tga", "datag1.tga", "datag2.tga", "datar1.tga", "datar2.tga", "dataw2.tga", "cmd1.tga", "cmd2.tga",
    "cmd_2l.tga", "cmd_2c.tga", "cmd_2r.tga", "cmd_3l.tga", "cmd_3c.tga", "cmd_3r.tga", "clock.tga",
    "clock_light.tga", "camera.tga", "camera_ele.tga", "SatScale.tga", "SatShadow.tga", "panel_sat.tga",
    "panel_hcut.tga", "panel_track.tga", "panel_target.tga", "panel_bar.tga", "pad_R.tga", "pad_D.tga",
    "btn_on100.tga", "btn_on200.tga", "btn_off100.tga", "btn_off200.tga", "btn_x00.tga", "btn_dis00.tga",
    "btn_pan00.tga", "btn_can00.tga", "btn_del00.tga", "btn_ok00.tga", "btn_rot00.tga", "btn_box00.tga",
    "btn_srt00.tga", "btn_cpy00.tga", "btn_cpyt00.tga", "btn_jmp00.tga", "btn_rev00.tga", "btn_up00.tga",
    "btn_dw00.tga", "btn_stop00.tga", "btn_cha00.tga", "btn_win00.tga", "btn_yellow00.tga", "btn_blue00.tga",
    "btn_plate00.tga", "Star.tga", "menu_b00.tga", "menu_r00.tga", "menu_g00.tga", "menu_y00.tga",
    "menu00f00.tga", "menu01r00.tga", "menu02t00.tga", "menu03d00.tga", "menu04r00.tga", "menu05s00.tga",
    "menu06c00.tga", "menu07e00.tga", "menu08p00.tga", "menu09m00.tga", "menu10o00.tga", "menu11h00.tga",
    "mi_file.tga", "mi_information.tga", "mi_train.tga", "mi_diagram.tga", "mi_rail.tga", "mi_station.tga",
    "mi_constraction.tga", "mi_edit.tga", "mi_project.tga", "mi_market.tga", "mi_option.tga", "mi_help.tga",
    "si_05.tga", "si_06.tga", "si_03.tga", "si_08.tga", "si_07.tga", "si_09.tga", "si_04.tga", "si_02.tga",
    "si_01.tga", "menu_b200.tga", "menu_r200.tga", "menu_g200.tga", "menu_y200.tga", "menu_b2h00.tga",
    "menu_r2h00.tga", "side00s00.tga", "side01h00.tga", "side02t00.tga", "side03t00.tga", "side04t00.tga",
    "win00f00.tga", "win01r00.tga", "win02t00.tga", "win03d00.tga", "win04r00.tga", "win05s00.tga",
    "win06c00.tga", "win07e00.tga", "win08p00.tga", "win09m00.tga", "win10o00.tga", "win11h00.tga",
    "Congratulations.tga", "GameOver.tga", "EVENT_SHINKANSEN.tga", "EVENT_LINEAR.tga", "EVENT_RAIL_500.tga",
    "EVENT_RAIL_1000.tga", "EVENT_RAIL_2000.tga", "EVENT_RAIL_3000.tga", "EVENT_RAIL_4000.tga",
    "EVENT_RAIL_5000.tga", "EVENT_RAIL_10000.tga", "EVENT_CITY_10.tga", "EVENT_CITY_20.tga",
    "EVENT_CITY_50.tga", "EVENT_CITY_100.tga", "EVENT_FUND_1000.tga", "EVENT_FUND_2000.tga",
    "EVENT_FUND_5000.tga", "EVENT_FUND_0.tga", "EVENT_FUND_10000.tga", "staff.tga", "railway.tga",
    "copyright.tga", "DK_TTL.tga", "DK_BAR_B.tga", "DK_BAR_R.tga", "DK_SIM.tga", "DK_MAP.tga", "velquor.tga",
    "simulation.tga", "railroad.tga", "urban.tga",
};

GenImage PaintPanel(const char* name)
{
    GenRandom random(GenHash(name));
    const int r = 60 + random.Below(150), g = 60 + random.Below(150), b = 60 + random.Below(150);
    GenImage image(64, 64, 0);
    image.Fill(2, 2, 62, 62, GenArgb(255, r / 2, g / 2, b / 2));
    image.Fill(4, 4, 60, 60, GenArgb(230, r, g, b));
    image.Fill(4, 4, 60, 12, GenArgb(240, std::min(255, r + 40), std::min(255, g + 40), std::min(255, b + 40)));
    return image;
}

bool AddInterfaceTextures()
{
    CPackFileWriter& archive = DataGenArchive(kTextureArchive);
    for (const char* name : kInterfaceTextures)
        if (!archive.AddFile(name, PaintPanel(name).EncodeTga())) {
            std::fprintf(stderr, "datagen: cannot add %s to %s\n", name, kTextureArchive);
            return false;
        }
    return true;
}

bool GenerateTexturePackages()
{
    return AddPackageTextures() && AddInterfaceTextures();
}

} // namespace

DOVRIN_DATAGEN_STEP(520, "texture packages", GenerateTexturePackages);
