#pragma once
// The car models of the trains: every train of the table (model slots 0 to
// 59) and every vehicle of the edge lines (slots 60 to 75) holds the body
// and night models of its type's car model entries. Models are shared
// between slots of one type through a model cache keyed by "folder\file",
// and the textures of one type through a texture-set cache keyed by the
// low 16 bits of the type id. Material trains also carry containers, drawn
// from 15 shared container models. One manager exists per loaded world,
// behind g_pTrainModelManager.
//
// In both caches a user count of 0 means one user: acquiring a cached entry
// adds 1, releasing subtracts 1, and releasing an entry whose count is 0
// destroys it.
#include "trains/TrainCatalogueRecord.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

class CXModel;
class CTextureTable;
class CTrainOperation;

constexpr int kTrainModelSlotCount = 76;
constexpr int kEdgeVehicleModelSlotBase = 60;
constexpr int kContainerKindCount = 5;
constexpr int kContainerVariantCount = 3;
// The type whose cars always carry container kind 4.
constexpr int32_t kContainerTrainTypeId = 90;
// The model archive's folder of the shared models (containers, and the
// fallback of a car model missing from its type's folder).
inline constexpr char kTrainShareFolder[] = "share";
inline constexpr char kTrainModelArchive[] = "Data\\train_mod.bin";
inline constexpr char kTrainTextureArchive[] = "Data\\train_tex.bin";

// The container model names of kind 0..4 and variant 0..2; null: none.
const char* ContainerModelName(int kind, int variant);

struct TrainCarModels {
    CXModel* Body = nullptr;
    CXModel* Night = nullptr;
};

struct TrainModelSlot {
    const TrainTypeRecord* Type = nullptr; // null for a type the catalogue does not hold
    uint32_t TypeId = 0;
    uint8_t Loaded = 0;
    uint8_t Reversed = 0;        // the formation is drawn from its other end
    uint8_t FormationLength = 0; // 1..7 for a known type
    uint8_t CarLoads[kTrainTypeMaxCars] = {};
    uint8_t ContainerKinds[kTrainTypeMaxCars] = {};
    // One pair for each car model entry of the type, in entry order.
    TrainCarModels Models[kTrainTypeCarModelSlots] = {};
};

// Where the manager's models and texture sets come from: the two archives
// on the graphics device in the game, a fake in tests.
class ITrainModelSource {
public:
    virtual ~ITrainModelSource() = default;
    // Opens the model archive, then the texture archive; false at the first
    // that cannot be opened.
    virtual bool Open() = 0;
    virtual void Close() = 0;
    // A new texture table of every texture in the texture archive's folder
    // "<folder>\", or null when the folder has none or one cannot be made.
    virtual CTextureTable* LoadTextureSet(const std::string& folder) = 0;
    virtual void ReleaseTextureSet(CTextureTable* table) = 0;
    // A new model "<directory>\<name>.x" of the model archive with its
    // textures looked up in `table` (null: none), or null when the archive
    // does not hold the file or it cannot be read.
    virtual CXModel* LoadModel(const std::string& directory, const std::string& name, CTextureTable* table) = 0;
    virtual void DeleteModel(CXModel* model) = 0;
};

class CTrainModelManager {
public:
    explicit CTrainModelManager(std::unique_ptr<ITrainModelSource> source);
    ~CTrainModelManager();
    CTrainModelManager(const CTrainModelManager&) = delete;
    CTrainModelManager& operator=(const CTrainModelManager&) = delete;

    // Opens both archives (0 when either cannot be opened), clears the slots
    // and loads the container models from "share". 1 on success.
    int LoadTrainModelArchives();
    // Releases the 76 slots, the container models and both archives.
    void ReleaseTrainModels();
    // Fills slot `slot` for a formation of `cars` cars of a type and gives
    // its cars container kinds. True without change for a slot index outside
    // 0..75 or a slot already loaded. A type the catalogue does not hold, or
    // a formation length outside 1..7, leaves the slot loaded without models.
    bool PrepareTrainModelSlot(int slot, int typeId, int cars);
    // Releases a loaded slot's models and clears it: 0 for a slot index
    // outside 0..75, else 1 (also for a slot that is not loaded).
    int ReleaseTrainModelSlot(int slot);
    // A random container kind (rand() & 3) for each car position up to the
    // type's maximum cars (at most 7); kind 4 for type 90. Nothing for an
    // unloaded slot.
    void ShuffleContainerKinds(int slot);
    void SetTrainModelReversed(int slot, int reversed);

    // Null for an index outside 0..75.
    TrainModelSlot* Slot(int slot);
    const TrainModelSlot* Slot(int slot) const;
    CXModel* ContainerModel(int kind, int variant) const;

    // Cache inspection: entries held, and the user count of one entry (-1
    // when it is not cached).
    size_t CachedModelCount() const { return m_Models.size(); }
    size_t CachedTextureSetCount() const { return m_TextureSets.size(); }
    int ModelUsers(const std::string& key) const;
    int TextureSetUsers(uint16_t typeKey) const;

private:
    struct ModelEntry {
        CXModel* Model = nullptr;
        int Users = 0;
    };
    struct TextureSetEntry {
        CTextureTable* Table = nullptr;
        int Users = 0;
    };

    void ClearSlots();
    void ReleaseContainerModels();
    CXModel* AcquireModel(uint32_t typeId, const std::string& folder, const char16_t* name, size_t units);
    void ReleaseModel(CXModel* model);
    CTextureTable* AcquireTextureSet(uint32_t typeId, const std::string& folder);
    void ReleaseTextureSet(uint16_t typeKey);

    std::unique_ptr<ITrainModelSource> m_Source;
    std::map<uint16_t, TextureSetEntry> m_TextureSets;
    std::map<std::string, ModelEntry> m_Models;
    // Each cached model's cache key and the texture set it was loaded with
    // (the set it releases when it goes, whichever slot releases it last).
    struct ModelOrigin {
        std::string Key;
        uint16_t TextureKey = 0;
    };
    std::map<const CXModel*, ModelOrigin> m_Origins;
    std::unique_ptr<TrainModelSlot[]> m_Slots;
    CXModel* m_Containers[kContainerKindCount][kContainerVariantCount] = {};
    bool m_Open = false;
};

// The world's manager is g_pTrainModelManager (core/WorldPointers.h).

// The train table's steps on the world manager's slot of a train (slot =
// train): the manager's PrepareTrainModelSlot, ReleaseTrainModelSlot and
// SetTrainModelReversed; nothing while there is no manager (no models were
// loaded).
void PrepareTrainModelSlot(int slot, int typeId, int cars);
void ReleaseTrainModelSlot(int slot);
void SetTrainModelReversed(int slot, int reversed);

// The world load's step: a new manager on the archives of the graphics
// library behind g_pTrainModelManager, its archives loaded. 0 (no manager
// left) when an archive cannot be opened.
int CreateTrainModelManager();
// The world release's step: the models released and the manager deleted.
void ReleaseTrainModelManager();
