// Filling the train type catalogue from the train data files and the region
// profiles.
#include "trains/TrainCatalogue.h"

#include "Common/LittleEndian.h"
#include "platform/PlatProfileIni.h"
#include "render/MappedPackFile.h"
#include "trains/TrainCatalogueSpeeds.h"
#include "trains/TrainDataFiles.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

int32_t TrainFileWord(const uint8_t* record, size_t offset)
{
    return static_cast<int32_t>(LeRead32(record + offset));
}

// Copies UTF-16 text of at most `fileUnits` units up to its terminator,
// keeping at most `destUnits` - 1 units; the rest of `dest` stays zero.
void CopyTrainFileText(char16_t* dest, size_t destUnits, const uint8_t* source, size_t fileUnits)
{
    // One unit is held back for the terminator, which this copy does not write but leaves to the
    // zero-filled destination: a 32-unit field takes at most 31 units.
    const size_t limit = std::min(fileUnits, destUnits - 1);
    for (size_t i = 0; i < limit; ++i) {
        const auto unit = static_cast<char16_t>(LeRead16(source + 2 * i));
        if (unit == 0)
            break;
        dest[i] = unit;
    }
}

// The car entries whose price, capacity and running cost the cars of type
// 90's formations take, by formation length.
constexpr uint8_t kType90CarEntries[kTrainTypeMaxCars][kTrainTypeMaxCars] = {
    {0}, {0, 0}, {0, 0, 0}, {0, 1, 5, 6}, {0, 1, 2, 5, 6}, {0, 1, 2, 3, 5, 6}, {0, 1, 2, 3, 4, 5, 6},
};
constexpr int32_t kTrainTypeWithOwnEntries = 90;

// Why a record's counts cannot be used, or null when they can. The counts
// index the formation tables and car model entries.
const char* CheckTrainRecordCounts(const uint8_t* data)
{
    // The order of the checks matters: maxCars is held to 1..7 first, then bounds minCars, and
    // both bound defaultCars. With maximum 6 and minimum 2, a default of 7 or 1 is refused.
    const int32_t minCars = TrainFileWord(data, TrainFileOffset::MinCars);
    const int32_t maxCars = TrainFileWord(data, TrainFileOffset::MaxCars);
    const int32_t defaultCars = TrainFileWord(data, TrainFileOffset::DefaultCars);
    const int32_t models = TrainFileWord(data, TrainFileOffset::CarModelCount);
    if (maxCars < 1 || maxCars > kTrainTypeMaxCars)
        return "maximum cars outside 1..7";
    if (minCars < 1 || minCars > maxCars)
        return "minimum cars outside 1..maximum";
    if (defaultCars < minCars || defaultCars > maxCars)
        return "default cars outside minimum..maximum";
    if (models < 0 || models > kTrainFileCarModels)
        return "car model count outside 0..32";
    return nullptr;
}

