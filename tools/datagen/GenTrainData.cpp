// The train data files: "Data\Train\_traindata.dat", "_TCAT.DAT" and
// "_DCAT.DAT" with the sample train types (GenTrainData.h), and the nine
// region profiles with the railway companies and the type names.
#include "GenTrainData.h"

#include "DataGenStep.h"

#include "core/DataFiles.h"
#include "GenLanguageCells.h"
#include "platform/PlatCodePage.h"
#include "platform/PlatPath.h"
#include "platform/PlatProfileIni.h"
#include "trains/TrainCatalogueNames.h"
#include "trains/TrainCatalogueRecord.h"
#include "trains/TrainDataFiles.h"
#include "ui/LanguageTexts.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// One sample type. Car entry 0 is the leading car and entry (maxCars - 1)
// the last car of every formation; the entries between are middle cars.
// A running cost is charged for every cell a car runs (32 movement steps);
// the costs are set so that a passenger train running well filled between
// two towns takes in several times what it spends on the way: a full
// four-car commuter train on a line of some 125 cells between stations 80
// cells apart earns about four times its running costs, so that a first
// line pays even while it runs half empty.
struct GenTrainTypeRecipe {
    int32_t typeId;
    int32_t trainClass;
    int32_t company;
    int32_t order;
    int32_t minCars, maxCars, defaultCars;
    int32_t topSpeed;  // km/h
    int32_t baseFare;
    bool locomotive;   // entry 0 a locomotive, every other car a middle car (never turned)
    int32_t endCapacity, middleCapacity;
    int32_t endPrice, middlePrice;
    int32_t endCost, middleCost; // running cost per car as written (the catalogue halves it)
    const char* name;            // UTF-8, Japanese
    const char* latinName;
    const char* description;     // UTF-8, Japanese, lines separated by '\n'
};

// The train classes, in the order of the program's class names: they decide
// the names the lists show, which trains carry materials (freight classes)
// and which wait for a trunk line to open (super express).
constexpr int32_t kClassCommuter = 0;       // 通勤型
constexpr int32_t kClassFastCommuter = 1;   // 高速通勤型
constexpr int32_t kClassPassenger = 2;      // 旅客列車
constexpr int32_t kClassExpress = 3;        // 急行列車
constexpr int32_t kClassLimitedExpress = 4; // 特急列車
constexpr int32_t kClassSuperExpress = 5;   // 超特急
constexpr int32_t kClassFreight = 6;        // 貨物列車
constexpr int32_t kClassSubway = 8;         // 地下鉄

