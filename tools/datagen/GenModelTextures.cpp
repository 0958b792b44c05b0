/*
 * Collects the texture names that the model builders ask for and paints a picture for each from
 * its name alone. Use notes a texture and its companion variants in m_Textures, which holds one
 * entry per package and name. AddToArchive walks that map, sends the names through Paint and
 * stores the encoded images, so it has to run after the last Use. Paint splits off the variant
 * prefix, and prefix and base name together choose the painter and its colours. Random details are
 * seeded from a hash of the name, not from the order in which models are made.
 */
#include "GenModelTextures.h"

#include "GenArchives.h"
#include "GenSky.h"
#include "GenTga.h"

#include "render/ResourcePackageNames.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The name without its variant prefix ("_s_roof01.tga" gives "roof01.tga").
std::string BaseName(const std::string& name, std::string* variant)
{
    // Each prefix ends in an underscore, so none is the start of another and their order does not
    // matter: "_sn_" does not begin with "_s_".
    static const char* const kPrefixes[] = {"_sn_", "_s_", "_h_", "_n_", "_a_", "_f_", "_w_", "_l_"};
    for (const char* prefix : kPrefixes) {
        if (name.starts_with(prefix)) {
            if (variant)
                *variant = prefix;
            return name.substr(std::strlen(prefix));
        }
    }
    // Clearing keeps a caller's string from carrying an old prefix; an empty variant means the
    // name had none of these.
    if (variant)
        variant->clear();
    return name;
}

// Scales red, green and blue but keeps alpha, since materials may read meaning from it. Products
// are truncated: 75 at 0.55 is 41.25 and becomes 41. The factors passed here are below 1, which
// keeps the channels within 255.
uint32_t Shade(uint32_t argb, float factor)
{
    auto c = [&](int shift) { return static_cast<int>(static_cast<float>((argb >> shift) & 0xFF) * factor); };
    return GenArgb(static_cast<int>(argb >> 24), c(16), c(8), c(0));
}

// A wall with rows of windows. A night-window material shows the item's
// light where its texture's alpha is low: the windows that are lit at night
// are clear in the alpha channel, the others nearly opaque, the wall opaque.
GenImage PaintWall(uint32_t seed)
{
    // The draws run in a fixed sequence: wall colour, column count, then one per window. An extra
    // draw in between would shift the later ones and change existing walls.
    GenRandom random(seed);
    const int hue = random.Below(4);
    const uint32_t walls[4] = {GenArgb(255, 200, 195, 185), GenArgb(255, 170, 150, 130), GenArgb(255, 150, 160, 175),
                               GenArgb(255, 215, 210, 200)};
    GenImage image(64, 64, walls[hue]);
    // Noise goes on before the windows, so their alpha values of 0 and 200 stay exactly as filled.
    image.Noise(seed, 8);
    const int columns = 2 + random.Below(3);
    // The division truncates: three columns are 21 pixels wide each and leave x = 63 as bare wall.
    // The first window then runs from x = 3 up to 18.
    const int width = 64 / columns;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < columns; ++col) {
            const bool lit = random.Below(3) != 0;
            image.Fill(col * width + 3, row * 16 + 4, col * width + width - 3, row * 16 + 13,
                       lit ? GenArgb(0, 70, 100, 130) : GenArgb(200, 40, 55, 70));
        }
    return image;
}

GenImage PaintTree(const std::string& variant, uint32_t seed)
{
    // These greens serve "_n_" and any other variant not picked out below.
    uint32_t leaf = GenArgb(255, 60, 140, 50);
    uint32_t spot = GenArgb(255, 90, 170, 70);
    if (variant == "_h_") {
        leaf = GenArgb(255, 110, 170, 80);
        spot = GenArgb(255, 240, 180, 200);
    } else if (variant == "_a_") {
        leaf = GenArgb(255, 200, 110, 40);
        spot = GenArgb(255, 220, 60, 30);
    } else if (variant == "_f_") {
        leaf = GenArgb(255, 110, 90, 70);
        spot = GenArgb(255, 90, 75, 60);
    } else if (variant == "_s_") {
        leaf = GenArgb(255, 235, 240, 245);
        spot = GenArgb(255, 200, 210, 220);
    }
    GenImage image(64, 64, 0);
    GenRandom random(seed);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Crown: a circle above a trunk.
            const int dx = x - 32, dy = y - 26;
            // The crown is tested first and hides the top of the trunk: at x = 32 it reaches down
            // to y = 51, so the trunk shows from y = 52 although its own test begins at 44.
            if (dx * dx + dy * dy < 26 * 26)
                image.Set(x, y, random.Below(5) == 0 ? spot : leaf);
            else if (y >= 44 && x >= 29 && x < 35)
                image.Set(x, y, GenArgb(255, 90, 60, 40));
        }
    return image;
}

