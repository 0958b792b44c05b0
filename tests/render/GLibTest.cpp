// The graphics library object: start-up on the sample data, its error codes,
// release, default states and the resource packages.
#include "GLibFixture.h"

#include "render/ModelPool.h"
#include "render/PackFileWriter.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

uint32_t RenderState(uint32_t state)
{
    // Starts at zero so that the result is defined even if the device does not fill it in.
    uint32_t value = 0;
    g_pD3DDevice->GetRenderState(state, &value);
    return value;
}

uint32_t SamplerState(uint32_t sampler, uint32_t type)
{
    uint32_t value = 0;
    g_pD3DDevice->GetSamplerState(sampler, type, &value);
    return value;
}

bool InDeviceObjectList(const CDirect3DDeviceObject* object)
{
    // Compares addresses along the m_pNext links, so a pointer can be looked up without being
    // read. An empty list gives false.
    for (const CDirect3DDeviceObject* o = g_DeviceObjectList; o; o = o->m_pNext)
        if (o == object)
            return true;
    return false;
}

// A small TGA picture (32-bit, 8 x 8) for archives made by the tests.
std::vector<unsigned char> SmallTga()
{
    // An 18-byte header and 8 x 8 pixels of 4 bytes make 274 bytes. The pixels stay 0xFF, opaque
    // white, while the header is cleared and then filled in.
    std::vector<unsigned char> tga(18 + 8 * 8 * 4, 0xFF);
    std::fill(tga.begin(), tga.begin() + 18, 0);
    // Type 2 is an uncompressed true-colour picture. Bytes 12 and 14 are the low bytes of width
    // and height, byte 16 is the bits per pixel, and 0x28 means 8 alpha bits with the top row
    // first.
    tga[2] = 2;
    tga[12] = 8;
    tga[14] = 8;
    tga[16] = 32;
    tga[17] = 0x28;
    return tga;
}

// The start-up generates the bitmap fonts here, as at the program's first
// start.
class GLibTest : public GLibFixture {
protected:
    // Set in the constructor, which runs before SetUp and the test body, so a run folder made
    // there already lacks the generated fonts.
    GLibTest() { FolderOptions.WithGeneratedFonts = false; }
};

// The constructor fills in plain values and the global shader pointer. Device resources and
// entries in the device object list wait for Init.
TEST_F(GLibTest, ConstructionMakesNoDeviceResource)
{
    const size_t before = g_pD3DDevice->DefaultPoolResourceCount();
    GLib* glib = MakeGLib();
    EXPECT_EQ(g_pD3DDevice->DefaultPoolResourceCount(), before);
    EXPECT_EQ(g_pSimpleShaders, &glib->GetSimpleShaders());
    EXPECT_EQ(glib->GetTextColor(), 0xFFFFFFFFu);
    EXPECT_EQ(glib->GetDaytime(), 1);
    EXPECT_EQ(glib->GetCurrentBitmapFont(), nullptr);
    EXPECT_EQ(glib->GetSpriteEffect(), nullptr);
    EXPECT_EQ(g_DeviceObjectList, nullptr);
    DeleteGLib();
    // The global points into the library object, so it must not outlive it.
    EXPECT_EQ(g_pSimpleShaders, nullptr);
}