const GenTrainTypeRecipe kGenTrainTypes[] = {
    {kGenTrainCommuter, kClassCommuter, 0, 0, 2, 7, 4, 110, 140, false, 120, 140, 120000000, 100000000, 8000, 6600,
     "通勤形電車", "Commuter EMU", "通勤輸送の主力となる電車。\n片側四扉で多くの乗客を運ぶ。"},
    {kGenTrainExpress, kClassExpress, 1, 0, 2, 7, 6, 130, 180, false, 100, 110, 150000000, 130000000, 10000, 8600,
     "急行形電車", "Express EMU", "都市間を結ぶ急行用の電車。\n座席を多く備える。"},
    {kGenTrainLimitedExpress, kClassLimitedExpress, 1, 1, 3, 7, 7, 160, 320, false, 60, 72, 220000000, 200000000, 13000, 12000,
     "特急形電車", "Limited Express", "主要駅だけに停まる特急用の電車。\n快適な座席で遠くまで走る。"},
    {kGenTrainSubway, kClassSubway, 2, 0, 2, 6, 6, 100, 160, false, 130, 150, 130000000, 110000000, 8600, 7400,
     "地下鉄電車", "Subway EMU", "地下の路線を走る電車。\n加速がよく駅間の短い路線に向く。"},
    {kGenTrainDieselRailcar, kClassPassenger, 3, 0, 1, 3, 1, 95, 120, false, 90, 100, 80000000, 80000000, 4000, 4000,
     "気動車", "Diesel Railcar", "架線のない路線を走る気動車。\n一両でも運転できる。"},
    {kGenTrainTram, kClassCommuter, 4, 0, 1, 2, 1, 40, 100, false, 60, 60, 60000000, 60000000, 2400, 2400,
     "路面電車", "Tram", "道路の上を走る小さな電車。\n街の中の短い移動に便利。"},
    {kGenTrainFreight, kClassFreight, 5, 0, 2, 7, 5, 95, 0, true, 0, 40, 300000000, 40000000, 100000, 12000,
     "貨物列車", "Freight Train", "建設資材を運ぶ貨物列車。\n電気機関車が貨車を引く。"},
    {kGenTrainMaterial, kClassFreight, 5, 1, 2, 5, 4, 85, 0, true, 0, 30, 250000000, 35000000, 90000, 10000,
     "資材列車", "Material Train", "砂利や資材を運ぶホッパ車の列車。\n工事現場へ資材を届ける。"},
    {kGenTrainSightseeing, kClassPassenger, 3, 1, 2, 4, 3, 100, 400, false, 48, 40, 200000000, 180000000, 10600, 10000,
     "観光列車", "Sightseeing Train", "景色を楽しむための観光列車。\n大きな窓の展望席を持つ。"},
    {kGenTrainNightExpress, kClassLimitedExpress, 1, 2, 3, 7, 7, 110, 500, true, 0, 40, 280000000, 160000000, 16000, 9300,
     "寝台特急", "Night Express", "夜を走る寝台列車。\n機関車が寝台車を引く。"},
    {kGenTrainHighSpeed, kClassSuperExpress, 6, 0, 4, 7, 7, 270, 600, false, 60, 85, 350000000, 300000000, 20000, 18300,
     "高速電車", "High-Speed EMU", "専用の線路を高速で走る電車。\n大都市の間を短い時間で結ぶ。"},
    {kGenTrainRapid, kClassFastCommuter, 0, 1, 2, 7, 6, 120, 160, false, 120, 130, 110000000, 95000000, 7300, 6600,
     "快速電車", "Rapid EMU", "一部の駅を通過する快速用の電車。\n通勤客と長距離客の両方を運ぶ。"},
};

// The English descriptions of the types whose ids own language texts, lines
// separated by '\n', each short enough for the purchase window's box.
struct GenTrainEnglishText {
    int32_t typeId;
    const char* description;
};
const GenTrainEnglishText kGenTrainEnglishTexts[] = {
    {kGenTrainDieselRailcar, "A diesel railcar for lines without wires.\nIt can run as a single car."},
    {kGenTrainHighSpeed, "An EMU that runs fast on its own tracks.\nIt links big cities in a short time."},
    {kGenTrainRapid, "A rapid-service EMU that passes small\nstations. It carries commuters and\nlong-distance riders alike."},
};

static_assert(kGenTrainTcatCount >= 0 && kGenTrainHighSpeed == (kGenTrainDataCount + kGenTrainTcatCount > 168
                                                                     ? kGenTrainDataCount + kGenTrainTcatCount
                                                                     : 168),
              "the third file's ids start at max(168, the first two counts)");

const GenTrainTypeModels* FindGenTrainModels(int32_t typeId)
{
    for (const auto& models : kGenTrainTypeModels)
        if (models.typeId == typeId)
            return &models;
    return nullptr;
}

void PutGenWord(std::vector<uint8_t>& out, size_t offset, int32_t value)
{
    const auto v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        out[offset + i] = static_cast<uint8_t>(v >> (8 * i));
}

// UTF-16 text, at most `units` - 1 units so that a terminator follows.
void PutGenText(std::vector<uint8_t>& out, size_t offset, size_t units, std::u16string_view text)
{
    for (size_t i = 0; i < text.size() && i + 1 < units; ++i) {
        out[offset + 2 * i] = static_cast<uint8_t>(text[i] & 0xFF);
        out[offset + 2 * i + 1] = static_cast<uint8_t>(text[i] >> 8);
    }
}

