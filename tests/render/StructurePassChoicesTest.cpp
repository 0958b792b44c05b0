// The model passes' decisions that depend only on the item, the terrain and
// the frame: pass membership, program sets, alpha references, blend modes
// and the simple path's texture-stage set-ups.
#include "platform/GfxTypes.h"
#include "render/DrawItem.h"
#include "render/ModelTables.h"
#include "render/StructurePasses.h"
#include "render/XModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// A terrain of flat cells: `Default` everywhere but the listed cells;
// columns and rows outside 0..255 read 8, as the map does. It records the
// cells asked for.
struct PassChoiceTerrain {
    // Heights are in levels, and the functions under test turn a level into 5 world units: level 2
    // is ground 10, level 3 is 15, and the 8 read outside the map is 40.
    int Default = 2;
    std::map<std::pair<int, int>, int> Cells;
    // Mutable because Height sees the terrain through a const context pointer. The list keeps
    // growing until a test clears it.
    mutable std::vector<std::pair<int, int>> Asked;

    static int Height(const void* context, int column, int row)
    {
        const auto* self = static_cast<const PassChoiceTerrain*>(context);
        // Recorded before the range check, so queries for cells outside the map show up as well.
        self->Asked.emplace_back(column, row);
        if (column < 0 || row < 0 || column > 255 || row > 255)
            return 8;
        const auto it = self->Cells.find({column, row});
        return it == self->Cells.end() ? self->Default : it->second;
    }
    // The source holds a pointer to this object, so the terrain must outlive it and stay where it
    // is.
    TerrainHeightSource Source() const { return {this, &PassChoiceTerrain::Height}; }
};

// The matrix starts as the identity, whose diagonal sits at indices 0, 5, 10 and 15. The
// translation is the fourth row, elements 12 to 14, and elements 8 to 10 are the local z axis that
// the train tests turn and scale.
tagMODEL MakeItem(CXModel* model, uint32_t flags, float x, float y, float z)
{
    tagMODEL item{};
    item.Model = model;
    for (int i = 0; i < 16; ++i)
        item.World[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    item.World[12] = x;
    item.World[13] = y;
    item.World[14] = z;
    item.Flags = flags;
    return item;
}

// Distinct model objects standing for the tables' special models.
struct SpecialModelSet {
    // Only the addresses of these models matter. SlopeLow and Other go into no slot, so they must
    // be treated as ordinary structures.
    CXModel Slope, SlopeLow, Tunnel, Support, P033, Station, Container, Other;
    StructureSpecialModels Specials;
    // The slots point at members of this same object. A copy would still point into the original,
    // so the set is used in place.
    SpecialModelSet()
    {
        Specials.SlopeTrack = &Slope;
        Specials.TunnelMouth = &Tunnel;
        // P033 fills slots 3 and 4, the state that collecting the models gives when the low-detail
        // model is not loaded.
        Specials.Plain[0] = &Support;
        Specials.Plain[3] = &P033;
        Specials.Plain[4] = &P033;
        Specials.Plain[5] = &Station;
        Specials.ShadingDirection[2] = &Container;
    }
};

} // namespace

TEST(StructurePassChoicesTest, EachItemBelongsToAtMostOnePass)
{
    struct Case {
        uint32_t Flags;
        bool Structure, Blended, Event;
    };
    // Bits 0x10 to 0x80 make an item blended and 0x100 makes it an event item. With neither it is
    // a structure, whatever 0x200, 0x1000, 0x4000 or 0x10000 say. With both, as in 0x0140 and
    // 0x0190, no pass takes it.
    const Case cases[] = {
        {0x0000, true, false, false},   {0x4000, true, false, false},  {0x4200, true, false, false},
        {0x1000, true, false, false},   {0x0010, false, true, false},  {0x1010, false, true, false},
        {0x4040, false, true, false},   {0x0080, false, true, false},  {0x0020, false, true, false},
        {0x0100, false, false, true},   {0x4100, false, false, true},  {0x0140, false, false, false},
        {0x0190, false, false, false},  {0x10000, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Flags);
        EXPECT_EQ(IsStructurePassItem(c.Flags), c.Structure);
        EXPECT_EQ(IsBlendedPassItem(c.Flags), c.Blended);
        EXPECT_EQ(IsEventPassItem(c.Flags), c.Event);
    }
}

