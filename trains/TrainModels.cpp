/*
 * Keeps the car models of the train slots, sharing them through two reference-counted caches.
 * Preparing a slot acquires a body and a night model for each car model entry; a model that is not
 * cached first takes a hold on its type's texture set and is then loaded with it. Releasing a slot
 * runs the same path backwards, and the last release destroys the model before giving up the
 * texture hold. Archives must be loaded before slots are prepared, or the slots stay without
 * models. The free slot functions forward to the manager behind g_pTrainModelManager.
 */
#include "trains/TrainModels.h"

#include "core/GameHooks.h"
#include "core/WorldPointers.h"
#include "platform/PlatCodePage.h"
#include "platform/PlatRand.h"
#include "render/GLib.h"
#include "trains/TrainCatalogue.h"
#include "trains/TrainModelArchives.h"

#include <algorithm>
#include <string_view>

namespace {

// Only kind 4 has a third variant; the null entries are skipped when the container models load.
constexpr const char* kTrainContainerNames[kContainerKindCount][kContainerVariantCount] = {
    {"cont01_a", "cont02_a", nullptr}, {"cont01_b", "cont02_b", nullptr}, {"cont01_c", "cont02_c", nullptr},
    {"cont01_d", "cont02_d", nullptr}, {"cont01_e", "cont02_e", "cont03_e"},
};

// A file name field of a car model entry as a narrow (Shift-JIS) name: up
// to its terminator or the end of the field.
std::string TrainCarModelFileName(const char16_t* name, size_t units)
{
    // A field filled to its last unit has no terminator, so the search is bounded by `units` and
    // the whole field is then taken.
    const std::u16string_view field(name, units);
    const size_t end = field.find(u'\0');
    return PlatUtf16ToSjis(field.substr(0, end == std::u16string_view::npos ? units : end));
}

} // namespace

void PrepareTrainModelSlot(int slot, int typeId, int cars)
{
    if (g_pTrainModelManager)
        g_pTrainModelManager->PrepareTrainModelSlot(slot, typeId, cars);
}

void ReleaseTrainModelSlot(int slot)
{
    if (g_pTrainModelManager)
        g_pTrainModelManager->ReleaseTrainModelSlot(slot);
}

void SetTrainModelReversed(int slot, int reversed)
{
    if (g_pTrainModelManager)
        g_pTrainModelManager->SetTrainModelReversed(slot, reversed);
}

const char* ContainerModelName(int kind, int variant)
{
    if (kind < 0 || kind >= kContainerKindCount || variant < 0 || variant >= kContainerVariantCount)
        return nullptr;
    return kTrainContainerNames[kind][variant];
}

CTrainModelManager::CTrainModelManager(std::unique_ptr<ITrainModelSource> source)
    : m_Source(std::move(source)), m_Slots(std::make_unique<TrainModelSlot[]>(kTrainModelSlotCount))
{
}

CTrainModelManager::~CTrainModelManager()
{
    ReleaseTrainModels();
}

int CTrainModelManager::LoadTrainModelArchives()
{
    // A second load starts from nothing: what the first one holds goes.
    ReleaseTrainModels();
    if (!m_Source || !m_Source->Open()) {
        // Open can fail on the second archive with the first already open, so both are closed.
        // m_Open stays false, and slots prepared later get no models.
        if (m_Source)
            m_Source->Close();
        return 0;
    }
    m_Open = true;
    ClearSlots();
    // A container that fails to load leaves a null pointer and does not fail the whole load.
    for (int kind = 0; kind < kContainerKindCount; ++kind)
        for (int variant = 0; variant < kContainerVariantCount; ++variant)
            if (const char* name = kTrainContainerNames[kind][variant])
                m_Containers[kind][variant] = m_Source->LoadModel(kTrainShareFolder, name, nullptr);
    return 1;
}

// Slots go first, because releasing their models calls into the source and needs the cache
// entries; the archives close last. A repeated call finds empty slots and m_Open false, so the
// destructor can follow an explicit release.
void CTrainModelManager::ReleaseTrainModels()
{
    for (int i = 0; i < kTrainModelSlotCount; ++i)
        ReleaseTrainModelSlot(i);
    ReleaseContainerModels();
    if (m_Source && m_Open)
        m_Source->Close();
    m_Open = false;
}