std::vector<uint8_t> EncodeGenTrainRecord(const GenTrainTypeRecipe& recipe)
{
    namespace off = TrainFileOffset;
    std::vector<uint8_t> r(kTrainFileRecordSize, 0);
    PutGenWord(r, off::Enabled, 1);
    PutGenWord(r, 0x004, recipe.typeId);
    PutGenWord(r, off::Class, recipe.trainClass);
    PutGenWord(r, off::Company, recipe.company);
    PutGenWord(r, off::Order, recipe.order);
    PutGenWord(r, off::MinCars, recipe.minCars);
    PutGenWord(r, off::MaxCars, recipe.maxCars);
    PutGenWord(r, off::DefaultCars, recipe.defaultCars);
    PutGenWord(r, off::TopSpeed, recipe.topSpeed);
    PutGenWord(r, off::BaseFare, recipe.baseFare);
    for (int k = 0; k < kTrainTypeMaxCars; ++k) {
        // The leading car and (for multiple units) the last car are the end cars.
        const bool end = k == 0 || (!recipe.locomotive && k == recipe.maxCars - 1);
        const size_t at = 4 * static_cast<size_t>(k);
        PutGenWord(r, off::Capacity + at, end ? recipe.endCapacity : recipe.middleCapacity);
        PutGenWord(r, off::RunningCost + at, end ? recipe.endCost : recipe.middleCost);
        PutGenWord(r, off::Price + at, end ? recipe.endPrice : recipe.middlePrice);
    }
    PutGenText(r, off::Name, kTrainFileNameUnits, PlatUtf8ToUtf16(recipe.name));
    PutGenText(r, off::LatinName, kTrainFileNameUnits, PlatUtf8ToUtf16(recipe.latinName));
    PutGenText(r, off::Description, kTrainFileDescriptionUnits, PlatUtf8ToUtf16(recipe.description));

    const GenTrainTypeModels* models = FindGenTrainModels(recipe.typeId);
    const int modelCount = models ? models->modelCount : 0;
    if (models)
        PutGenText(r, off::ModelFolder, kTrainFileFolderUnits, PlatUtf8ToUtf16(models->folder));
    PutGenWord(r, off::CarModelCount, modelCount);
    for (int n = 1; n <= kTrainTypeMaxCars; ++n) {
        const size_t block = off::Formations + 14 * static_cast<size_t>(n - 1);
        for (int j = 0; j < n; ++j) {
            uint8_t entry = 0;
            uint8_t turned = 0;
            if (recipe.locomotive) {
                entry = j == 0 ? 0 : 1;
            } else if (j == n - 1 && n > 1) {
                turned = 1; // the last cab car faces the other way
            } else if (j > 0) {
                // Middle cars: the second middle model on every other car.
                entry = (modelCount >= 3 && j % 2 == 0) ? 2 : 1;
            }
            if (entry >= modelCount)
                entry = 0;
            r[block + j] = entry;
            r[block + 7 + j] = turned;
        }
    }
    for (int i = 0; i < modelCount; ++i) {
        const size_t at = off::CarModels + sizeof(CarModelEntry) * static_cast<size_t>(i);
        r[at] = static_cast<uint8_t>(i); // turned round, a car draws its own model
        PutGenText(r, at + offsetof(CarModelEntry, bodyModel), 24, PlatUtf8ToUtf16(models->models[i].body));
        PutGenText(r, at + offsetof(CarModelEntry, secondModel), 26, PlatUtf8ToUtf16(models->models[i].second));
    }
    return r;
}

