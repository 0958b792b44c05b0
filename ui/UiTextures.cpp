/*
 * Keeps the interface's pictures, advisor faces, train icons and slot thumbnails. Pictures and
 * faces are table entries that are resolved by file name in the texture package; a width above 0
 * marks an entry as resolved, and ReleaseUiTextures only forgets the pictures' sizes. Icons sit in
 * four fixed-size caches: a look-up returns a slot number, loading the icon on a miss, and the
 * slot is read through GetTrainIconCache. LoadUiTextures starts everything afresh and has to run
 * after the packages are made, since the look-ups search them. Icons and thumbnails, unlike the
 * package pictures, are released here.
 */
#include "ui/UiTextures.h"

#include "core/WorldPointers.h"
#include "render/GLib.h"
#include "trains/TrainCatalogue.h"
#include "trains/TrainCatalogueRecord.h"
#include "trains/TrainOperation.h"
#include "trains/TrainTypeList.h"
#include "ui/GameMessages.h"

#include <algorithm>
#include <cstring>

// The two zeros are width and height, the state of an entry not yet resolved. The look-up uses
// only the file name, so the folders in the path do not tell equal names apart.
#define UI_MENU_TEXTURE(name) {0, 0, "Media\\Texture\\MENU\\" name}
#define UI_OPENING_TEXTURE(name) {0, 0, "Media\\Texture\\opening\\" name}