GenImage PaintPlain(uint32_t argb, uint32_t seed, int noise)
{
    GenImage image(32, 32, argb);
    image.Noise(seed, noise);
    return image;
}

// Numbers the bands by dividing the coordinate by the period and gives odd bands the second
// colour. With period 14, pixels 0 to 13 take a, 14 to 27 take b and 28 to 31 take a again. The
// period must not be zero.
GenImage PaintStripes(uint32_t a, uint32_t b, int period, bool vertical)
{
    GenImage image(32, 32, a);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if (((vertical ? x : y) / period) % 2)
                image.Set(x, y, b);
    return image;
}

// The steel of a lattice tower: an upper and a lower band of paint crossed
// by the darker members of the lattice, edges and diagonals.
GenImage PaintLattice(uint32_t upper, uint32_t lower, uint32_t seed)
{
    GenImage image(32, 64, upper);
    image.Fill(0, 32, 32, 64, lower);
    image.Noise(seed, 6);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 32; ++x) {
            // Taking y modulo 32 stacks two square panels, one per paint band. Rising is zero
            // where the row equals x, falling where it equals 31 - x, and the tolerance of 1 makes
            // each diagonal three pixels wide across a row.
            const int rising = (y % 32) - x, falling = (y % 32) + x - 31;
            // Darkens the pixel already there, so the members keep the paint colour and noise
            // beneath them.
            if (x < 2 || x > 29 || y % 32 < 2 || std::abs(rising) <= 1 || std::abs(falling) <= 1)
                image.Set(x, y, Shade(image.Get(x, y), 0.55f));
        }
    return image;
}

// The tests run in order and the first match wins: "_w_" and "_l_" decide before the base name is
// looked at, so "_w_house.tga" is a wall. The package plays no part, so the same name gives the
// same picture in different packages.
GenImage Paint(const std::string& name)
{
    std::string variant;
    const std::string base = BaseName(name, &variant);
    const uint32_t seed = GenHash(name.c_str());
    if (variant == "_w_")
        return PaintWall(GenHash(base.c_str()));
    if (variant == "_l_")
        return PaintPlain(GenArgb(90, 0, 0, 0), seed, 0);
    if (base.starts_with("tree"))
        return PaintTree(variant, seed);
    if (base.starts_with("roof")) {
        if (variant == "_s_")
            return PaintStripes(GenArgb(255, 240, 242, 246), GenArgb(255, 215, 220, 228), 4, false);
        // The seed covers the full name, prefix included, so variants of one roof may land on
        // different tones.
        const uint32_t tones[3] = {GenArgb(255, 120, 120, 125), GenArgb(255, 150, 60, 50), GenArgb(255, 90, 95, 100)};
        return PaintStripes(tones[seed % 3], Shade(tones[seed % 3], 0.8f), 4, false);
    }
    GenImage sky(1, 1);
    // This gets the full name, prefix included, and a match here takes precedence over the names
    // tested below.
    if (PaintSkyTexture(name, &sky))
        return sky;
    if (base == "rail.tga")
        return PaintPlain(GenArgb(255, 150, 150, 155), seed, 10);
    if (base == "sleeper.tga")
        return PaintStripes(GenArgb(255, 110, 80, 55), GenArgb(255, 95, 70, 50), 3, true);
    if (base == "ballast.tga")
        return PaintPlain(GenArgb(255, 120, 115, 105), seed, 30);
    if (base == "section.tga") {
        // The cut face of a structure under the height cut: hatched.
        GenImage image = PaintPlain(GenArgb(255, 205, 200, 190), seed, 6);
        // A dark diagonal two pixels wide every eight; 32 is a multiple of 8, so the hatching
        // joins up when the texture repeats.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if ((x + y) % 8 < 2)
                    image.Set(x, y, GenArgb(255, 120, 60, 55));
        return image;
    }
    if (base == "concrete.tga" || base == "ground01.tga")
        return PaintPlain(GenArgb(255, 165, 165, 160), seed, 12);
    if (base == "tunnel.tga")
        return PaintStripes(GenArgb(255, 100, 100, 105), GenArgb(255, 85, 85, 90), 8, false);
    if (base == "road.tga") {
        GenImage image = PaintPlain(GenArgb(255, 70, 70, 75), seed, 6);
        image.Fill(15, 0, 17, 32, GenArgb(255, 230, 230, 230));
        return image;
    }
    if (base == "trackend.tga") // the arrows at the ends of a station's tracks
        return PaintPlain(GenArgb(255, 250, 200, 30), seed, 6);
    if (base == "platform.tga")
        return PaintStripes(GenArgb(255, 190, 185, 175), GenArgb(255, 230, 200, 60), 14, true);
    if (base == "field.tga")
        return PaintStripes(GenArgb(255, 110, 150, 60), GenArgb(255, 95, 130, 50), 3, true);
    if (base == "paddy.tga")
        return PaintStripes(GenArgb(255, 90, 150, 120), GenArgb(255, 80, 120, 140), 4, true);
    if (base == "flower.tga")
        return PaintStripes(GenArgb(255, 230, 90, 120), GenArgb(255, 250, 220, 70), 2, true);
    if (base == "container.tga")
        return PaintStripes(GenArgb(255, 40, 90, 160), GenArgb(255, 30, 70, 130), 2, true);
    // Period 16 splits the 32 rows into two halves, sand above and water blue below.
    if (base == "coast.tga")
        return PaintStripes(GenArgb(255, 225, 210, 160), GenArgb(255, 90, 140, 180), 16, false);
    if (base == "shrine.tga")
        return PaintPlain(GenArgb(255, 200, 50, 40), seed, 8);
    if (base == "stone.tga")
        return PaintPlain(GenArgb(255, 200, 185, 150), seed, 16);
    if (base == "metal.tga")
        return PaintLattice(GenArgb(255, 120, 95, 70), GenArgb(255, 112, 88, 64), seed);
    if (base == "tower.tga")
        return PaintLattice(GenArgb(255, 225, 75, 35), GenArgb(255, 232, 230, 224), seed);
    if (base == "sign.tga") {
        // A rooftop sign board: white with a red band.
        GenImage image = PaintPlain(GenArgb(255, 240, 240, 236), seed, 4);
        image.Fill(0, 11, 32, 21, GenArgb(255, 200, 30, 40));
        return image;
    }
    if (base == "paint.tga") // event objects: a light neutral coat their materials colour
        return PaintPlain(GenArgb(255, 240, 240, 238), seed, 5);
    if (base == "kamome.tga") {
        // A seagull: white with grey wing tips along one edge.
        GenImage image = PaintPlain(GenArgb(255, 238, 238, 232), seed, 4);
        image.Fill(0, 26, 32, 32, GenArgb(255, 150, 155, 165));
        return image;
    }
    // Vehicles, ships and the rest: a painted body with a darker band.
    GenRandom random(seed);
    // A name that matched nothing above ends here, so a misspelt one gets a painted body instead
    // of an error. Channels start at 90, which leaves the half-bright band below visibly darker.
    const uint32_t body = GenArgb(255, 90 + random.Below(150), 90 + random.Below(150), 90 + random.Below(150));
    GenImage image = PaintPlain(body, seed, 6);
    image.Fill(0, 20, 32, 26, Shade(body, 0.5f));
    return image;
}

} // namespace