bool WriteGenTrainFile(const char* path, int32_t firstId, int32_t count)
{
    std::vector<uint8_t> bytes(kTrainFileHeaderSize, 0);
    PutGenWord(bytes, 0, static_cast<int32_t>(kTrainFileMagic));
    PutGenWord(bytes, 4, 1);
    PutGenWord(bytes, 8, count);
    for (int32_t i = 0; i < count; ++i) {
        const GenTrainTypeRecipe* recipe = nullptr;
        for (const auto& candidate : kGenTrainTypes)
            if (candidate.typeId == firstId + i)
                recipe = &candidate;
        if (!recipe) {
            std::fprintf(stderr, "datagen: no sample train type %d\n", static_cast<int>(firstId + i));
            return false;
        }
        const std::vector<uint8_t> record = EncodeGenTrainRecord(*recipe);
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    const bool ok = WriteFileReplacing(path, [&bytes](FILE* file) {
        return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    });
    if (!ok)
        std::fprintf(stderr, "datagen: cannot write %s\n", path);
    return ok;
}

// The railway companies (system companies 0..6, one user company) and the
// names of the nine train classes, in class order.
struct GenRegionNames {
    const char* companies[7];
    const char* userCompany;
    const char* classes[9];
};

const GenRegionNames kGenJapaneseNames = {
    {"東央電鉄", "湾岸急行電鉄", "市営地下鉄", "北嶺鉄道", "港町軌道", "中央貨物鉄道", "高速鉄道機構"},
    "ユーザー鉄道",
    {"通勤型", "高速通勤型", "旅客列車", "急行列車", "特急列車", "超特急", "貨物列車", "急行貨物列車", "地下鉄"},
};
const GenRegionNames kGenLatinNames = {
    {"Toou Electric Railway", "Bayside Express Railway", "Municipal Subway", "Hokurei Railway",
     "Minatomachi Tramway", "Central Freight Railway", "High-Speed Rail Agency"},
    "User Railway",
    {"Commuter", "Fast commuter", "Passenger", "Express", "Ltd. express", "Super express", "Freight",
     "Express freight", "Subway"},
};

bool WriteGenRegionProfile(const char* path, const GenRegionNames& names)
{
    // Names are stored in the narrow encoding the catalogue reads (Shift-JIS).
    const auto put = [path](const char* section, const std::string& key, const std::string& utf8) {
        return PlatWriteProfileString(section, key, PlatUtf8ToSjis(utf8), path);
    };
    char key[16];
    bool ok = put("Railroad Company", "SYSTEM", "7") && put("Railroad Company", "USER", "1");
    for (int i = 0; ok && i < 7; ++i) {
        std::snprintf(key, sizeof(key), "#%04d", i);
        ok = put("Railroad Company", key, names.companies[i]);
    }
    ok = ok && put("Railroad Company", "#1000", names.userCompany) && put("Train Type", "DATA", "9");
    for (int i = 0; ok && i < 9; ++i) {
        std::snprintf(key, sizeof(key), "#%04d", i);
        ok = put("Train Type", key, names.classes[i]);
    }
    if (!ok)
        std::fprintf(stderr, "datagen: cannot write %s\n", path);
    return ok;
}

bool GenerateTrainData()
{
    if (!PlatMakeDirectories("Data\\Train")) {
        std::fprintf(stderr, "datagen: cannot make Data\\Train\n");
        return false;
    }
    for (int region = 0; region < 9; ++region)
        if (!WriteGenRegionProfile(kTrainRegionProfiles[region], region == 0 ? kGenJapaneseNames : kGenLatinNames))
            return false;
    return WriteGenTrainFile(kTrainDataFile, 0, kGenTrainDataCount) &&
           WriteGenTrainFile(kTrainTcatFile, kGenTrainDataCount, kGenTrainTcatCount) &&
           WriteGenTrainFile(kTrainDcatFile, kGenTrainHighSpeed, kGenTrainDcatCount);
}

} // namespace

void PutTrainTypeTextRows(std::vector<std::vector<std::u16string>>& rows)
{
    constexpr size_t kDescriptionRows = 7;
    for (const GenTrainTypeRecipe& recipe : kGenTrainTypes) {
        const int t = GetTrainNameTextIndex(recipe.typeId);
        if (t == 0)
            continue;
        const GenTrainEnglishText* english = nullptr;
        for (const GenTrainEnglishText& candidate : kGenTrainEnglishTexts)
            if (candidate.typeId == recipe.typeId)
                english = &candidate;
        if (!english) {
            std::fprintf(stderr, "datagen: train type %d has no English description\n", static_cast<int>(recipe.typeId));
            std::abort();
        }
        const size_t first = static_cast<size_t>(t) - 1;
        if (rows.size() < first + 1 + kDescriptionRows)
            rows.resize(first + 1 + kDescriptionRows);
        for (size_t row = first; row < first + 1 + kDescriptionRows; ++row) {
            if (!rows[row].empty()) {
                std::fprintf(stderr, "datagen: the texts of train type %d meet row %zu\n",
                             static_cast<int>(recipe.typeId), row);
                std::abort();
            }
        }
        rows[first] = {PlatUtf8ToUtf16(recipe.name), PlatUtf8ToUtf16(recipe.latinName)};
        const std::vector<std::u16string> japanese =
            LanguageCellLines(PlatUtf8ToUtf16(recipe.description), kDescriptionRows);
        const std::vector<std::u16string> lines =
            LanguageCellLines(PlatUtf8ToUtf16(english->description), kDescriptionRows);
        for (size_t line = 0; line < kDescriptionRows; ++line)
            rows[first + 1 + line] = {line < japanese.size() ? japanese[line] : std::u16string(),
                                      line < lines.size() ? lines[line] : std::u16string()};
    }
}

DOVRIN_DATAGEN_STEP(240, "train data", GenerateTrainData);
