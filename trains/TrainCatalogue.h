#pragma once
// The train type catalogue: every train type the world knows, filled once
// when the world loads from the three train data files and the nine region
// profiles, unchanged until the world is released except for the formation
// length last chosen for purchase of each type. Other code finds a type by
// its id through FindTrainType; trains store only the id.
//
// One catalogue exists per loaded world, behind g_pTrainDataManager
// (core/WorldPointers.h): the world load makes it with CreateTrainCatalogue and
// the world release deletes it with ReleaseTrainCatalogue.
#include "core/WorldPointers.h"
#include "trains/TrainCatalogueRecord.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CMappedPackFile;
class GfxTexture;

constexpr int kTrainRegionCount = 9; // regions 0..8, one profile file each

class CTrainDataManager {
public:
    CTrainDataManager();
    ~CTrainDataManager();
    CTrainDataManager(const CTrainDataManager&) = delete;
    CTrainDataManager& operator=(const CTrainDataManager&) = delete;

    // Deletes the records, the chosen lengths and the icon archive; the name
    // lists stay.
    void Clear();
    // Clear, and empties the 27 name lists.
    void Release();

    // Fills the catalogue from the run folder's files (TrainDataFiles.h):
    // the nine region profiles, "_traindata.dat" (ids from 0), "_TCAT.DAT"
    // (ids from the first file's count), "_DCAT.DAT" (ids from max(168, the
    // two counts)), then opens the icon archive (a missing archive is no
    // failure). 1 on success; 0 when "_traindata.dat" is missing or damaged
    // (the rest is not read then) or a file's records do not all register
    // (the records registered before stay; the later files are not read).
    // The reason of a failure is in LastError().
    int LoadTrainData();
    // Converts and registers `count` file records of 7,012 bytes at `data`
    // with ids base + index. Stops at the first record that cannot be
    // registered (damaged counts, an id taken or out of range); the records
    // registered before stay. 1 when all registered; a null block fails, a
    // count of 0 succeeds.
    int ParseTrainRecords(const uint8_t* data, int64_t base, int32_t count);
    // Fills region `region`'s company, user company and type name lists from
    // a profile file (a missing file gives empty lists). Always 1.
    int LoadRegionProfile(std::string_view path, int region);
    const std::string& LastError() const { return m_LastError; }

    // The type of that id, or null.
    TrainTypeRecord* FindTrainType(int32_t typeId) const;
    // The type's maximum cars, or -1 for an unknown type.
    int GetTrainTypeMaxCars(int32_t typeId) const;
    // The records in load order.
    const std::vector<std::unique_ptr<TrainTypeRecord>>& Records() const { return m_Records; }

    // Narrow (Shift-JIS) path of the type's model folder, "User\<folder>"
    // for ids of 1000 and above; empty for an unknown id.
    std::string GetTrainModelFolder(int32_t typeId) const;
    // A new icon texture of size 0, 1 or 2 ("tricons.tga", "triconm.tga",
    // "triconl.tga" in the type's folder of the icon archive), or null: any
    // other size, no archive, no such icon, or no picture could be made.
    GfxTexture* GetTrainIcon(int32_t typeId, int size) const;
    // The icon's archive path for a size, or empty (the path GetTrainIcon asks for).
    std::string GetTrainIconPath(int32_t typeId, int size) const;
    const CMappedPackFile* IconArchive() const { return m_Icons.get(); }

    // The record's company name in a region's list (narrow, Shift-JIS):
    // empty for a null record or a region outside 0..8; the entry when the
    // list has one; else "User" for company indexes of 1000 and above, else
    // empty.
    std::string GetRailroadCompanyName(int region, const TrainTypeRecord* record) const;
    const std::vector<std::string>& CompanyNames(int region) const { return m_Companies.at(region); }
    const std::vector<std::string>& UserCompanyNames(int region) const { return m_UserCompanies.at(region); }
    const std::vector<std::string>& TypeNames(int region) const { return m_TypeNames.at(region); }

    void SetChosenFormationLength(int32_t typeId, uint8_t cars);
    // The stored byte (0..255), or -1 when none is stored.
    int GetChosenFormationLength(int32_t typeId) const;

private:
    bool RegisterRecord(std::unique_ptr<TrainTypeRecord> record);

    std::map<int32_t, TrainTypeRecord*> m_ById;
    std::vector<std::unique_ptr<TrainTypeRecord>> m_Records;
    std::array<std::vector<std::string>, kTrainRegionCount> m_Companies;
    std::array<std::vector<std::string>, kTrainRegionCount> m_UserCompanies;
    std::array<std::vector<std::string>, kTrainRegionCount> m_TypeNames;
    std::map<int32_t, uint8_t> m_ChosenCars;
    std::unique_ptr<CMappedPackFile> m_Icons;
    std::string m_LastError;
};

// Through g_pTrainDataManager; null (or -1) while there is no catalogue.
TrainTypeRecord* FindTrainType(int32_t typeId);
int GetTrainTypeMaxCars(int32_t typeId);

// The world load's step: deletes any catalogue, makes a new one behind
// g_pTrainDataManager and fills it (LoadTrainData). Returns LoadTrainData's
// result; a failure is written to standard error with its reason, and the
// world goes on with what the catalogue holds.
int CreateTrainCatalogue();
// The world release's step: deletes the catalogue; g_pTrainDataManager null.
void ReleaseTrainCatalogue();