void CTrainModelManager::ClearSlots()
{
    for (int i = 0; i < kTrainModelSlotCount; ++i)
        m_Slots[i] = TrainModelSlot{};
}

void CTrainModelManager::ReleaseContainerModels()
{
    for (auto& kind : m_Containers)
        for (CXModel*& model : kind) {
            if (model && m_Source)
                m_Source->DeleteModel(model);
            model = nullptr;
        }
}

bool CTrainModelManager::PrepareTrainModelSlot(int slot, int typeId, int cars)
{
    // A loaded slot keeps its type and models even when another type is asked for; release it
    // first to change it.
    if (slot < 0 || slot >= kTrainModelSlotCount || m_Slots[slot].Loaded)
        return true;
    TrainModelSlot& s = m_Slots[slot];
    s = TrainModelSlot{};
    s.Type = FindTrainType(typeId);
    s.TypeId = static_cast<uint32_t>(typeId);
    s.Loaded = 1;
    s.FormationLength = static_cast<uint8_t>(cars);

    // A type the catalogue does not hold has no car model entries.
    if (s.Type && m_Open && g_pTrainDataManager) {
        const std::string folder = g_pTrainDataManager->GetTrainModelFolder(typeId);
        const int entries = std::clamp(s.Type->carModelCount, 0, kTrainTypeCarModelSlots);
        for (int i = 0; i < entries; ++i) {
            const CarModelEntry& entry = s.Type->carModels[i];
            s.Models[i].Body = AcquireModel(s.TypeId, folder, entry.bodyModel, std::size(entry.bodyModel));
            s.Models[i].Night = AcquireModel(s.TypeId, folder, entry.secondModel, std::size(entry.secondModel));
        }
    }
    ShuffleContainerKinds(slot);
    return true;
}

// Returns a model with one user counted for the caller, or null. The cache key uses the type's
// folder even when the file is found in the shared folder, so two types with different folders
// each load their own copy of a shared model. A cache hit adds no texture hold: a set is held once
// for each loaded model, not for each slot.
CXModel* CTrainModelManager::AcquireModel(uint32_t typeId, const std::string& folder, const char16_t* name,
                                          size_t units)
{
    const std::string file = TrainCarModelFileName(name, units);
    if (file.empty())
        return nullptr;
    const std::string key = folder + "\\" + file;
    if (auto cached = m_Models.find(key); cached != m_Models.end()) {
        ++cached->second.Users;
        return cached->second.Model;
    }

    const uint16_t textureKey = static_cast<uint16_t>(typeId & 0xFFFF);
    CTextureTable* textures = AcquireTextureSet(typeId, folder);
    if (!textures)
        return nullptr;
    CXModel* model = m_Source->LoadModel(folder, file, textures);
    if (!model)
        model = m_Source->LoadModel(kTrainShareFolder, file, textures);
    if (!model) {
        // Gives back the hold taken above; a set loaded just for this model is destroyed again.
        ReleaseTextureSet(textureKey);
        return nullptr;
    }
    m_Models.emplace(key, ModelEntry{model, 0});
    m_Origins[model] = ModelOrigin{key, textureKey};
    return model;
}

// The first hold leaves the count at 0: with a body and a night model loaded for one type it
// stands at 1, and it takes two releases to destroy the set.
CTextureTable* CTrainModelManager::AcquireTextureSet(uint32_t typeId, const std::string& folder)
{
    const uint16_t key = static_cast<uint16_t>(typeId & 0xFFFF);
    if (auto cached = m_TextureSets.find(key); cached != m_TextureSets.end()) {
        ++cached->second.Users;
        return cached->second.Table;
    }
    CTextureTable* table = m_Source->LoadTextureSet(folder);
    if (!table)
        return nullptr;
    m_TextureSets.emplace(key, TextureSetEntry{table, 0});
    return table;
}

void CTrainModelManager::ReleaseTextureSet(uint16_t typeKey)
{
    auto found = m_TextureSets.find(typeKey);
    if (found == m_TextureSets.end())
        return;
    if (found->second.Users > 0) {
        --found->second.Users;
        return;
    }
    m_Source->ReleaseTextureSet(found->second.Table);
    m_TextureSets.erase(found);
}