// The position in this table is the picture's number, and the loading code below uses such numbers
// directly. An entry inserted in the middle would shift all that follow, so entries 0 and 1 both
// stay although they name the same file.
UiTextureEntry g_UiTextures[kUiTextureCount] = {
    UI_MENU_TEXTURE("ck_am.tga"), UI_MENU_TEXTURE("ck_am.tga"), UI_MENU_TEXTURE("ck_pm.tga"),
    UI_MENU_TEXTURE("TimeMark.tga"), UI_MENU_TEXTURE("sign01.tga"), UI_MENU_TEXTURE("sign02.tga"),
    UI_MENU_TEXTURE("sign03.tga"), UI_MENU_TEXTURE("gra04a.tga"), UI_MENU_TEXTURE("check01.tga"),
    UI_MENU_TEXTURE("dialog.tga"), UI_MENU_TEXTURE("datad0.tga"), UI_MENU_TEXTURE("datad1.tga"),
    UI_MENU_TEXTURE("datad2.tga"), UI_MENU_TEXTURE("datad3.tga"), UI_MENU_TEXTURE("datab1.tga"),
    UI_MENU_TEXTURE("datab2.tga"), UI_MENU_TEXTURE("datag1.tga"), UI_MENU_TEXTURE("datag2.tga"),
    UI_MENU_TEXTURE("datar1.tga"), UI_MENU_TEXTURE("datar2.tga"), UI_MENU_TEXTURE("dataw2.tga"),
    UI_MENU_TEXTURE("cmd1.tga"), UI_MENU_TEXTURE("cmd2.tga"), UI_MENU_TEXTURE("cmd_2l.tga"),
    UI_MENU_TEXTURE("cmd_2c.tga"), UI_MENU_TEXTURE("cmd_2r.tga"), UI_MENU_TEXTURE("cmd_3l.tga"),
    UI_MENU_TEXTURE("cmd_3c.tga"), UI_MENU_TEXTURE("cmd_3r.tga"), UI_MENU_TEXTURE("clock.tga"),
    UI_MENU_TEXTURE("clock_light.tga"), UI_MENU_TEXTURE("camera.tga"), UI_MENU_TEXTURE("camera_ele.tga"),
    UI_MENU_TEXTURE("SatScale.tga"), UI_MENU_TEXTURE("SatShadow.tga"), UI_MENU_TEXTURE("panel_sat.tga"),
    UI_MENU_TEXTURE("panel_hcut.tga"), UI_MENU_TEXTURE("panel_track.tga"), UI_MENU_TEXTURE("panel_target.tga"),
    UI_MENU_TEXTURE("panel_bar.tga"), UI_MENU_TEXTURE("pad_R.tga"), UI_MENU_TEXTURE("pad_D.tga"),
    UI_MENU_TEXTURE("btn_on100.tga"), UI_MENU_TEXTURE("btn_on200.tga"), UI_MENU_TEXTURE("btn_off100.tga"),
    UI_MENU_TEXTURE("btn_off200.tga"), UI_MENU_TEXTURE("btn_x00.tga"), UI_MENU_TEXTURE("btn_dis00.tga"),
    UI_MENU_TEXTURE("btn_pan00.tga"), UI_MENU_TEXTURE("btn_can00.tga"), UI_MENU_TEXTURE("btn_del00.tga"),
    UI_MENU_TEXTURE("btn_ok00.tga"), UI_MENU_TEXTURE("btn_rot00.tga"), UI_MENU_TEXTURE("btn_box00.tga"),
    UI_MENU_TEXTURE("btn_srt00.tga"), UI_MENU_TEXTURE("btn_cpy00.tga"), UI_MENU_TEXTURE("btn_cpyt00.tga"),
    UI_MENU_TEXTURE("btn_jmp00.tga"), UI_MENU_TEXTURE("btn_rev00.tga"), UI_MENU_TEXTURE("btn_up00.tga"),
    UI_MENU_TEXTURE("btn_dw00.tga"), UI_MENU_TEXTURE("btn_stop00.tga"), UI_MENU_TEXTURE("btn_cha00.tga"),
    UI_MENU_TEXTURE("btn_win00.tga"), UI_MENU_TEXTURE("btn_yellow00.tga"), UI_MENU_TEXTURE("btn_blue00.tga"),
    UI_MENU_TEXTURE("btn_plate00.tga"), UI_MENU_TEXTURE("Star.tga"), UI_MENU_TEXTURE("menu_b00.tga"),
    UI_MENU_TEXTURE("menu_r00.tga"), UI_MENU_TEXTURE("menu_g00.tga"), UI_MENU_TEXTURE("menu_y00.tga"),
    UI_MENU_TEXTURE("menu00f00.tga"), UI_MENU_TEXTURE("menu01r00.tga"), UI_MENU_TEXTURE("menu02t00.tga"),
    UI_MENU_TEXTURE("menu03d00.tga"), UI_MENU_TEXTURE("menu04r00.tga"), UI_MENU_TEXTURE("menu05s00.tga"),
    UI_MENU_TEXTURE("menu06c00.tga"), UI_MENU_TEXTURE("menu07e00.tga"), UI_MENU_TEXTURE("menu08p00.tga"),
    UI_MENU_TEXTURE("menu09m00.tga"), UI_MENU_TEXTURE("menu10o00.tga"), UI_MENU_TEXTURE("menu11h00.tga"),
    UI_MENU_TEXTURE("mi_file.tga"), UI_MENU_TEXTURE("mi_information.tga"), UI_MENU_TEXTURE("mi_train.tga"),
    UI_MENU_TEXTURE("mi_diagram.tga"), UI_MENU_TEXTURE("mi_rail.tga"), UI_MENU_TEXTURE("mi_station.tga"),
    UI_MENU_TEXTURE("mi_constraction.tga"), UI_MENU_TEXTURE("mi_edit.tga"), UI_MENU_TEXTURE("mi_project.tga"),
    UI_MENU_TEXTURE("mi_market.tga"), UI_MENU_TEXTURE("mi_option.tga"), UI_MENU_TEXTURE("mi_help.tga"),
    UI_MENU_TEXTURE("si_05.tga"), UI_MENU_TEXTURE("si_06.tga"), UI_MENU_TEXTURE("si_03.tga"),
    UI_MENU_TEXTURE("si_08.tga"), UI_MENU_TEXTURE("si_07.tga"), UI_MENU_TEXTURE("si_09.tga"),
    UI_MENU_TEXTURE("si_04.tga"), UI_MENU_TEXTURE("si_02.tga"), UI_MENU_TEXTURE("si_01.tga"),
    UI_MENU_TEXTURE("menu_b200.tga"), UI_MENU_TEXTURE("menu_r200.tga"), UI_MENU_TEXTURE("menu_g200.tga"),
    UI_MENU_TEXTURE("menu_y200.tga"), UI_MENU_TEXTURE("menu_b2h00.tga"), UI_MENU_TEXTURE("menu_r2h00.tga"),
    UI_MENU_TEXTURE("side00s00.tga"), UI_MENU_TEXTURE("side01h00.tga"), UI_MENU_TEXTURE("side02t00.tga"),
    UI_MENU_TEXTURE("side03t00.tga"), UI_MENU_TEXTURE("side04t00.tga"), UI_MENU_TEXTURE("win00f00.tga"),
    UI_MENU_TEXTURE("win01r00.tga"), UI_MENU_TEXTURE("win02t00.tga"), UI_MENU_TEXTURE("win03d00.tga"),
    UI_MENU_TEXTURE("win04r00.tga"), UI_MENU_TEXTURE("win05s00.tga"), UI_MENU_TEXTURE("win06c00.tga"),
    UI_MENU_TEXTURE("win07e00.tga"), UI_MENU_TEXTURE("win08p00.tga"), UI_MENU_TEXTURE("win09m00.tga"),
    UI_MENU_TEXTURE("win10o00.tga"), UI_MENU_TEXTURE("win11h00.tga"),
    // 128..159: the full-screen pictures and the title.
    UI_OPENING_TEXTURE("Congratulations.tga"), UI_OPENING_TEXTURE("GameOver.tga"),
    UI_OPENING_TEXTURE("EVENT_SHINKANSEN.tga"), UI_OPENING_TEXTURE("EVENT_LINEAR.tga"),
    UI_OPENING_TEXTURE("EVENT_RAIL_500.tga"), UI_OPENING_TEXTURE("EVENT_RAIL_1000.tga"),
    UI_OPENING_TEXTURE("EVENT_RAIL_2000.tga"), UI_OPENING_TEXTURE("EVENT_RAIL_3000.tga"),
    UI_OPENING_TEXTURE("EVENT_RAIL_4000.tga"), UI_OPENING_TEXTURE("EVENT_RAIL_5000.tga"),
    UI_OPENING_TEXTURE("EVENT_RAIL_10000.tga"), UI_OPENING_TEXTURE("EVENT_CITY_10.tga"),
    UI_OPENING_TEXTURE("EVENT_CITY_20.tga"), UI_OPENING_TEXTURE("EVENT_CITY_50.tga"),
    UI_OPENING_TEXTURE("EVENT_CITY_100.tga"), UI_OPENING_TEXTURE("EVENT_FUND_1000.tga"),
    UI_OPENING_TEXTURE("EVENT_FUND_2000.tga"), UI_OPENING_TEXTURE("EVENT_FUND_5000.tga"),
    UI_OPENING_TEXTURE("EVENT_FUND_0.tga"), UI_OPENING_TEXTURE("EVENT_FUND_10000.tga"),
    UI_OPENING_TEXTURE("staff.tga"), UI_OPENING_TEXTURE("railway.tga"), UI_OPENING_TEXTURE("copyright.tga"),
    UI_OPENING_TEXTURE("DK_TTL.tga"), UI_OPENING_TEXTURE("DK_BAR_B.tga"), UI_OPENING_TEXTURE("DK_BAR_R.tga"),
    UI_OPENING_TEXTURE("DK_SIM.tga"), UI_OPENING_TEXTURE("DK_MAP.tga"), UI_OPENING_TEXTURE("velquor.tga"),
    UI_OPENING_TEXTURE("simulation.tga"), UI_OPENING_TEXTURE("railroad.tga"), UI_OPENING_TEXTURE("urban.tga"),
};
static_assert(sizeof g_UiTextures / sizeof g_UiTextures[0] == kUiTextureCount);