TEST(StructurePassChoicesTest, GroundHeightTruncatesTowardZeroAndReadsFortyOutsideTheMap)
{
    PassChoiceTerrain terrain;
    terrain.Default = 3;
    terrain.Cells[{1, 2}] = 6;
    struct Case {
        float X, Z;
        int Column, Row;
        float Ground;
    };
    // A cell is 20 units wide and rows grow along -z. For the first case 25 / 20 = 1.25 gives
    // column 1, 45 / 20 = 2.25 gives row 2, and level 6 gives 30. Truncation makes column 0 reach
    // down to just above -20, where rounding down would already give -1.
    const Case cases[] = {
        {25.0f, -45.0f, 1, 2, 30.0f},   // the listed cell
        {-5.0f, 5.0f, 0, 0, 15.0f},     // x between -20 and 0 is column 0, z above 0 row 0
        {-19.9f, -19.9f, 0, 0, 15.0f},
        {-20.0f, -10.0f, -1, 0, 40.0f}, // column -1: outside
        {5120.0f, -10.0f, 256, 0, 40.0f},
        {5119.0f, -5119.0f, 255, 255, 15.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.X) + ", " + std::to_string(c.Z));
        terrain.Asked.clear();
        EXPECT_EQ(StructureGroundHeight(terrain.Source(), c.X, c.Z), c.Ground);
        // One call asks the terrain once, for points outside the map too: the range check is left
        // to the terrain, which answers 8.
        ASSERT_EQ(terrain.Asked.size(), 1u);
        EXPECT_EQ(terrain.Asked[0], std::make_pair(c.Column, c.Row));
    }
    // Without a terrain every point is outside; so are absurd coordinates.
    EXPECT_EQ(StructureGroundHeight(TerrainHeightSource{}, 100.0f, -100.0f), 40.0f);
    terrain.Asked.clear();
    // Converting NaN or a float beyond the integer range to an integer is undefined in C++, so
    // such values must be caught before the cell is computed. The empty list below shows that the
    // terrain was not asked.
    EXPECT_EQ(StructureGroundHeight(terrain.Source(), 1.0e30f, -100.0f), 40.0f);
    EXPECT_EQ(StructureGroundHeight(terrain.Source(), NAN, -100.0f), 40.0f);
    EXPECT_TRUE(terrain.Asked.empty());
}