void CTrainModelManager::ReleaseModel(CXModel* model)
{
    if (!model)
        return;
    auto origin = m_Origins.find(model);
    if (origin == m_Origins.end())
        return;
    auto entry = m_Models.find(origin->second.Key);
    if (entry != m_Models.end() && entry->second.Users > 0) {
        --entry->second.Users;
        return;
    }
    // The last user: the model goes, and with it its hold on the texture set
    // it was loaded with (not that of the slot's type, which may differ when
    // two types share a model folder).
    const uint16_t textureKey = origin->second.TextureKey;
    if (entry != m_Models.end())
        m_Models.erase(entry);
    // The texture key was copied because erasing the origin destroys it. The model is deleted
    // before its texture set, since its materials can still point at those textures.
    m_Origins.erase(origin);
    m_Source->DeleteModel(model);
    ReleaseTextureSet(textureKey);
}

int CTrainModelManager::ReleaseTrainModelSlot(int slot)
{
    if (slot < 0 || slot >= kTrainModelSlotCount)
        return 0;
    TrainModelSlot& s = m_Slots[slot];
    if (!s.Loaded)
        return 1;
    for (TrainCarModels& models : s.Models) {
        ReleaseModel(models.Body);
        ReleaseModel(models.Night);
    }
    s = TrainModelSlot{};
    return 1;
}

void CTrainModelManager::ShuffleContainerKinds(int slot)
{
    if (slot < 0 || slot >= kTrainModelSlotCount)
        return;
    TrainModelSlot& s = m_Slots[slot];
    if (!s.Loaded || !s.Type)
        return;
    // Type 90 draws no random numbers. Other types draw one for each position up to maxCars, so
    // the number of draws does not depend on the formation length.
    const int positions = std::clamp(s.Type->maxCars, 0, kTrainTypeMaxCars);
    for (int j = 0; j < positions; ++j)
        s.ContainerKinds[j] =
            s.TypeId == static_cast<uint32_t>(kContainerTrainTypeId) ? 4 : static_cast<uint8_t>(PlatRand() & 3);
}

// Works on an unloaded slot too, but PrepareTrainModelSlot then clears the flag, so set it after
// preparing.
void CTrainModelManager::SetTrainModelReversed(int slot, int reversed)
{
    if (slot >= 0 && slot < kTrainModelSlotCount)
        m_Slots[slot].Reversed = reversed != 0 ? 1 : 0;
}

TrainModelSlot* CTrainModelManager::Slot(int slot)
{
    return slot >= 0 && slot < kTrainModelSlotCount ? &m_Slots[slot] : nullptr;
}

const TrainModelSlot* CTrainModelManager::Slot(int slot) const
{
    return slot >= 0 && slot < kTrainModelSlotCount ? &m_Slots[slot] : nullptr;
}

CXModel* CTrainModelManager::ContainerModel(int kind, int variant) const
{
    if (kind < 0 || kind >= kContainerKindCount || variant < 0 || variant >= kContainerVariantCount)
        return nullptr;
    return m_Containers[kind][variant];
}

int CTrainModelManager::ModelUsers(const std::string& key) const
{
    auto found = m_Models.find(key);
    return found == m_Models.end() ? -1 : found->second.Users;
}

int CTrainModelManager::TextureSetUsers(uint16_t typeKey) const
{
    auto found = m_TextureSets.find(typeKey);
    return found == m_TextureSets.end() ? -1 : found->second.Users;
}

// The old manager goes before the new one opens its archives. The global is set only after a
// successful load; on failure the unique_ptr destroys the new manager and the global stays null.
int CreateTrainModelManager()
{
    ReleaseTrainModelManager();
    auto manager = std::make_unique<CTrainModelManager>(
        std::make_unique<CArchiveTrainModelSource>(g_pGLib, kTrainModelArchive, kTrainTextureArchive));
    if (!manager->LoadTrainModelArchives())
        return 0;
    g_pTrainModelManager = manager.release();
    return 1;
}

void ReleaseTrainModelManager()
{
    delete g_pTrainModelManager;
    g_pTrainModelManager = nullptr;
}
