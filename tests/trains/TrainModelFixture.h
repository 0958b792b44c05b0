#pragma once
// A train model manager over a source that hands out empty models and
// texture tables and logs what it is asked, and a catalogue with a few
// types whose car model entries name files of their folders.
#include "Common/CTextureTable.h"
#include "render/XModel.h"
#include "trains/TrainCatalogue.h"
#include "trains/TrainModels.h"

#include "TrainCatalogueFixture.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

struct FakeTrainModelLog {
    std::vector<std::string> modelLoads;   // "<directory>\<name>", tried in order
    std::vector<std::string> textureLoads; // folders
    std::vector<std::string> releasedSets; // folders of the texture sets released
    int deletedModels = 0;
    int liveModels = 0;
    int liveSets = 0;
    bool open = false;
};

class FakeTrainModelSource : public ITrainModelSource {
public:
    explicit FakeTrainModelSource(FakeTrainModelLog& log) : m_Log(log) {}

    bool opens = true;
    // "<directory>\<name>" paths that do not load; folders without textures.
    std::set<std::string> missingModels;
    std::set<std::string> missingTextures;

    bool Open() override { return m_Log.open = opens; }
    void Close() override { m_Log.open = false; }
    CTextureTable* LoadTextureSet(const std::string& folder) override
    {
        m_Log.textureLoads.push_back(folder);
        if (missingTextures.count(folder))
            return nullptr;
        auto* table = new CTextureTable();
        table->m_PackageName = folder;
        ++m_Log.liveSets;
        return table;
    }
    void ReleaseTextureSet(CTextureTable* table) override
    {
        m_Log.releasedSets.push_back(table->m_PackageName);
        --m_Log.liveSets;
        delete table;
    }
    CXModel* LoadModel(const std::string& directory, const std::string& name, CTextureTable*) override
    {
        const std::string path = directory + "\\" + name;
        m_Log.modelLoads.push_back(path);
        if (missingModels.count(path))
            return nullptr;
        ++m_Log.liveModels;
        return new CXModel();
    }
    void DeleteModel(CXModel* model) override
    {
        ++m_Log.deletedModels;
        --m_Log.liveModels;
        delete model;
    }

private:
    FakeTrainModelLog& m_Log;
};

// A catalogue record's car model entry in the file layout.
inline void SetCarModelEntry(TrainFileRecordBytes& record, int entry, uint8_t counterpart, std::u16string_view body,
                             std::u16string_view second)
{
    const size_t base = TrainFileOffset::CarModels + 150 * static_cast<size_t>(entry);
    record.Byte(base, counterpart);
    record.Text(base + offsetof(CarModelEntry, bodyModel), body);
    record.Text(base + offsetof(CarModelEntry, secondModel), second);
}

// Formation n (1..7): the entry and turned flag of each car position.
inline void SetFormation(TrainFileRecordBytes& record, int n, std::vector<uint8_t> entries, std::vector<uint8_t> turned)
{
    const size_t base = TrainFileOffset::Formations + 14 * static_cast<size_t>(n - 1);
    for (size_t k = 0; k < entries.size(); ++k)
        record.Byte(base + k, entries[k]);
    for (size_t k = 0; k < turned.size(); ++k)
        record.Byte(base + 7 + k, turned[k]);
}

// Types 0..3 (file base 0): 0 and 1 in folder "fa" and "fb", each with a
// cab "cab" (night model "cabn") that is its own turned counterpart and a
// middle car "mid"; 2 shares folder "fa" with type 0; 3 has its cab turned
// into entry 1 and back. Formations up to 4 cars: cab, middles, the cab
// turned at the end.
class TrainModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<TrainFileRecordBytes> records(4);
        const char16_t* folders[4] = {u"fa", u"fb", u"fa", u"fd"};
        for (int t = 0; t < 4; ++t) {
            TrainFileRecordBytes& r = records[static_cast<size_t>(t)];
            r.Text(TrainFileOffset::ModelFolder, std::u16string(folders[t]) + u'\0');
            r.Word(TrainFileOffset::CarModelCount, 2);
            SetCarModelEntry(r, 0, t == 3 ? 1 : 0, u"cab", u"cabn");
            SetCarModelEntry(r, 1, t == 3 ? 0 : 1, u"mid", u"");
            for (int n = 1; n <= 4; ++n) {
                std::vector<uint8_t> entries(static_cast<size_t>(n), 1), turned(static_cast<size_t>(n), 0);
                entries[0] = 0;
                if (n > 1) {
                    entries[static_cast<size_t>(n - 1)] = 0;
                    turned[static_cast<size_t>(n - 1)] = 1;
                }
                SetFormation(r, n, entries, turned);
            }
        }
        const std::vector<uint8_t> block = TrainRecordBlock(records);
        ASSERT_EQ(m_Catalogue->ParseTrainRecords(block.data(), 0, 4), 1) << m_Catalogue->LastError();
        auto source = std::make_unique<FakeTrainModelSource>(Log);
        Source = source.get();
        Models = std::make_unique<CTrainModelManager>(std::move(source));
    }

    FakeTrainModelLog Log;
    FakeTrainModelSource* Source = nullptr;
    std::unique_ptr<CTrainModelManager> Models;

private:
    TrainCatalogueScope m_Catalogue;
};