TEST(StructurePassChoicesTest, ProgramSetsFollowFlagsSpecialModelsAndTheGround)
{
    SpecialModelSet m;
    PassChoiceTerrain terrain;
    terrain.Default = 2; // ground 10 everywhere on the map
    // A train pointing along +z at (125, y, -100): its front probe at z =
    // -90 (row 4), its back probe at z = -110 (row 5), both in column 6.
    terrain.Cells[{6, 4}] = 4; // ground 20 under the front probe
    struct Case {
        const char* Name;
        CXModel* Model;
        uint32_t Flags;
        float Y;
        StructureProgramSet Set;
        // 1 where the train's probe on that side is below the ground, 0 where it is not. Items
        // that are not trains leave both at 0.
        float Front, Back;
        bool Shading;
    };
    // The order of the tests shows here. The train bit wins over the lit bit, and a lit object
    // ignores both its model and the ground. Slope track and tunnel mouth come next, also at any
    // height, and plain models never get the below-ground set. The shading direction is used only
    // by a listed model that is below the ground.
    const Case cases[] = {
        {"train above", &m.Other, 0x1000, 15.0f, StructureProgramSet::Train, 0, 0, false},
        {"train both under", &m.Other, 0x1000, 5.0f, StructureProgramSet::TrainTunnel, 1, 1, false},
        {"lit train is a train", &m.Other, 0x5000, 5.0f, StructureProgramSet::TrainTunnel, 1, 1, false},
        {"lit object under ground", &m.Container, 0x4000, 0.0f, StructureProgramSet::LitObject, 0, 0, false},
        {"slope below ground", &m.Slope, 0, 0.0f, StructureProgramSet::SlopeTrack, 0, 0, false},
        {"slope low detail is ordinary", &m.SlopeLow, 0, 0.0f, StructureProgramSet::BelowGround, 0, 0, false},
        {"slope low detail above", &m.SlopeLow, 0, 10.0f, StructureProgramSet::Structure, 0, 0, false},
        {"tunnel mouth", &m.Tunnel, 0, 30.0f, StructureProgramSet::TunnelMouth, 0, 0, false},
        {"support below ground", &m.Support, 0, 0.0f, StructureProgramSet::Structure, 0, 0, false},
        {"p033 below ground", &m.P033, 0, 0.0f, StructureProgramSet::Structure, 0, 0, false},
        {"station support below", &m.Station, 0, 0.0f, StructureProgramSet::Structure, 0, 0, false},
        {"container below", &m.Container, 0, 9.0f, StructureProgramSet::BelowGround, 0, 0, true},
        {"container at ground", &m.Container, 0, 10.0f, StructureProgramSet::Structure, 0, 0, false},
        {"structure at ground", &m.Other, 0, 10.0f, StructureProgramSet::Structure, 0, 0, false},
        {"structure one lower", &m.Other, 0, 9.0f, StructureProgramSet::BelowGround, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // At x = 100 the item is in column 5, beside the raised cell in column 6, so both probes
        // of the trains in this table read ground 10.
        tagMODEL item = MakeItem(c.Model, c.Flags, 100.0f, c.Y, -100.0f);
        const StructureProgramChoice choice = ChooseStructureProgramSet(item, m.Specials, terrain.Source());
        EXPECT_EQ(choice.Set, c.Set);
        EXPECT_EQ(choice.Front, c.Front);
        EXPECT_EQ(choice.Back, c.Back);
        EXPECT_EQ(choice.UsesShadingDirection, c.Shading);
        // The ground is compared only for items that are neither trains nor lit objects. It is
        // level 2 times 5, and an item at exactly 10 does not count as below it.
        if (!(c.Flags & 0x5000)) {
            EXPECT_EQ(choice.Ground, 10.0f);
        }
    }

    // Front probe under the raised cell, back probe above the ground: set 2
    // with (1, 0).
    tagMODEL train = MakeItem(&m.Other, 0x1000, 100.0f, 15.0f, -100.0f);
    train.World[12] = 125.0f; // column 6
    StructureProgramChoice choice = ChooseStructureProgramSet(train, m.Specials, terrain.Source());
    // At height 15 the train is below the front probe's ground of 20 but above the back probe's
    // 10. One probe under the ground is enough for the tunnel set.
    EXPECT_EQ(choice.Set, StructureProgramSet::TrainTunnel);
    EXPECT_EQ(choice.Front, 1.0f);
    EXPECT_EQ(choice.Back, 0.0f);
    // Turned round (local z along -z), the raised cell is behind it.
    train.World[10] = -1.0f;
    // With the z axis reversed, the front probe is at z = -110 in row 5 and the back probe at -90
    // in the raised row 4, so the two values swap.
    choice = ChooseStructureProgramSet(train, m.Specials, terrain.Source());
    EXPECT_EQ(choice.Front, 0.0f);
    EXPECT_EQ(choice.Back, 1.0f);
    // The probe steps along the unnormalised third row: a car scaled by 3
    // probes 30 units ahead (row 3, not raised).
    train.World[10] = 3.0f;
    // The probes are now at z = -70 and -130, in rows 3 and 6. Both read ground 10, so the train
    // at height 15 is above it at either end.
    choice = ChooseStructureProgramSet(train, m.Specials, terrain.Source());
    EXPECT_EQ(choice.Set, StructureProgramSet::Train);
    // Off the map the ground is 40: a train at height 30 is in a tunnel.
    tagMODEL outside = MakeItem(&m.Other, 0x1000, -500.0f, 30.0f, 500.0f);
    choice = ChooseStructureProgramSet(outside, m.Specials, terrain.Source());
    EXPECT_EQ(choice.Set, StructureProgramSet::TrainTunnel);
}

TEST(StructurePassChoicesTest, SpecialModelsComeFromTheirTableRows)
{
    // Finds the row by the full model's name, so the test does not depend on row numbers. It
    // returns the first match, or null if the name is absent.
    auto findRow = [](ModelTableRow* table, int rows, const std::string& name) -> ModelTableRow* {
        for (int i = 0; i < rows; ++i)
            if (table[i].Full.ModelName == name)
                return &table[i];
        return nullptr;
    };
    ModelTableRow* slope = findRow(g_RailModels, kRailModelRows, "rl_koubai00");
    ModelTableRow* tunnel = findRow(g_RailModels, kRailModelRows, "tunnel");
    ModelTableRow* asi02 = findRow(g_RailModels, kRailModelRows, "asi02");
    ModelTableRow* p033 = findRow(g_StructureModels, kStructureModelRows, "p033");
    ModelTableRow* iri02 = findRow(g_StructureModels, kStructureModelRows, "station_kouka_iri02");
    ModelTableRow* container8 = findRow(g_StructureModels, kStructureModelRows, "container08");
    // Stops before any table entry has been changed, so a missing row leaves the global tables as
    // they were.
    ASSERT_TRUE(slope && tunnel && asi02 && p033 && iri02 && container8);
    CXModel a, b, c, d, e, f, g, h;
    slope->Full.Model = &a;
    slope->Low.Model = &b; // "rl_koubai00_lo"
    tunnel->Full.Model = &c;
    asi02->Full.Model = &d;
    p033->Full.Model = &e;
    iri02->Full.Model = &f;
    container8->Full.Model = &g;

    StructureSpecialModels specials = CollectStructureSpecialModels();
    EXPECT_EQ(specials.SlopeTrack, &a);
    EXPECT_EQ(specials.TunnelMouth, &c);
    EXPECT_TRUE(specials.IsPlain(&d));
    EXPECT_TRUE(specials.IsPlain(&e));
    EXPECT_TRUE(specials.IsPlain(&f));
    EXPECT_TRUE(specials.IsShadingDirection(&g));
    EXPECT_FALSE(specials.IsPlain(&b));
    // A null model must match no list; if it equalled an unfilled slot, an item without a model
    // would be taken for a special one.
    EXPECT_FALSE(specials.IsPlain(nullptr));
    EXPECT_FALSE(specials.IsShadingDirection(nullptr));
    // "p033_lo" missing: "p033" stands in twice; loaded, it is plain too.
    EXPECT_EQ(specials.Plain[4], &e);
    p033->Low.Model = &h;
    // The collected set is a snapshot of the table's pointers. A model loaded later is seen only
    // after collecting again.
    specials = CollectStructureSpecialModels();
    EXPECT_TRUE(specials.IsPlain(&h));

    // The tables are global and the models are locals of this test. Without this reset the rows
    // would keep pointers to destroyed objects for whatever test runs next.
    for (ModelTableRow* row : {slope, tunnel, asi02, p033, iri02, container8})
        row->Full.Model = row->Low.Model = nullptr;
}

TEST(StructurePassChoicesTest, AlphaReferencesChangeExactlyAtTheFadeThreshold)
{
    // Both samples are 41/45 of the argument: 900 * 41 / 45 = 820.
    EXPECT_EQ(AlphaFadeThreshold(900.0f), 820.0f);
    EXPECT_NEAR(AlphaFadeThreshold(1500.0f), 1366.6667f, 1e-3f);
    const float t = AlphaFadeThreshold(900.0f);
    // The largest float below the threshold. Testing it beside the threshold itself pins the
    // boundary: the threshold already belongs to the far side.
    const float nearer = std::nextafter(t, 0.0f);
    struct Case {
        uint32_t Flags;
        uint32_t AtT, Nearer;
    };
    // At or beyond the threshold the reference is 16 for all these flags. Nearer it is 128, except
    // that 0x4000 alone gives 0, and adding 0x0200 brings 128 back.
    const Case cases[] = {
        {0x0000, 16, 128}, {0x1000, 16, 128}, {0x0200, 16, 128}, {0x4000, 16, 0}, {0x4200, 16, 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Flags);
        EXPECT_EQ(StructureAlphaReference(t, t, c.Flags), c.AtT);
        EXPECT_EQ(StructureAlphaReference(t + 100.0f, t, c.Flags), c.AtT);
        EXPECT_EQ(StructureAlphaReference(nearer, t, c.Flags), c.Nearer);
    }
    EXPECT_EQ(TreeAlphaReference(t, t), 16u);
    EXPECT_EQ(TreeAlphaReference(nearer, t), 160u);

    // The depth is the translation row against the view's third column.
    Matrix4 view = Matrix4::Identity();
    view.m[0][2] = 0.5f;
    view.m[1][2] = -0.25f;
    view.m[2][2] = 2.0f;
    view.m[3][2] = 7.0f;
    // The upper rows stay zero because only the translation row enters the result. The sum is 2 -
    // 2 + 2 + 7 = 9, and every term is exact in binary, so comparing without a tolerance is sound.
    float world[16] = {};
    world[12] = 4.0f;
    world[13] = 8.0f;
    world[14] = 1.0f;
    world[15] = 1.0f;
    EXPECT_EQ(ViewDepthOfOrigin(world, view), 4.0f * 0.5f - 8.0f * 0.25f + 2.0f + 7.0f);
}

TEST(StructurePassChoicesTest, BlendModesChangeOnlyWithABlendBit)
{
    using M = BlendedPassMode;
    struct Case {
        const char* Name;
        std::vector<uint32_t> Flags;
        std::vector<M> Modes;
    };
    // Of the mode bits, 0x10 beats 0x20, which beats 0x40. Bit 0x80 alone chooses nothing and
    // keeps the mode of the item before, so its result depends on the drawing order.
    const Case cases[] = {
        {"additive wins over alpha", {0x50}, {M::Additive}},
        {"additive wins over subtractive", {0x30}, {M::Additive}},
        {"subtractive wins over alpha", {0x60}, {M::Subtractive}},
        {"0x80 after additive stays additive", {0x10, 0x80}, {M::Additive, M::Additive}},
        {"0x80 first is alpha blending", {0x80, 0x20}, {M::AlphaBlend, M::Subtractive}},
        {"train subtractive", {0x1020}, {M::Subtractive}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each sequence starts from alpha blending. That is why 0x80 as the first item gives alpha
        // blending.
        M mode = M::AlphaBlend;
        for (size_t i = 0; i < c.Flags.size(); ++i) {
            mode = NextBlendedPassMode(c.Flags[i], mode);
            EXPECT_EQ(mode, c.Modes[i]) << i;
        }
    }
    EXPECT_EQ(ChooseBlendedPassPrograms(0x1020), BlendedPassPrograms::Train);
    // With both 0x1000 and 0x4000 set, the train programs win, as they do in the structure pass.
    EXPECT_EQ(ChooseBlendedPassPrograms(0x5010), BlendedPassPrograms::Train);
    EXPECT_EQ(ChooseBlendedPassPrograms(0x4040), BlendedPassPrograms::LitObject);
    EXPECT_EQ(ChooseBlendedPassPrograms(0x0040), BlendedPassPrograms::Structure);
}

namespace {

// Stand-in textures: only their addresses are compared.
GfxTexture* FakeTexture(int i)
{
    // Static storage gives the same index the same address on every call. The pointers must never
    // be dereferenced, and the index must stay below 16.
    static char storage[16];
    return reinterpret_cast<GfxTexture*>(&storage[i]);
}

// The item's own texture, the white texture and the three kinds of texture
// set the simple set-ups tell apart: window (kind 2), season pair (kind 3)
// and five textures (kind 4); every texture distinct.
struct PassChoiceTextureSets {
    GfxTexture* Own = nullptr;
    GfxTexture* White = nullptr;
    CXTextureSet Window;
    CXTextureSet Pair;
    CXTextureSet Five;
};
PassChoiceTextureSets MakePassChoiceTextureSets()
{
    PassChoiceTextureSets sets;
    sets.Own = FakeTexture(0);
    sets.White = FakeTexture(1);
    sets.Window.Kind = 2;
    sets.Pair.Kind = 3;
    sets.Five.Kind = 4;
    // The pair takes addresses 2 to 6 and the five-texture set 8 to 12, clear of 0 and 1 above, so
    // a wrong slot or a wrong set shows as a different pointer.
    for (int i = 0; i < 5; ++i) {
        sets.Pair.Textures[i] = FakeTexture(2 + i);
        sets.Five.Textures[i] = FakeTexture(8 + i);
    }
    return sets;
}

// Gathers the colour operations so that one comparison covers the whole chain; the count must not
// exceed the number of stages in the setup.
std::vector<uint32_t> StageOps(const SimpleMaterialSetup& s, int stages)
{
    std::vector<uint32_t> out;
    for (int i = 0; i < stages; ++i)
        out.push_back(s.Stages[i].ColorOp);
    return out;
}

} // namespace

TEST(StructurePassChoicesTest, SimpleMaterialStagesForPlainWindowAndSeasonalSubsets)
{
    // The names bind to the members in their order of declaration. Reordering the struct would
    // silently give a name to another texture or set of the same type.
    auto [own, white, window, pair, five] = MakePassChoiceTextureSets();
    SimpleSeasonState spring; // snow 0, season 0, next 1
    spring.SeasonFraction = 0.5f;
    SimpleSeasonState autumn;
    autumn.Season = 3;
    autumn.NextSeason = 0;
    // The factor is the fraction times 255, cut to an integer and repeated in all four bytes: 0.25
    // * 255 = 63.75 gives 63, and 0.5 gives 127, or 0x7F.
    autumn.SeasonFraction = 0.25f;
    SimpleSeasonState snow;
    // Snow overrides the season. The season is still 0 here, yet the five-texture set must use
    // textures 3 and 4 instead of 0 and 1.
    snow.SnowLevel = 1000;
    snow.SnowFraction = 1.0f;

    const uint32_t sel = kTopSelectArg1, mod = kTopModulate, add = kTopAdd;
    struct Case {
        const char* Name;
        const CXTextureSet* Record;
        SimpleSeasonState Season;
        GfxTexture* Texture;
        bool Tinted;
        GfxTexture *T0, *T1;
        bool Window, Seasonal;
        uint32_t Factor;
        std::vector<uint32_t> Ops;
        // The tint goes into the first stage after those the material needs: 1 for plain, 2 for
        // windows, 3 for seasonal ones. The value 5 equals no stage index, so the loop below then
        // expects no tint anywhere.
        uint32_t TintStage; // 5: none
    };
    const Case cases[] = {
        {"plain", nullptr, spring, own, false, own, own, false, false, 0, {mod, sel, sel, sel, sel}, 5},
        {"plain untextured", nullptr, spring, nullptr, true, white, white, false, false, 0, {mod, add, sel, sel, sel}, 1},
        {"kind 3 without snow is plain", &pair, spring, own, false, own, own, false, false, 0,
         {mod, sel, sel, sel, sel}, 5},
        {"window", &window, spring, own, false, own, own, true, false, 0,
         {mod, kTopBlendTextureAlphaPm, sel, sel, sel}, 5},
        {"window tinted", &window, snow, own, true, own, own, true, false, 0,
         {mod, kTopBlendTextureAlphaPm, add, sel, sel}, 2},
        {"kind 4 spring half way", &five, spring, own, false, five.Textures[0], five.Textures[1], false, true,
         0x7F7F7F7Fu, {sel, kTopBlendFactorAlpha, mod, sel, sel}, 5},
        {"kind 4 winter to spring", &five, autumn, own, true, five.Textures[3], five.Textures[0], false, true,
         63u * 0x01010101u, {sel, kTopBlendFactorAlpha, mod, add, sel}, 3},
        {"kind 4 full snow", &five, snow, own, false, five.Textures[3], five.Textures[4], false, true, 0xFFFFFFFFu,
         {sel, kTopBlendFactorAlpha, mod, sel, sel}, 5},
        {"kind 3 full snow", &pair, snow, own, false, pair.Textures[0], pair.Textures[1], false, true, 0xFFFFFFFFu,
         {sel, kTopBlendFactorAlpha, mod, sel, sel}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const SimpleMaterialSetup s = ChooseSimpleMaterial(c.Record, c.Season, c.Texture, white, c.Tinted);
        EXPECT_EQ(s.T0, c.T0);
        EXPECT_EQ(s.T1, c.T1);
        EXPECT_EQ(s.Window, c.Window);
        EXPECT_EQ(s.Seasonal, c.Seasonal);
        EXPECT_EQ(s.WritesTextureFactor, c.Seasonal);
        // Other materials write no texture factor, so the zero in their rows is only a filler and
        // is not compared.
        if (c.Seasonal) {
            EXPECT_EQ(s.TextureFactor, c.Factor);
        }
        EXPECT_EQ(StageOps(s, 5), c.Ops);
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            const bool tintStage = static_cast<uint32_t>(i) == c.TintStage;
            EXPECT_EQ(s.Stages[i].Texture == SimpleStageTexture::Tint, tintStage);
            if (tintStage) {
                EXPECT_EQ(s.Stages[i].ColorArg1, static_cast<uint32_t>(kTaCurrent));
                EXPECT_EQ(s.Stages[i].ColorArg2, static_cast<uint32_t>(kTaTexture));
            }
            // Pass-through stages leave their second argument alone.
            if (s.Stages[i].ColorOp == sel && s.Stages[i].ColorArg1 == static_cast<uint32_t>(kTaCurrent)) {
                // The test on the first argument keeps stage 0 of seasonal materials out of this:
                // it uses the same operation but selects the texture.
                EXPECT_EQ(s.Stages[i].ColorArg2, kSimpleStageKeep);
            }
        }
        // Windows take their alpha from the diffuse colour alone.
        if (c.Window) {
            EXPECT_EQ(s.AlphaOp, sel);
            EXPECT_EQ(s.AlphaArg1, static_cast<uint32_t>(kTaDiffuse));
            EXPECT_EQ(s.AlphaArg2, kSimpleStageKeep);
            EXPECT_EQ(s.Stages[1].Texture, SimpleStageTexture::T0);
            EXPECT_EQ(s.Stages[1].ColorArg2, static_cast<uint32_t>(kTaSpecular));
        } else {
            EXPECT_EQ(s.AlphaOp, mod);
            EXPECT_EQ(s.AlphaArg1, static_cast<uint32_t>(kTaTexture));
            EXPECT_EQ(s.AlphaArg2, static_cast<uint32_t>(kTaDiffuse));
        }
        if (c.Seasonal) {
            EXPECT_EQ(s.Stages[0].ColorArg1, static_cast<uint32_t>(kTaTexture));
            // Stage 0 passes on T0, and this stage mixes in T1 by the factor's alpha: 0 shows T0
            // alone and 255 shows T1 alone. The diffuse colour is applied only in stage 2, so it
            // acts once, on the finished mix.
            EXPECT_EQ(s.Stages[1].Texture, SimpleStageTexture::T1);
            EXPECT_EQ(s.Stages[1].ColorArg1, static_cast<uint32_t>(kTaTexture));
            EXPECT_EQ(s.Stages[1].ColorArg2, static_cast<uint32_t>(kTaCurrent));
            EXPECT_EQ(s.Stages[2].Texture, SimpleStageTexture::Keep);
            EXPECT_EQ(s.Stages[2].ColorArg2, static_cast<uint32_t>(kTaDiffuse));
        }
    }
}

TEST(StructurePassChoicesTest, SimpleTreeStagesAndTheTruncatedFactor)
{
    auto [own, white, window, pair, five] = MakePassChoiceTextureSets();
    // Half snow gives the fraction 0.5 and so the factor 0x7F in each byte, for the pair and for
    // the five-texture set.
    SimpleSeasonState halfSnow;
    halfSnow.SnowLevel = 500;
    halfSnow.SnowFraction = 500 / 1000.0f;
    // The fraction is left at its default, and the expected factor of 0 means that season 1 shows
    // unmixed, with texture 1 as T0.
    SimpleSeasonState summer;
    summer.Season = 1;
    summer.NextSeason = 2;

    struct Case {
        const char* Name;
        const CXTextureSet* Record;
        SimpleSeasonState Season;
        GfxTexture* Texture;
        bool Seasonal;
        GfxTexture *T0, *T1;
        uint32_t Factor;
    };
    const Case cases[] = {
        {"no record", nullptr, summer, own, false, own, own, 0},
        {"untextured", nullptr, summer, nullptr, false, white, white, 0},
        {"window is plain for trees", &window, summer, own, false, own, own, 0},
        {"kind 3 without snow", &pair, summer, own, false, own, own, 0},
        {"kind 3 half snow", &pair, halfSnow, own, true, pair.Textures[0], pair.Textures[1], 0x7F7F7F7Fu},
        {"kind 4 half snow", &five, halfSnow, own, true, five.Textures[3], five.Textures[4], 0x7F7F7F7Fu},
        {"kind 4 summer", &five, summer, own, true, five.Textures[1], five.Textures[2], 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const SimpleMaterialSetup s = ChooseSimpleTreeMaterial(c.Record, c.Season, c.Texture, white);
        EXPECT_EQ(s.Seasonal, c.Seasonal);
        EXPECT_EQ(s.WritesTextureFactor, c.Seasonal);
        EXPECT_EQ(s.T0, c.T0);
        // T1 and the factor are compared for seasonal trees only; in the other rows those columns
        // do not count.
        if (c.Seasonal) {
            EXPECT_EQ(s.T1, c.T1);
            EXPECT_EQ(s.TextureFactor, c.Factor);
            EXPECT_EQ(s.Stages[1].Texture, SimpleStageTexture::T1);
            EXPECT_EQ(s.Stages[1].ColorOp, static_cast<uint32_t>(kTopBlendFactorAlpha));
        } else {
            // Without a second texture this stage just hands the colour on. Stage 2 can then
            // multiply in the same way for seasonal and plain trees.
            EXPECT_EQ(s.Stages[1].Texture, SimpleStageTexture::Keep);
            EXPECT_EQ(s.Stages[1].ColorOp, static_cast<uint32_t>(kTopSelectArg1));
            EXPECT_EQ(s.Stages[1].ColorArg1, static_cast<uint32_t>(kTaCurrent));
        }
        EXPECT_EQ(s.Stages[0].Texture, SimpleStageTexture::T0);
        EXPECT_EQ(s.Stages[0].ColorOp, static_cast<uint32_t>(kTopSelectArg1));
        EXPECT_EQ(s.Stages[2].ColorOp, static_cast<uint32_t>(kTopModulate));
        // Trees set no alpha operation and no stage past 2.
        EXPECT_EQ(s.AlphaOp, kSimpleStageKeep);
        EXPECT_EQ(s.Stages[3].ColorOp, kSimpleStageKeep);
    }

    struct FactorCase {
        float Blend;
        uint32_t Factor;
    };
    // The blend is held to the range 0 to 1 first, so -0.5 gives 0 and 2.0 gives 255. Then it is
    // cut, not rounded: 0.999 * 255 = 254.7 gives 254, or 0xFE, and only a full 1.0 reaches 0xFF.
    const FactorCase factors[] = {{0.0f, 0u}, {0.5f, 0x7F7F7F7Fu}, {1.0f, 0xFFFFFFFFu}, {0.999f, 0xFEFEFEFEu},
                                  {-0.5f, 0u}, {2.0f, 0xFFFFFFFFu}};
    for (const FactorCase& f : factors)
        EXPECT_EQ(SeasonTextureFactor(f.Blend), f.Factor) << f.Blend;
}