TEST_F(GLibTest, InitOnTheSampleDataMakesEverything)
{
    GLib* glib = MakeInitialised();
    ASSERT_NE(glib, nullptr);
    EXPECT_TRUE(InDeviceObjectList(&glib->GetSimpleShaders()));
    ASSERT_NE(glib->GetSpriteEffect(), nullptr);
    EXPECT_TRUE(InDeviceObjectList(glib->GetSpriteEffect()));
    EXPECT_NE(glib->GetSpriteEffect()->GetWhiteTexture(), nullptr);
    EXPECT_TRUE(glib->GetShaderSets().Sky && glib->GetShaderSets().Struct && glib->GetShaderSets().Map &&
                glib->GetShaderSets().Particle);
    // The renderer: pool, draw lists, its own device objects.
    EXPECT_NE(g_pModelPool, nullptr);
    EXPECT_EQ(glib->GetRenderer().Owner, glib);
    // Fixes the size that list 1 is given at start-up, before anything is drawn.
    EXPECT_EQ(glib->GetRenderer().DrawLists[1].size(), 12600u);
    EXPECT_TRUE(InDeviceObjectList(&glib->GetRenderer().DynamicVertices));
    // Seven fonts, font 0 current at scale 1, drawing through the sprite
    // effect.
    for (int i = 0; i < kBitmapFontCount; ++i)
        ASSERT_NE(glib->GetBitmapFont(i), nullptr) << i;
    EXPECT_EQ(glib->GetCurrentBitmapFont(), glib->GetBitmapFont(0));
    EXPECT_EQ(glib->GetCurrentBitmapFont()->GetScaleX(), 1.0f);
    // Fonts reach the sprite effect in two steps: each font draws to the sink, and the sink passes
    // on to the effect.
    EXPECT_EQ(glib->GetBitmapFont(3)->GetEffect(), glib->GetFontSink());
    EXPECT_EQ(glib->GetFontSink()->GetEffect(), glib->GetSpriteEffect());
    // The run folder came without generated fonts, so a file with content here was written by Init
    // itself.
    EXPECT_TRUE(fs::file_size("Data/bmf/fv04.bin") > 0);
    // The preview target: 512 x 512 A8R8G8B8 with a depth surface of its own.
    ASSERT_NE(glib->GetPreviewTarget(), nullptr);
    ASSERT_NE(glib->GetPreviewTarget()->GetTexture(), nullptr);
    EXPECT_EQ(glib->GetPreviewTarget()->GetTexture()->GetWidth(), 512u);
    EXPECT_EQ(glib->GetPreviewTarget()->GetTexture()->GetFormat(), kFmtA8R8G8B8);
    EXPECT_NE(glib->GetPreviewTarget()->m_pDepth, nullptr);
    EXPECT_TRUE(InDeviceObjectList(glib->GetPreviewTarget()));

    DeleteGLib();
    // Every object that entered the list during Init has to leave it on deletion, or the list head
    // would point to freed memory.
    EXPECT_EQ(g_DeviceObjectList, nullptr);
    EXPECT_EQ(g_pModelPool, nullptr);
}