#define UI_FACE(name) {1, 0, 0, "Media\\Texture\\Secretary\\" name}
// A missing expression keeps its place, so the index formula holds for every advisor: advisor 1
// with expression 2 is entry 6, face02c.tga, and entry 7 is an empty place that LoadAdvisorFace
// passes over.
#define UI_NO_FACE {0, 0, 0, nullptr}

// Advisor x 4 + expression.
AdvisorFaceEntry g_AdvisorFaces[kAdvisorFaceCount] = {
    UI_FACE("face01a.tga"), UI_FACE("face01b.tga"), UI_FACE("face01c.tga"), UI_FACE("face01d.tga"),
    UI_FACE("face02a.tga"), UI_FACE("face02b.tga"), UI_FACE("face02c.tga"), UI_NO_FACE,
    UI_FACE("face03a.tga"), UI_FACE("face03b.tga"), UI_FACE("face03c.tga"), UI_NO_FACE,
    UI_FACE("face04a.tga"), UI_FACE("face04b.tga"), UI_NO_FACE,             UI_NO_FACE,
    UI_FACE("face05a.tga"), UI_FACE("face05b.tga"), UI_NO_FACE,             UI_NO_FACE,
    UI_FACE("face06a.tga"), UI_FACE("face06b.tga"), UI_NO_FACE,             UI_NO_FACE,
    UI_FACE("face07a.tga"), UI_FACE("face07b.tga"), UI_NO_FACE,             UI_NO_FACE,
    UI_FACE("face08a.tga"), UI_FACE("face08b.tga"), UI_FACE("face08c.tga"), UI_NO_FACE,
};