// Expects a zero-filled record and counts that CheckTrainRecordCounts has passed. The speed step
// and running costs are computed here once, so readers of the record get finished values.
void FillTrainRecord(TrainTypeRecord& r, const uint8_t* data, int32_t typeId, const CTrainDataManager& catalogue)
{
    namespace off = TrainFileOffset;
    r.enabled = TrainFileWord(data, off::Enabled);
    r.typeId = typeId;
    r.trainClass = TrainFileWord(data, off::Class);
    r.companyIndex = TrainFileWord(data, off::Company);
    r.order = TrainFileWord(data, off::Order);
    r.topSpeed = TrainFileWord(data, off::TopSpeed);
    r.speedStep = CalcTrainSpeedStep(r.topSpeed);
    r.baseFare = TrainFileWord(data, off::BaseFare);
    r.minCars = TrainFileWord(data, off::MinCars);
    r.maxCars = TrainFileWord(data, off::MaxCars);
    r.defaultCars = TrainFileWord(data, off::DefaultCars);
    for (int w = 0; w < 4; ++w)
        r.reserved[w] = TrainFileWord(data, off::Reserved + 4 * static_cast<size_t>(w));
    r.carModelCount = TrainFileWord(data, off::CarModelCount);

    CopyTrainFileText(r.name, kTrainTypeNameUnits, data + off::Name, kTrainFileNameUnits);
    CopyTrainFileText(r.latinName, kTrainTypeNameUnits, data + off::LatinName, kTrainFileNameUnits);
    CopyTrainFileText(r.modelFolder, kTrainTypeFolderUnits, data + off::ModelFolder, kTrainFileFolderUnits);
    CopyTrainFileText(r.description, kTrainTypeDescriptionUnits, data + off::Description,
                      kTrainFileDescriptionUnits);
    // The company name in the first region's list.
    const std::string company = catalogue.GetRailroadCompanyName(0, &r);
    // The lookup above needs companyIndex, already set, and region 0's list, loaded before the
    // records. Cutting at 63 bytes keeps the zero terminator.
    std::memcpy(r.companyName, company.data(), std::min<size_t>(company.size(), kTrainTypeCompanyBytes - 1));

    const bool ownEntries = typeId == kTrainTypeWithOwnEntries;
    const bool materials = r.trainClass == 6 || r.trainClass == 7;
    // All seven tables are filled, including lengths outside minCars..maxCars; positions from n on
    // keep their zeros, which also enter the checksum.
    for (int n = 1; n <= kTrainTypeMaxCars; ++n) {
        FormationTable& table = r.formations[n - 1];
        // Each length has 14 bytes: seven model indexes, then seven turned flags. The 3-car block
        // therefore starts 28 bytes in, with its flags at 35.
        const uint8_t* block = data + off::Formations + 14 * static_cast<size_t>(n - 1);
        for (int j = 0; j < n; ++j) {
            table.carModel[j] = block[j];
            table.turned[j] = block[7 + j];
            // Car j takes entry j, except that the last car takes the entry of the longest
            // formation's last car. With maxCars 6, a 4-car train reads entries 0, 1, 2 and 5, and
            // a single car reads 5. Type 90 uses its own table instead: its 4-car train reads 0,
            // 1, 5 and 6.
            int k = j;
            if (ownEntries)
                k = kType90CarEntries[n - 1][j];
            else if (j == n - 1)
                k = r.maxCars - 1;
            table.price[j] = TrainFileWord(data, off::Price + 4 * static_cast<size_t>(k));
            table.capacity[j] = TrainFileWord(data, off::Capacity + 4 * static_cast<size_t>(k));
            // Integer division drops the remainder at both steps: a file cost of 1005 becomes 502,
            // and 100 for classes 6 and 7.
            int32_t cost = TrainFileWord(data, off::RunningCost + 4 * static_cast<size_t>(k)) / 2;
            if (materials)
                cost /= 5;
            table.runningCost[j] = cost;
        }
    }
    // Just the checked number of entries is copied and the rest stay zero. The bytes go in
    // unconverted, so CarModelEntry must keep the file's 150-byte layout.
    std::memcpy(r.carModels, data + off::CarModels, static_cast<size_t>(r.carModelCount) * sizeof(CarModelEntry));
}

// The block of a read file; a file of no records has no bytes, but it is
// still a block.
const uint8_t* TrainFileBlock(const std::vector<uint8_t>& block)
{
    // data() of an empty vector may be null, which ParseTrainRecords takes for a missing block and
    // fails; this byte just supplies a non-null address.
    static const uint8_t noRecords = 0;
    return block.empty() ? &noRecords : block.data();
}

} // namespace

int CTrainDataManager::ParseTrainRecords(const uint8_t* data, int64_t base, int32_t count)
{
    if (!data) {
        m_LastError = "no record block";
        return 0;
    }
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t* fileRecord = data + static_cast<size_t>(i) * kTrainFileRecordSize;
        // Added in 64 bits, so a base near the 32-bit limit is caught by the range check instead
        // of wrapping to a negative id.
        const int64_t id = base + i;
        char message[160];
        if (id < 0 || id > std::numeric_limits<int32_t>::max()) {
            std::snprintf(message, sizeof(message), "record %d: type id %lld out of range", i,
                          static_cast<long long>(id));
            m_LastError = message;
            return 0;
        }
        // Must come before FillTrainRecord, which uses these counts for indexes and as a copy
        // length.
        if (const char* problem = CheckTrainRecordCounts(fileRecord)) {
            std::snprintf(message, sizeof(message), "record %d (type %d): %s", i, static_cast<int>(id), problem);
            m_LastError = message;
            return 0;
        }
        auto record = std::make_unique<TrainTypeRecord>(); // value-initialised: zero-filled
        FillTrainRecord(*record, fileRecord, static_cast<int32_t>(id), *this);
        if (!RegisterRecord(std::move(record))) {
            std::snprintf(message, sizeof(message), "record %d: type id %d already taken", i, static_cast<int>(id));
            m_LastError = message;
            return 0;
        }
    }
    return 1;
}