TEST_F(GLibTest, ResetRenderStatesSetsTheDefaults)
{
    GLib* glib = MakeInitialised();
    ASSERT_NE(glib, nullptr);
    // Disturb a few, then reset.
    g_pD3DDevice->SetRenderState(kRsAlphaRef, 7);
    g_pD3DDevice->SetRenderState(kRsCullMode, kCullNone);
    g_pD3DDevice->SetSamplerState(2, kSampAddressU, kAddressWrap);
    g_pD3DDevice->SetTexture(1, glib->GetSpriteEffect()->GetWhiteTexture());
    glib->ResetRenderStates();

    // Pairs of a render state and the value expected after the reset, read back from the device
    // one by one.
    const std::pair<uint32_t, uint32_t> states[] = {
        {kRsAlphaTestEnable, 1},        {kRsAlphaRef, 128},           {kRsAlphaFunc, kCmpGreaterEqual},
        {kRsAlphaBlendEnable, 1},       {kRsSrcBlend, kBlendSrcAlpha}, {kRsDestBlend, kBlendInvSrcAlpha},
        {kRsZEnable, 1},                {kRsZWriteEnable, 1},          {kRsZFunc, kCmpLessEqual},
        {kRsStencilEnable, 0},          {kRsStencilMask, 0xFFFFFFFFu}, {kRsStencilWriteMask, 0xFFFFFFFFu},
        {kRsStencilRef, 1},             {kRsStencilFunc, kCmpAlways},  {kRsStencilPass, kStencilDecr},
        {kRsStencilZFail, kStencilKeep}, {kRsStencilFail, kStencilKeep}, {kRsTwoSidedStencilMode, 1},
        {kRsFillMode, kFillSolid},      {kRsCullMode, kCullCcw},       {kRsColorWriteEnable, 0xF},
        {kRsSlopeScaleDepthBias, 0},
    };
    for (const auto& [state, value] : states)
        EXPECT_EQ(RenderState(state), value) << "render state " << state;
    // Covers samplers 0 to 3, including sampler 2 and texture slot 1, which were disturbed above.
    for (uint32_t s = 0; s < 4; ++s) {
        EXPECT_EQ(SamplerState(s, kSampMinFilter), kFilterLinear) << s;
        EXPECT_EQ(SamplerState(s, kSampMagFilter), kFilterLinear) << s;
        EXPECT_EQ(SamplerState(s, kSampMipFilter), kFilterLinear) << s;
        EXPECT_EQ(SamplerState(s, kSampAddressU), kAddressClamp) << s;
        EXPECT_EQ(SamplerState(s, kSampAddressV), kAddressClamp) << s;
        EXPECT_EQ(g_pD3DDevice->State().Textures[s], nullptr) << s;
    }
    uint32_t value = 0;
    g_pD3DDevice->GetTextureStageState(0, kTssAlphaOp, &value);
    EXPECT_EQ(value, kTopModulate);
    g_pD3DDevice->GetTextureStageState(0, kTssColorArg1, &value);
    EXPECT_EQ(value, kTaTexture);
    g_pD3DDevice->GetTextureStageState(0, kTssColorArg2, &value);
    EXPECT_EQ(value, kTaDiffuse);
    const GfxState& state = g_pD3DDevice->State();
    EXPECT_EQ(state.VertexShader, nullptr);
    EXPECT_EQ(state.PixelShader, nullptr);
    EXPECT_EQ(state.Streams[0].Buffer, nullptr);
    EXPECT_EQ(state.Indices, nullptr);
    // Event objects' opacity starts opaque: the lit structures share their
    // programs.
    float opacity[4] = {};
    // The array starts at zero, so the check fails if the register is not read or was not set.
    g_pD3DDevice->GetPixelShaderConstantF(23, opacity, 1);
    EXPECT_EQ(opacity[0], 1.0f);
}

// Each start-up failure and the code it leaves.
struct InitFailure {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* Name;
    // Entries left out of the shader data in the run folder; their absence is what makes Init
    // fail.
    std::set<std::string> RemovedEntries;
    // The application error code that Init must leave behind.
    int32_t Code;
};

class GLibInitFailureTest : public GLibFixture, public ::testing::WithParamInterface<InitFailure> {};

TEST_P(GLibInitFailureTest, StopsWithItsCode)
{
    GLibRunFolder::Options options;
    options.RemovedShaderEntries = GetParam().RemovedEntries;
    // The folder has to lack the entry before Init reads the shaders.
    MakeFolder(options);
    GLib* glib = MakeGLib();
    // Init reports failure by returning 0 and puts the cause in the application error code.
    EXPECT_EQ(glib->Init(), 0);
    EXPECT_EQ(*GetAppErrorCode(), GetParam().Code);
    // The sets made before the failing one stay; none after it is made.
    const ShaderSets& sets = glib->GetShaderSets();
    const int made = (sets.Sky ? 1 : 0) + (sets.Struct ? 1 : 0) + (sets.Map ? 1 : 0) + (sets.Particle ? 1 : 0);
    // Codes 6 to 9 follow the order in which the sets are made: sky, struct, map, particle. The
    // failing set counts too, because its object already exists: code 8 gives 8 - 6 + 1 = 3. Codes
    // 13 and 14 concern other shaders and say nothing about the number of sets.
    if (GetParam().Code >= 6 && GetParam().Code <= 9) {
        EXPECT_EQ(made, GetParam().Code - 6 + 1);
    }
    EXPECT_EQ(glib->GetCurrentBitmapFont(), nullptr);
    // A partly built object is released whole, twice over.
    glib->Release();
    // The second call must find nothing left to free, so the first has to clear what it releases.
    glib->Release();
    EXPECT_EQ(g_DeviceObjectList, nullptr);
}