#undef UI_MENU_TEXTURE
#undef UI_OPENING_TEXTURE
#undef UI_FACE
#undef UI_NO_FACE

// A pointer counts only while its entry in g_UiTextures has a width above 0. Resetting the sizes
// leaves the old pointer here, which is why GetUiTexture checks the width first.
GfxTexture* g_UiTexturePointers[kUiTextureCount];
GfxTexture* g_AdvisorFaceTextures[kAdvisorFaceCount];
GfxTexture* g_SlotThumbnails[kSlotCount];

namespace {

// The id and texture arrays run in parallel: the id in slot i names the type whose icon is texture
// i.
int32_t s_TrainIconIds[kTrainIconCacheSlots];
GfxTexture* s_TrainIconTextures[kTrainIconCacheSlots];
int32_t s_TypeIconIds[3][kTypeIconCacheSlots];
GfxTexture* s_TypeIconTextures[3][kTypeIconCacheSlots];

// Every cache slot starts empty (-1), so no type id counts as cached before
// the first load.
[[maybe_unused]] const bool s_IconIdsEmpty = [] {
    // Static arrays begin as zeros, and a zero would make the first look-up of type 0 a hit on a
    // slot without a texture.
    std::fill(std::begin(s_TrainIconIds), std::end(s_TrainIconIds), -1);
    for (auto& ids : s_TypeIconIds)
        std::fill(std::begin(ids), std::end(ids), -1);
    return true;
}();

// Cache 0 serves the trains in operation, caches 1 to 3 the train type list at icon sizes 0, 1 and
// 2. Caches 0 and 1 hold the same size but differ in which icons they keep.
TrainIconCache s_IconCaches[4] = {
    {s_TrainIconIds, s_TrainIconTextures, kTrainIconCacheSlots, 0},
    {s_TypeIconIds[0], s_TypeIconTextures[0], kTypeIconCacheSlots, 0},
    {s_TypeIconIds[1], s_TypeIconTextures[1], kTypeIconCacheSlots, 1},
    {s_TypeIconIds[2], s_TypeIconTextures[2], kTypeIconCacheSlots, 2},
};

// The texture of a file name in the interface's texture package, with that
// package current for the look-up; null when the package or the file is not
// there.
GfxTexture* FindPackageUiTexture(const char* fileName)
{
    if (!g_pGLib)
        return nullptr;
    CTextureTable* table = g_pGLib->GetPackageTextureTable(kTexturePackageIndex);
    if (!table)
        return nullptr;
    // The current table is shared with other drawing code, so it is put back whether or not the
    // file was found.
    CTextureTable* saved = g_pGLib->GetCurrentTextureTable();
    g_pGLib->SetCurrentTextureTable(table);
    GfxTexture* texture = CTextureTable::Find(table, fileName);
    g_pGLib->SetCurrentTextureTable(saved);
    return texture;
}

UiTextureLookup s_UiTextureLookup = FindPackageUiTexture;

// The file name of a path: what follows its last directory separator.
const char* UiFileNameOf(const char* path)
{
    // Starting at the path itself returns a path without separators whole. The result points into
    // the path, so it lives only as long as that does.
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '\\' || *p == '/')
            name = p + 1;
    return name;
}

