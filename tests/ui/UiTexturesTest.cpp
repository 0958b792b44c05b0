// The interface texture table: names, the start-up load order, the lazy
// load, missing pictures, the release and the icon caches' clearing.
#include "trains/TrainTypeList.h"
#include "ui/GameMessages.h"

#include "UiSpritesFixture.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Keeps what follows the last backslash, the form in which the fixture names pictures and logs
// lookups. Without a backslash, npos + 1 wraps to 0 and the whole string is returned.
std::string FileNameOf(const char* path)
{
    const std::string p(path);
    return p.substr(p.find_last_of('\\') + 1);
}

// Runs the loader against a package the tests fill themselves. The face tables, the type list and
// the message queue are globals that the loads and clears change, so they are copied after the
// base SetUp and put back before the base TearDown.
class UiTexturesTest : public UiSpritesFixture {
protected:
    void SetUp() override
    {
        UiSpritesFixture::SetUp();
        std::memcpy(m_SavedFaces, g_AdvisorFaces, sizeof g_AdvisorFaces);
        std::memcpy(m_SavedFaceTextures, g_AdvisorFaceTextures, sizeof g_AdvisorFaceTextures);
        // Zeroed only after the copy above, so the real sizes can be restored. A face width other
        // than 0 then proves that the test's own load set it, and a missing face can be checked
        // for 0.
        for (AdvisorFaceEntry& face : g_AdvisorFaces)
            face.Width = face.Height = 0;
        m_SavedList = g_TrainTypeList;
        m_SavedQueue = g_MessageQueue;
    }
    void TearDown() override
    {
        std::memcpy(g_AdvisorFaces, m_SavedFaces, sizeof g_AdvisorFaces);
        std::memcpy(g_AdvisorFaceTextures, m_SavedFaceTextures, sizeof g_AdvisorFaceTextures);
        g_TrainTypeList = m_SavedList;
        g_MessageQueue = m_SavedQueue;
        UiSpritesFixture::TearDown();
    }
    // Every listed picture and face in the package, 8 x 8.
    void AddEveryPicture()
    {
        // Entries 0 and 1 share ck_am.tga, so that name is added twice.
        for (const UiTextureEntry& entry : g_UiTextures)
            AddPicture(FileNameOf(entry.Path), 8, 8);
        for (const AdvisorFaceEntry& face : g_AdvisorFaces)
            if (face.Present)
                AddPicture(FileNameOf(face.Path), 8, 8);
    }

private:
    AdvisorFaceEntry m_SavedFaces[kAdvisorFaceCount];
    GfxTexture* m_SavedFaceTextures[kAdvisorFaceCount];
    TrainTypeListState m_SavedList{};
    GameMessageQueue m_SavedQueue{};
};