// A repeated request leaves the existing entry alone, so many models can share one texture and it
// is still painted once.
void GenModelTextures::Record(int package, const std::string& name)
{
    m_Textures.emplace(std::make_pair(package, name), true);
}

// Returns the key stored in the map, not the argument. Map nodes stay put when others are added,
// so the reference holds while this object lives.
const std::string& GenModelTextures::Use(int package, const std::string& name)
{
    Record(package, name);
    std::string variant;
    const std::string base = BaseName(name, &variant);
    if (variant == "_s_" || variant == "_sn_") {
        Record(package, "_s_" + base);
        Record(package, "_sn_" + base);
    }
    if (variant == "_h_" || variant == "_n_" || variant == "_a_" || variant == "_f_") {
        // "_h_tree01.tga" records five names, its own among them. Going through Record rather than
        // Use means the "_s_" entry does not bring in an "_sn_" one.
        for (const char* season : {"_h_", "_n_", "_a_", "_f_", "_s_"})
            Record(package, season + base);
    }
    return m_Textures.find(std::make_pair(package, name))->first.second;
}

// Adds files in map order, by package and then name. It stops at the first failure, and files
// added before that remain in the archive.
bool GenModelTextures::AddToArchive(const char* archivePath) const
{
    CPackFileWriter& archive = DataGenArchive(archivePath);
    for (const auto& [key, used] : m_Textures) {
        // The package number indexes the name table directly, so it must be a valid row; MakeRail
        // replaces its -1 with the shared package before calling Use.
        const std::string path = std::string(g_ResourcePackageNames[key.first]) + "\\" + key.second;
        if (!archive.AddFile(path, Paint(key.second).EncodeTga())) {
            std::fprintf(stderr, "datagen: cannot add %s to %s\n", path.c_str(), archivePath);
            return false;
        }
    }
    return true;
}