// Each case removes a single entry, so the code can be traced to one cause. A set fails as soon as
// one of its programs is absent, even if the rest are there.
INSTANTIATE_TEST_SUITE_P(
    Codes, GLibInitFailureTest,
    ::testing::Values(InitFailure{"SimpleShaders", {"SimpleShaders.fx"}, 13},
                      InitFailure{"SpriteShaders", {"SpriteShaders.fx"}, 14},
                      InitFailure{"SkySet", {"SkyPS.bin"}, 6}, InitFailure{"StructSet", {"TrainCursorPS.bin"}, 7},
                      InitFailure{"MapSet", {"WaterPS.bin"}, 8},
                      InitFailure{"ParticleSet", {"ParticleLinePS.bin"}, 9}),
    [](const ::testing::TestParamInfo<InitFailure>& info) { return std::string(info.param.Name); });

TEST_F(GLibTest, ADamagedFontFileIsFifteenAndAFileExceptionTwentyNine)
{
    MakeFolder();
    // Replaces the file of font 1 with text. As the file is not empty, it is read as a font and
    // rejected, not generated anew.
    std::ofstream("Data/bmf/fg02.bin", std::ios::binary) << "not a font file at all";
    GLib* glib = MakeGLib();
    EXPECT_EQ(glib->Init(), 0);
    EXPECT_EQ(*GetAppErrorCode(), 15);
    // Font 0 was loaded, the damaged one stopped the loop.
    EXPECT_NE(glib->GetBitmapFont(0), nullptr);
    // Loading stops at the first bad font, so the slots from there on stay empty.
    EXPECT_EQ(glib->GetBitmapFont(1), nullptr);
    EXPECT_EQ(glib->GetBitmapFont(2), nullptr);

    *GetAppErrorCode() = 0;
    // Clears away the damaged file, so that the second run can fail for its own reason alone.
    fs::remove("Data/bmf/fg02.bin");
    fs::remove("Data/bmf/fg01.bin");
    // A directory in place of the first font's file makes the file access itself fail. Init must
    // catch the exception and turn it into code 29 instead of letting it out.
    fs::create_directories("Data/bmf/fg01.bin");
    glib = MakeGLib();
    EXPECT_EQ(glib->Init(), 0);
    EXPECT_EQ(*GetAppErrorCode(), 29);
    EXPECT_EQ(glib->GetBitmapFont(0), nullptr);
}

