/*
 * Owns the train types of the loaded world and answers questions about them. Records live on the
 * heap in load order and a map from type id points at them, so lookups by id and passes in load
 * order see the same objects. RegisterRecord is the way in and also seeds the chosen formation
 * length. The free functions reach the catalogue through g_pTrainDataManager, which
 * CreateTrainCatalogue sets before loading and ReleaseTrainCatalogue clears.
 */
#include "trains/TrainCatalogue.h"

#include "core/GameHooks.h"
#include "platform/PlatCodePage.h"
#include "platform/PlatDebug.h"
#include "render/MappedPackFile.h"
#include "trains/TrainTypeList.h"

#include <cstdio>

CTrainDataManager::CTrainDataManager()
{
    Clear();
}

CTrainDataManager::~CTrainDataManager()
{
    Release();
}

void CTrainDataManager::Clear()
{
    // The map holds plain pointers to what m_Records owns, so the two are emptied together.
    m_ById.clear();
    m_Records.clear();
    m_ChosenCars.clear();
    m_Icons.reset();
    m_LastError.clear();
}

void CTrainDataManager::Release()
{
    for (int region = 0; region < kTrainRegionCount; ++region) {
        m_Companies[region].clear();
        m_UserCompanies[region].clear();
        m_TypeNames[region].clear();
    }
    Clear();
}

TrainTypeRecord* CTrainDataManager::FindTrainType(int32_t typeId) const
{
    const auto it = m_ById.find(typeId);
    return it == m_ById.end() ? nullptr : it->second;
}

int CTrainDataManager::GetTrainTypeMaxCars(int32_t typeId) const
{
    const TrainTypeRecord* record = FindTrainType(typeId);
    return record ? record->maxCars : -1;
}

bool CTrainDataManager::RegisterRecord(std::unique_ptr<TrainTypeRecord> record)
{
    // The id is read first because the record pointer is empty after the move below.
    const int32_t id = record->typeId;
    // A taken id leaves the catalogue as it was: the refused record is freed with the parameter.
    if (!m_ById.emplace(id, record.get()).second)
        return false;
    m_Records.push_back(std::move(record));
    SetChosenFormationLength(id, static_cast<uint8_t>(m_Records.back()->defaultCars & 0xFF));
    return true;
}

void CTrainDataManager::SetChosenFormationLength(int32_t typeId, uint8_t cars)
{
    m_ChosenCars[typeId] = cars;
}

int CTrainDataManager::GetChosenFormationLength(int32_t typeId) const
{
    const auto it = m_ChosenCars.find(typeId);
    return it == m_ChosenCars.end() ? -1 : it->second;
}

namespace {

// The folder as a narrow (Shift-JIS) path, without the user prefix.
std::string TrainFolderNarrow(const TrainTypeRecord& record)
{
    // The count stops at the field's size, so a folder name filling all 32 units without a
    // terminator is not read past its end.
    size_t length = 0;
    while (length < kTrainTypeFolderUnits && record.modelFolder[length] != 0)
        ++length;
    return PlatUtf16ToSjis(std::u16string_view(record.modelFolder, length));
}

const char* const kTrainIconFiles[3] = {"tricons.tga", "triconm.tga", "triconl.tga"};

} // namespace

std::string CTrainDataManager::GetTrainModelFolder(int32_t typeId) const
{
    const TrainTypeRecord* record = FindTrainType(typeId);
    if (!record)
        return std::string();
    std::string folder = TrainFolderNarrow(*record);
    if (typeId >= kTrainTypeUserIdBase)
        return "User\\" + folder;
    return folder;
}

std::string CTrainDataManager::GetTrainIconPath(int32_t typeId, int size) const
{
    if (size < 0 || size > 2)
        return std::string();
    const TrainTypeRecord* record = FindTrainType(typeId);
    const std::string folder = record ? TrainFolderNarrow(*record) : std::string();
    // An unknown id still gives a path here, a backslash and the file name; user types get no User
    // prefix inside the archive.
    return folder + "\\" + kTrainIconFiles[size];
}

GfxTexture* CTrainDataManager::GetTrainIcon(int32_t typeId, int size) const
{
    if (size < 0 || size > 2 || !m_Icons || !m_Icons->IsOpen())
        return nullptr;
    const std::string path = GetTrainIconPath(typeId, size);
    if (m_Icons->GetSize(path.c_str()) == 0)
        return nullptr;
    return m_Icons->CreateTexture(path.c_str());
}

std::string CTrainDataManager::GetRailroadCompanyName(int region, const TrainTypeRecord* record) const
{
    if (!record || region < 0 || region >= kTrainRegionCount)
        return std::string();
    const auto& companies = m_Companies[region];
    const int32_t index = record->companyIndex;
    // Lists are capped at 1000 names at load, so an index of 1000 or more falls through to the
    // fixed text; the user company lists are not consulted.
    if (index >= 0 && static_cast<size_t>(index) < companies.size())
        return companies[static_cast<size_t>(index)];
    if (index >= kTrainCompanyUserIndexBase)
        return "User";
    return std::string();
}

TrainTypeRecord* FindTrainType(int32_t typeId)
{
    return g_pTrainDataManager ? g_pTrainDataManager->FindTrainType(typeId) : nullptr;
}

int GetTrainTypeMaxCars(int32_t typeId)
{
    return g_pTrainDataManager ? g_pTrainDataManager->GetTrainTypeMaxCars(typeId) : -1;
}

int CreateTrainCatalogue()
{
    // Deleting the previous catalogue first keeps one alive at a time; record pointers taken from
    // it are invalid from here on.
    ReleaseTrainCatalogue();
    g_pTrainDataManager = new CTrainDataManager();
    const int result = g_pTrainDataManager->LoadTrainData();
    if (!result) {
        const std::string message = "train data: " + g_pTrainDataManager->LastError() + "\n";
        PlatDebugOutput(message.c_str());
    }
    return result;
}

void ReleaseTrainCatalogue()
{
    delete g_pTrainDataManager;
    g_pTrainDataManager = nullptr;
}