// Looks the entry's picture up; on success stores the texture and its top
// level's size. A picture the package does not hold leaves the size 0, so
// the entry draws nothing and a later call looks again.
template <class Entry> void ResolveUiPicture(Entry& entry, GfxTexture*& pointer)
{
    // This makes repeated loads cheap: a resolved entry returns at once. To force a new look-up,
    // the width has to be set to 0 first, as LoadUiTextures does.
    if (entry.Width > 0 || !entry.Path)
        return;
    GfxTexture* texture = s_UiTextureLookup(UiFileNameOf(entry.Path));
    if (!texture)
        return;
    pointer = texture;
    entry.Width = static_cast<int32_t>(texture->GetWidth(0));
    entry.Height = static_cast<int32_t>(texture->GetHeight(0));
}

void EmptyIconCache(TrainIconCache& cache)
{
    for (int i = 0; i < cache.Slots; ++i) {
        cache.TypeIds[i] = -1;
        GfxSafeRelease(cache.Textures[i]);
    }
}

// An empty slot (-1) is never kept.
bool IsTypeRunning(int typeId)
{
    // The keep rule of cache 0: an icon stays while at least one used train slot has its type.
    // Without a train operation nothing is kept, and each miss reuses slot 0.
    if (typeId < 0 || !g_pTrainOperation)
        return false;
    for (int i = 0; i < kTrainCount; ++i)
        if (g_pTrainOperation->IsTrainSlotUsed(i) && g_pTrainOperation->GetTrainTypeId(i) == typeId)
            return true;
    return false;
}

bool IsTypeListed(int typeId)
{
    if (typeId < 0)
        return false;
    // The count is forced into the array's range before the scan: -1 becomes 0 and finds nothing,
    // and a count above kTrainTypeSlots stops at the last slot.
    const int count = std::min<int>(std::max<int>(g_TrainTypeList.count, 0), kTrainTypeSlots);
    for (int i = 0; i < count; ++i)
        if (g_TrainTypeList.typeIds[i] == typeId)
            return true;
    return false;
}

// The cache look-up: a hit returns its slot; a miss picks the reuse slot by
// the cache's rule and loads the type's icon into it when the catalogue
// holds the type with an icon folder.
int LookUpIconCache(TrainIconCache& cache, bool (*keep)(int typeId), int typeId, int* loadedNow)
{
    for (int i = 0; i < cache.Slots; ++i)
        if (cache.TypeIds[i] == typeId) {
            if (loadedNow)
                *loadedNow = 0;
            return i;
        }
    // Set before the load is tried, so 1 says that the type was not in the cache, not that an icon
    // was loaded.
    if (loadedNow)
        *loadedNow = 1;
    // The first slot whose type is no longer kept is reused; if all are kept, slot 0 gives way.
    // With ids 5, 9 and -1 and both types in use, slot 2 is taken; once 9 is out of use, slot 1 is
    // taken, even though slot 2 is empty.
    int slot = 0;
    for (int i = 0; i < cache.Slots; ++i)
        if (!keep(cache.TypeIds[i])) {
            slot = i;
            break;
        }
    const TrainTypeRecord* record = FindTrainType(typeId);
    if (record && record->modelFolder[0] != 0 && g_pTrainDataManager) {
        // The old icon has to be released before its pointer is overwritten, or it would be lost.
        // Texture and id change together, so the next look-up of this type is a hit.
        GfxSafeRelease(cache.Textures[slot]);
        cache.Textures[slot] = g_pTrainDataManager->GetTrainIcon(typeId, cache.IconSize);
        cache.TypeIds[slot] = typeId;
    }
    return slot;
}

} // namespace

void SetUiTextureLookup(UiTextureLookup lookup)
{
    // Null brings back the package look-up. Entries already resolved keep their textures; a new
    // look-up function acts on them only after their sizes are reset.
    s_UiTextureLookup = lookup ? lookup : FindPackageUiTexture;
}

TrainIconCache& GetTrainIconCache(int cache)
{
    // A number out of range answers with cache 0, so the reference is valid for any argument.
    return s_IconCaches[cache >= 0 && cache < 4 ? cache : 0];
}

void LoadUiTexture(int n)
{
    if (n < 0 || n >= kUiTextureCount)
        return;
    ResolveUiPicture(g_UiTextures[n], g_UiTexturePointers[n]);
}