TEST_F(GLibTest, AnEmptyReadOnlyFontFileIsMadeWritableAndGeneratedAtStartUp)
{
    MakeFolder();
    { std::ofstream("Data/bmf/fg02.bin", std::ios::binary); }
    // Leaves the file without write permission, so Init has to change the permissions before it
    // can write the font.
    fs::permissions("Data/bmf/fg02.bin", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    GLib* glib = MakeInitialised();
    ASSERT_NE(glib, nullptr);
    // An empty file is treated like an absent one and generated, unlike a damaged file, which
    // stops the start-up.
    EXPECT_GT(fs::file_size("Data/bmf/fg02.bin"), 0u);
    EXPECT_NE(fs::status("Data/bmf/fg02.bin").permissions() & fs::perms::owner_write, fs::perms::none);
    ASSERT_NE(glib->GetBitmapFont(1), nullptr);
    // The header comes from the generated file and must agree with the table record for the same
    // font index.
    EXPECT_EQ(glib->GetBitmapFont(1)->GetHeader().PageSize, g_BitmapFontRecords[1].PageSize);
}

TEST_F(GLibTest, APreviewTargetThatCannotBeMadeIsAnError)
{
    MakeFolder();
    // No 512 x 512 depth surface can be had.
    g_pD3DDevice->SetSurfaceFilter([](const GfxSurfaceDesc& d) {
        // Returning false refuses the surface. The test matches depth surfaces of exactly this
        // size, so colour surfaces and other depth surfaces can still be made.
        return !((d.Usage & kUsageDepthStencil) && d.Width == 512 && d.Height == 512);
    });
    GLib* glib = MakeGLib();
    EXPECT_EQ(glib->Init(), 0);
    EXPECT_EQ(*GetAppErrorCode(), kPreviewTargetErrorCode);
    // Everything before it was made.
    EXPECT_NE(glib->GetCurrentBitmapFont(), nullptr);
}

TEST_F(GLibTest, ARendererThatCannotBeMadeIsAnError)
{
    MakeFolder();
    GLib* glib = MakeGLib();
    // Replaced between construction and Init, because the renderer exists from the constructor on
    // but allocates its model pool during Init.
    glib->GetRenderer().PoolAllocator = [](size_t) -> void* { return nullptr; };
    EXPECT_EQ(glib->Init(), 0);
    EXPECT_EQ(*GetAppErrorCode(), kModelPoolErrorCode);
    // The fonts come after the renderer.
    EXPECT_EQ(glib->GetCurrentBitmapFont(), nullptr);
}

TEST_F(GLibTest, ResourcePackagesOfTheSampleData)
{
    // Both settings affect how many mipmap levels the textures get, so they are set before the
    // packages are loaded.
    GetAppProfile().Mipmap = 1;
    GetAppProfile().TextureLevel = 1;
    GLib* glib = MakeInitialised();
    ASSERT_NE(glib, nullptr);
    ASSERT_EQ(glib->LoadResourcePackages(), 1);
    EXPECT_EQ(*GetAppErrorCode(), 0);

    CTextureTable* resource = glib->GetPackageTextureTable(0);
    ASSERT_NE(resource, nullptr);
    // Package 0 is left as the current table once loading is done.
    EXPECT_EQ(glib->GetCurrentTextureTable(), resource);
    EXPECT_EQ(glib->GetWeatherTexture(), CTextureTable::Find(resource, "SNOW.TGA"));
    // Needed beside the comparison above, which would also hold if the lookup and the library both
    // gave null.
    EXPECT_NE(glib->GetWeatherTexture(), nullptr);
    EXPECT_EQ(glib->GetWarningLightTexture(), CTextureTable::Find(resource, "keikoku.tga"));
    EXPECT_NE(glib->GetWarningLightTexture(), nullptr);
    // Textures looked up by name, so a package that loads but lacks one of them is noticed here.
    for (const char* terrain : {"_sn_tn_earth.tga", "_s_tn_earth.tga", "_h_tn_mountain.tga", "_n_tn_mountain.tga",
                                "_a_tn_mountain.tga", "_f_tn_mountain.tga", "_s_tn_mountain.tga", "tn_sea.tga",
                                "line_grid.tga"})
        EXPECT_NE(CTextureTable::Find(resource, terrain), nullptr) << terrain;

    // Package 1 from its own archive's root; the interface's pictures.
    CTextureTable* interface = glib->GetPackageTextureTable(kTexturePackageIndex);
    ASSERT_NE(interface, nullptr);
    EXPECT_NE(CTextureTable::Find(interface, "DK_TTL.tga"), nullptr);
    // The 159 names of the interface table (entries 0 and 1 share one) and
    // the 21 advisor faces.
    EXPECT_EQ(interface->m_Count, 180u);

    // The sky keeps one level, the others the whole chain; a package without
    // a folder stays empty.
    CTextureTable* sky = glib->GetPackageTextureTable(kSkyPackageIndex);
    ASSERT_NE(sky, nullptr);
    // Without this, an empty table would let the loop below pass without checking a texture.
    ASSERT_FALSE(sky->m_Entries.empty());
    for (const TextureTableEntry& entry : sky->m_Entries)
        EXPECT_EQ(entry.Texture->GetLevelCount(), 1u) << entry.Name;
    CTextureTable* shareB = glib->GetPackageTextureTable(3);
    ASSERT_NE(shareB, nullptr);
    EXPECT_GT(shareB->m_Entries[0].Texture->GetLevelCount(), 1u);
    EXPECT_EQ(glib->GetPackageTextureTable(2), nullptr);
    // An index below the range or equal to the package count must give null instead of reading
    // outside the array.
    EXPECT_EQ(glib->GetPackageTextureTable(-1), nullptr);
    EXPECT_EQ(glib->GetPackageTextureTable(kResourcePackageCount), nullptr);

    glib->ReleaseResourcePackages();
    // The textures belong to the packages, so the shortcuts to the current table and the weather
    // texture have to be cleared with them.
    EXPECT_EQ(glib->GetPackageTextureTable(0), nullptr);
    EXPECT_EQ(glib->GetCurrentTextureTable(), nullptr);
    EXPECT_EQ(glib->GetWeatherTexture(), nullptr);
}

TEST_F(GLibTest, MissingArchivesAreTwentyThreeAndTwentyFour)
{
    GLibRunFolder::Options options;
    options.WithoutXpr = true;
    MakeFolder(options);
    GLib* glib = MakeGLib();
    // Called without Init: the missing archive must be reported before anything else is needed.
    EXPECT_EQ(glib->LoadResourcePackages(), 0);
    EXPECT_EQ(*GetAppErrorCode(), kTexturePackagesErrorCode);
    EXPECT_EQ(glib->GetPackageTextureTable(0), nullptr);

    *GetAppErrorCode() = 0;
    DeleteGLib();
    // The old library is deleted first, then its folder, so the new folder starts from a clean
    // state.
    Folder.reset();
    // Back to the defaults, which brings the first archive back, so that the texture archive alone
    // is missing.
    options = GLibRunFolder::Options();
    options.WithoutTextureArchive = true;
    MakeFolder(options);
    glib = MakeInitialised();
    ASSERT_NE(glib, nullptr);
    EXPECT_EQ(glib->LoadResourcePackages(), 0);
    EXPECT_EQ(*GetAppErrorCode(), kTextureArchiveErrorCode);
    // The packages of "Data\xpr.bin" were loaded before.
    EXPECT_NE(glib->GetPackageTextureTable(0), nullptr);
    EXPECT_NE(glib->GetPackageTextureTable(kSkyPackageIndex), nullptr);
    EXPECT_EQ(glib->GetPackageTextureTable(kTexturePackageIndex), nullptr);
}

TEST_F(GLibTest, MissingAndDamagedPackagesStayEmptyWithoutAnError)
{
    MakeFolder();
    // An archive with package 0, the sky package, a package whose second
    // file is no picture, and no folder models\xpr\b000\.
    CPackFileWriter xpr;
    // Folder names inside the archive decide which package a picture belongs to, so each path here
    // stands for one package.
    ASSERT_TRUE(xpr.AddFile("Resource\\snow.tga", SmallTga()));
    ASSERT_TRUE(xpr.AddFile("models\\xpr\\sky\\sky01.tga", SmallTga()));
    ASSERT_TRUE(xpr.AddFile("models\\xpr\\a000\\_w_a000.tga", SmallTga()));
    // Forty bytes of 'x' do not form a valid picture header, so this entry is found but cannot be
    // decoded.
    ASSERT_TRUE(xpr.AddFile("models\\xpr\\a000\\zz_readme.tga", std::vector<unsigned char>(40, 'x')));
    // Written after MakeFolder, so it takes the place of the folder's own archive, and before the
    // packages are loaded.
    ASSERT_TRUE(xpr.WriteFile("Data\\xpr.bin"));
    GLib* glib = MakeInitialised();
    ASSERT_NE(glib, nullptr);
    // A package that is absent or unreadable is no failure; the call still returns 1 and leaves
    // the error code at 0.
    EXPECT_EQ(glib->LoadResourcePackages(), 1);
    EXPECT_EQ(*GetAppErrorCode(), 0);
    EXPECT_NE(glib->GetPackageTextureTable(0), nullptr);
    EXPECT_NE(glib->GetPackageTextureTable(kSkyPackageIndex), nullptr);
    EXPECT_EQ(glib->GetPackageTextureTable(10), nullptr); // models\xpr\b000
    // One unreadable picture empties the whole package, although its first file is valid.
    EXPECT_EQ(glib->GetPackageTextureTable(8), nullptr);  // models\xpr\a000, damaged
    EXPECT_NE(glib->GetWeatherTexture(), nullptr);
    // The archive holds snow.tga but no keikoku.tga, so the warning light has no texture, and that
    // too passes without an error.
    EXPECT_EQ(glib->GetWarningLightTexture(), nullptr);
    // Comes from the other archive, which this test leaves alone, so it loads as usual.
    EXPECT_NE(glib->GetPackageTextureTable(kTexturePackageIndex), nullptr);
}

} // namespace