int CTrainDataManager::LoadRegionProfile(std::string_view path, int region)
{
    if (region < 0 || region >= kTrainRegionCount)
        return 1;
    auto& companies = m_Companies[region];
    auto& users = m_UserCompanies[region];
    auto& types = m_TypeNames[region];
    companies.clear();
    users.clear();
    types.clear();
    char key[16];
    // Company indexes from 1000 on are user companies: no list is longer
    // than that, whatever a damaged profile says.
    const auto readNames = [&](const char* section, int count, int first, std::vector<std::string>& out) {
        count = std::clamp(count, 0, kTrainCompanyUserIndexBase);
        // A name missing from the profile still takes its place as ERR, so list position i keeps
        // matching key number first + i.
        for (int i = 0; i < count; ++i) {
            std::snprintf(key, sizeof(key), "#%04d", first + i);
            out.push_back(PlatGetProfileString(section, key, "ERR", path));
        }
    };
    const int systemCount = PlatGetProfileInt("Railroad Company", "SYSTEM", 0, path);
    const int userCount = PlatGetProfileInt("Railroad Company", "USER", 0, path);
    readNames("Railroad Company", systemCount, 0, companies);
    readNames("Railroad Company", userCount, kTrainCompanyUserIndexBase, users);
    readNames("Train Type", PlatGetProfileInt("Train Type", "DATA", 0, path), 0, types);
    return 1;
}

int CTrainDataManager::LoadTrainData()
{
    m_LastError.clear();
    // Profiles come first: filling a record copies its company name from region 0's list.
    for (int region = 0; region < kTrainRegionCount; ++region)
        LoadRegionProfile(kTrainRegionProfiles[region], region);

    std::vector<uint8_t> block;
    int32_t firstCount = 0;
    if (!ReadTrainDataFile(kTrainDataFile, block, firstCount)) {
        m_LastError = std::string(kTrainDataFile) + " is missing or damaged";
        return 0;
    }
    if (!ParseTrainRecords(TrainFileBlock(block), 0, firstCount)) {
        m_LastError = std::string(kTrainDataFile) + ": " + m_LastError;
        return 0;
    }

    int32_t secondCount = 0;
    // A file that cannot be read is skipped without failing the load; a record that does not
    // register ends it. The block can be reused because the records copy what they keep.
    if (ReadTrainDataFile(kTrainTcatFile, block, secondCount) &&
        !ParseTrainRecords(TrainFileBlock(block), firstCount, secondCount)) {
        m_LastError = std::string(kTrainTcatFile) + ": " + m_LastError;
        return 0;
    }

    int32_t thirdCount = 0;
    // Counts of 100 and 20 start the third file at 168; counts of 150 and 40 start it at 190,
    // clear of the ids already given.
    const int64_t thirdBase = std::max<int64_t>(kTrainDcatMinIdBase, static_cast<int64_t>(firstCount) + secondCount);
    if (ReadTrainDataFile(kTrainDcatFile, block, thirdCount) && !ParseTrainRecords(TrainFileBlock(block), thirdBase, thirdCount)) {
        m_LastError = std::string(kTrainDcatFile) + ": " + m_LastError;
        return 0;
    }

    m_Icons = std::make_unique<CMappedPackFile>();
    // The result is not needed here: GetTrainIcon checks IsOpen and returns null without the
    // archive.
    m_Icons->Open(kTrainIconArchive);
    return 1;
}