GfxTexture* GetUiTexture(int n)
{
    // Null for a number out of range, for a picture not found and for one not loaded since the
    // last release.
    if (n < 0 || n >= kUiTextureCount || g_UiTextures[n].Width <= 0)
        return nullptr;
    return g_UiTexturePointers[n];
}

void LoadAdvisorFace(int k)
{
    if (k < 0 || k >= kAdvisorFaceCount || !g_AdvisorFaces[k].Present)
        return;
    ResolveUiPicture(g_AdvisorFaces[k], g_AdvisorFaceTextures[k]);
}

void LoadEndingTextures()
{
    // EVENT_FUND_10000.tga and staff.tga, which the ranges in LoadUiTextures leave to this
    // function.
    LoadUiTexture(147);
    LoadUiTexture(148);
}

void LoadUiTextures()
{
    // The sizes must go to 0 before the loads below, because ResolveUiPicture skips any entry that
    // still has a width.
    for (UiTextureEntry& entry : g_UiTextures)
        entry.Width = entry.Height = 0;
    // The faces stay loaded over a release, but they are textures of the
    // resource packages: a load after the packages were made anew looks
    // them up again rather than keep the old packages' textures.
    for (AdvisorFaceEntry& face : g_AdvisorFaces)
        face.Width = face.Height = 0;
    for (int n = 0; n <= 128; ++n)
        LoadUiTexture(n);
    EmptyIconCache(s_IconCaches[0]);
    ClearTypeIconCache();
    ClearTypeIconCacheMedium();
    ClearTypeIconCacheLarge();
    for (int n = 151; n <= 159; ++n)
        LoadUiTexture(n);
    // Together with the ranges above and LoadEndingTextures, this covers all numbers but 149 and
    // 150, which get a texture only when LoadUiTexture is called for them.
    for (int n = 129; n <= 146; ++n)
        LoadUiTexture(n);
    LoadEndingTextures();
    for (int k = 0; k < kAdvisorFaceCount; ++k)
        LoadAdvisorFace(k);
    ClearGameMessages();
    g_MessageQueue.textSlot.busy = 0;
    for (GfxTexture*& thumbnail : g_SlotThumbnails)
        GfxSafeRelease(thumbnail);
}

void ReleaseUiTextures()
{
    // The pictures belong to the packages, so only their sizes are reset, and GetUiTexture answers
    // null from here on. The icons and thumbnails below are released for real.
    for (UiTextureEntry& entry : g_UiTextures)
        entry.Width = entry.Height = 0;
    for (TrainIconCache& cache : s_IconCaches)
        for (int i = 0; i < cache.Slots; ++i)
            if (cache.TypeIds[i] != -1)
                GfxSafeRelease(cache.Textures[i]);
    for (GfxTexture*& thumbnail : g_SlotThumbnails)
        GfxSafeRelease(thumbnail);
}

// Returns a slot of cache 0, not a texture. The slot may be reused by a later miss, so look it up
// again for each use instead of storing it.
int GetCachedTrainIcon(int typeId, int* loadedNow)
{
    return LookUpIconCache(s_IconCaches[0], IsTypeRunning, typeId, loadedNow);
}

int GetCachedTypeIcon(int typeId, int* loadedNow)
{
    return LookUpIconCache(s_IconCaches[1], IsTypeListed, typeId, loadedNow);
}

int GetCachedTypeIconMedium(int typeId, int* loadedNow)
{
    return LookUpIconCache(s_IconCaches[2], IsTypeListed, typeId, loadedNow);
}

int GetCachedTypeIconLarge(int typeId)
{
    // The null pointer means that this size does not report whether the icon was loaded just now.
    return LookUpIconCache(s_IconCaches[3], IsTypeListed, typeId, nullptr);
}

void ClearTypeIconCache()
{
    EmptyIconCache(s_IconCaches[1]);
    // Besides the icons, this wipes the ids of the train type list itself, which the medium and
    // large versions leave alone. Until the list is filled again, IsTypeListed finds no type, and
    // caches 2 and 3 lose their hold on their icons too.
    for (int32_t& id : g_TrainTypeList.typeIds)
        id = -1;
}

void ClearTypeIconCacheMedium()
{
    EmptyIconCache(s_IconCaches[2]);
}

void ClearTypeIconCacheLarge()
{
    EmptyIconCache(s_IconCaches[3]);
}