TEST_F(UiTexturesTest, TheTableNamesItsPicturesInIndexOrder)
{
    struct Case {
        int Index;
        const char* Path;
    };
    const Case cases[] = {
        {0, "Media\\Texture\\MENU\\ck_am.tga"},      {1, "Media\\Texture\\MENU\\ck_am.tga"},
        {2, "Media\\Texture\\MENU\\ck_pm.tga"},      {29, "Media\\Texture\\MENU\\clock.tga"},
        {72, "Media\\Texture\\MENU\\menu00f00.tga"}, {84, "Media\\Texture\\MENU\\mi_file.tga"},
        {127, "Media\\Texture\\MENU\\win11h00.tga"}, {128, "Media\\Texture\\opening\\Congratulations.tga"},
        {147, "Media\\Texture\\opening\\EVENT_FUND_10000.tga"}, {148, "Media\\Texture\\opening\\staff.tga"},
        {151, "Media\\Texture\\opening\\DK_TTL.tga"}, {159, "Media\\Texture\\opening\\urban.tga"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(g_UiTextures[c.Index].Path, c.Path) << c.Index;
    // Not every face index has a picture. The checked ones fit four letters to a number: face08c
    // is 4 x 7 + 2 = 30, and index 7, which would be face02d, is absent.
    int faces = 0;
    for (int k = 0; k < kAdvisorFaceCount; ++k)
        faces += g_AdvisorFaces[k].Present;
    EXPECT_EQ(faces, 21);
    EXPECT_STREQ(g_AdvisorFaces[3].Path, "Media\\Texture\\Secretary\\face01d.tga");
    EXPECT_EQ(g_AdvisorFaces[7].Present, 0);
    EXPECT_STREQ(g_AdvisorFaces[30].Path, "Media\\Texture\\Secretary\\face08c.tga");
}

TEST_F(UiTexturesTest, StartUpLoadsInItsOrderAndLeaves149And150ForLater)
{
    AddEveryPicture();
    // Set beforehand so that the 0 checked after the load can only come from LoadUiTextures.
    g_MessageQueue.textSlot.busy = 1;
    LoadUiTextures();

    // The expected lookups in exact order: 151 to 159 come before 129 to 148, and the faces come
    // last. The shared ck_am.tga is expected twice, because each entry does its own lookup.
    std::vector<std::string> expected;
    auto add = [&](int first, int last) {
        for (int n = first; n <= last; ++n)
            expected.push_back(FileNameOf(g_UiTextures[n].Path));
    };
    add(0, 128);
    add(151, 159);
    add(129, 146);
    add(147, 148);
    for (const AdvisorFaceEntry& face : g_AdvisorFaces)
        if (face.Present)
            expected.push_back(FileNameOf(face.Path));
    EXPECT_EQ(Lookups(), expected);
    for (int n = 0; n < kUiTextureCount; ++n)
        EXPECT_EQ(g_UiTextures[n].Width, n == 149 || n == 150 ? 0 : 8) << n;
    EXPECT_EQ(g_MessageQueue.textSlot.busy, 0);
    for (GfxTexture* thumbnail : g_SlotThumbnails)
        EXPECT_EQ(thumbnail, nullptr);

    // 149 loads on first use; an index outside the table is ignored.
    ClearLookups();
    // Of these six calls only the first may reach the package: the second finds 149 loaded, and
    // the rest name no picture.
    LoadUiTexture(149);
    LoadUiTexture(149);
    LoadUiTexture(-1);
    LoadUiTexture(kUiTextureCount);
    LoadAdvisorFace(7);  // no picture
    LoadAdvisorFace(99);
    EXPECT_EQ(Lookups(), std::vector<std::string>{"railway.tga"});
    EXPECT_EQ(g_UiTextures[149].Width, 8);
    EXPECT_EQ(GetUiTexture(kUiTextureCount), nullptr);

    // The release clears the sizes; the faces stay loaded.
    ReleaseUiTextures();
    for (const UiTextureEntry& entry : g_UiTextures)
        EXPECT_EQ(entry.Width, 0);
    EXPECT_EQ(GetUiTexture(3), nullptr);
    EXPECT_EQ(g_AdvisorFaces[0].Width, 8);

    // A load after the packages were made anew takes the faces from the new
    // packages, not the textures of the old ones.
    GfxTexture* const old = g_AdvisorFaceTextures[0];
    // The same name with a new size: a face kept from the earlier load would still be 8 wide, so
    // 16 shows it was read again.
    AddPicture(FileNameOf(g_AdvisorFaces[0].Path), 16, 16);
    LoadUiTextures();
    EXPECT_EQ(g_AdvisorFaces[0].Width, 16);
    // The old pointer is only compared as an address, never read through, so it does not matter
    // whether that texture still exists.
    EXPECT_NE(g_AdvisorFaceTextures[0], old);
}

TEST_F(UiTexturesTest, APictureMissingFromThePackageKeepsItsEntryEmpty)
{
    AddEveryPicture();
    // clock.tga is entry 29 and face02b.tga is face 5. Entry 30 is checked as well, to show that a
    // miss does not stop the pictures after it from loading.
    RemovePicture("clock.tga");
    RemovePicture("face02b.tga");
    LoadUiTextures();
    EXPECT_EQ(g_UiTextures[29].Width, 0);
    EXPECT_EQ(GetUiTexture(29), nullptr);
    EXPECT_EQ(g_AdvisorFaces[5].Width, 0);
    EXPECT_EQ(g_UiTextures[30].Width, 8);
    // A part with that picture draws nothing.
    SetPart(6, kUiPartClickable, 29, 40, 40, 1);
    // Empties the log so that the draws checked below can come only from this part.
    g_pD3DDevice->ClearCallLog();
    DrawUiPart(6, 0, 0, 0, 0, 255, 1, 1, 0xFFFFFF, 1);
    EXPECT_TRUE(Draws().empty());
}

TEST_F(UiTexturesTest, ClearingTheTypeCachesEmptiesTheListedTypes)
{
    g_TrainTypeList.count = 3;
    g_TrainTypeList.typeIds[0] = 5;
    // Index 205 lies far beyond the count of 3, so the check below fails if the clear stops at the
    // listed entries instead of covering the whole array.
    g_TrainTypeList.typeIds[205] = 7;
    ClearTypeIconCache();
    EXPECT_TRUE(std::all_of(std::begin(g_TrainTypeList.typeIds), std::end(g_TrainTypeList.typeIds),
                            [](int32_t id) { return id == -1; }));
    for (int cache = 0; cache < 4; ++cache) {
        if (cache == 1)
            continue;
        TrainIconCache& c = GetTrainIconCache(cache);
        // A stale id in caches 0, 2 and 3, so that finding -1 there later proves LoadUiTextures
        // emptied them.
        c.TypeIds[0] = 12;
    }
    LoadUiTextures();
    for (int cache = 0; cache < 4; ++cache) {
        const TrainIconCache& c = GetTrainIconCache(cache);
        // Cache 0, the one GetCachedTrainIcon uses, has its own slot count; the other three share
        // one.
        EXPECT_EQ(c.Slots, cache == 0 ? kTrainIconCacheSlots : kTypeIconCacheSlots);
        for (int i = 0; i < c.Slots; ++i)
            EXPECT_EQ(c.TypeIds[i], -1) << cache << " " << i;
    }
    // Without a catalogue a miss loads nothing: slot 0, flagged as new.
    int loadedNow = 0;
    EXPECT_EQ(GetCachedTrainIcon(42, &loadedNow), 0);
    // The flag reports a miss, not a successful load. The slot's id stays -1, so the slot still
    // counts as empty and a later request for the type is not mistaken for a hit.
    EXPECT_EQ(loadedNow, 1);
    EXPECT_EQ(GetTrainIconCache(0).TypeIds[0], -1);
    EXPECT_EQ(GetCachedTypeIconLarge(42), 0);
}

} // namespace
