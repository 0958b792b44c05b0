/*
 * Checks how train data gets from disk into the catalogue and where damage stops it. The tests go
 * up in layers: ReadTrainDataFile turns a file into a block and a count, ParseTrainRecords turns a
 * block into registered types, LoadTrainData takes in three files, and CreateTrainCatalogue does
 * so for the global catalogue. A later file that can't be read and one with a bad record are
 * treated differently, and the third file's ids depend on the header counts before it.
 */
#include "trains/TrainCatalogue.h"

#include "TrainCatalogueFixture.h"
#include "core/GameHooks.h"
#include "support/TempDir.h"
#include "trains/TrainTypeList.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

namespace off = TrainFileOffset;

// Records without a header, so a test can pair them with a header whose count doesn't match. Order
// runs from 0 to count - 1.
std::string TrainRecordsBytes(int count)
{
    std::string out;
    for (int i = 0; i < count; ++i)
        out += TrainFileRecordBytes().Word(off::Order, i).Bytes();
    return out;
}

TEST(TrainDataFileTest, DamagedFilesGiveNoBlock)
{
    TempDir dir(true);
    // Count is what the reader reports even on failure: once the magic is accepted, the header's
    // count is handed over although the block stays empty. 600000 records of 7,012 bytes would be
    // 4,207,200,000 bytes, past the signed 32-bit range, so the size can't be worked out in
    // int32_t.
    const struct {
        const char* Name;
        std::string Bytes;
        bool Ok;
        int32_t Count;
        size_t BlockSize;
    } cases[] = {
        {"no records", TrainFileHeader(0), true, 0, 0},
        {"two records", TrainFileHeader(2) + TrainRecordsBytes(2), true, 2, 2 * kTrainFileRecordSize},
        {"bytes after the records", TrainFileHeader(1) + TrainRecordsBytes(1) + "tail", true, 1, kTrainFileRecordSize},
        {"empty file", "", false, 0, 0},
        {"header cut", TrainFileHeader(1).substr(0, 8), false, 0, 0},
        {"bad magic", TrainFileHeader(1, 0x54445253u) + TrainRecordsBytes(1), false, 0, 0},
        {"last record cut", TrainFileHeader(2) + TrainRecordsBytes(2).substr(0, 2 * kTrainFileRecordSize - 1), false, 2, 0},
        {"count beyond the file", TrainFileHeader(600000) + TrainRecordsBytes(1), false, 600000, 0},
        {"count overflowing 32 bits", TrainFileHeader(0x7FFFFFFF), false, 0x7FFFFFFF, 0},
        {"negative count", TrainFileHeader(-1) + TrainRecordsBytes(1), false, -1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        dir.Write("Data/Train/_TCAT.DAT", c.Bytes);
        // Both outputs start with junk, so a failure that left them untouched would show: the
        // block must be emptied and the count set.
        std::vector<uint8_t> block(3, 1);
        int32_t count = 77;
        EXPECT_EQ(ReadTrainDataFile(kTrainTcatFile, block, count), c.Ok);
        EXPECT_EQ(count, c.Count);
        EXPECT_EQ(block.size(), c.BlockSize);
    }
    std::vector<uint8_t> block;
    int32_t count = 5;
    EXPECT_FALSE(ReadTrainDataFile("Data\\Train\\none.dat", block, count));
    EXPECT_EQ(count, 0);
}

// Each case breaks one count of a record that otherwise has 1 to 4 cars, 2 by default; so a
// minimum of 5 is above the maximum, and a default of 0 is below the minimum.
TEST(TrainCatalogueParseTest, DamagedCountsStopTheParse)
{
    const struct {
        const char* Name;
        size_t Offset;
        int32_t Value;
    } cases[] = {
        {"maximum cars 0", off::MaxCars, 0},
        {"maximum cars 8", off::MaxCars, 8},
        {"maximum cars negative", off::MaxCars, -3},
        {"minimum cars 0", off::MinCars, 0},
        {"minimum above maximum", off::MinCars, 5},
        {"default below minimum", off::DefaultCars, 0},
        {"default above maximum", off::DefaultCars, 5},
        {"car model count 33", off::CarModelCount, 33},
        {"car model count negative", off::CarModelCount, -1},
        {"car model count huge", off::CarModelCount, 0x40000000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TrainCatalogueScope catalogue;
        // The damaged record sits between two good ones: id 10 is registered before it, and the
        // absence of id 12 shows that the parse ends there instead of skipping it.
        const auto block = TrainRecordBlock({TrainFileRecordBytes(), TrainFileRecordBytes().Word(c.Offset, c.Value),
                                             TrainFileRecordBytes()});
        EXPECT_EQ(catalogue->ParseTrainRecords(block.data(), 10, 3), 0);
        EXPECT_NE(FindTrainType(10), nullptr); // registered before the damage
        EXPECT_EQ(FindTrainType(11), nullptr);
        EXPECT_EQ(FindTrainType(12), nullptr);
        EXPECT_NE(catalogue->LastError().find("record 1"), std::string::npos) << catalogue->LastError();
    }
}

TEST(TrainCatalogueParseTest, EdgesOfTheBlockAndTheIds)
{
    TrainCatalogueScope catalogue;
    // A null block fails even for zero records, while a real block with zero records succeeds and
    // registers nothing.
    EXPECT_EQ(catalogue->ParseTrainRecords(nullptr, 0, 0), 0);
    const auto one = TrainRecordBlock({TrainFileRecordBytes()});
    EXPECT_EQ(catalogue->ParseTrainRecords(one.data(), 0, 0), 1);
    EXPECT_TRUE(catalogue->Records().empty());

    // Ids past the 32-bit range are refused, ids taken too.
    const auto two = TrainRecordBlock({TrainFileRecordBytes(), TrainFileRecordBytes()});
    // The first record takes the highest id, 2147483647, and stays registered; the second would
    // need the next number, so the parse returns 0.
    EXPECT_EQ(catalogue->ParseTrainRecords(two.data(), std::numeric_limits<int32_t>::max(), 2), 0);
    EXPECT_NE(FindTrainType(std::numeric_limits<int32_t>::max()), nullptr);
    EXPECT_EQ(catalogue->ParseTrainRecords(one.data(), std::numeric_limits<int32_t>::max(), 1), 0);
    EXPECT_EQ(catalogue->Records().size(), 1u);

    // All 32 car models of a file record are carried; the rest stay zero.
    TrainFileRecordBytes full;
    full.Word(off::CarModelCount, 32);
    // Car models lie 150 bytes apart, and the first byte of each is its turned counterpart. Model
    // i stores i + 1, so model 30 points at the last model and model 31 at 32, one past it.
    for (int i = 0; i < 32; ++i)
        full.Byte(off::CarModels + 150 * i, static_cast<uint8_t>(i + 1));
    const auto block = TrainRecordBlock({full});
    ASSERT_EQ(catalogue->ParseTrainRecords(block.data(), 0, 1), 1);
    const TrainTypeRecord* r = FindTrainType(0);
    EXPECT_EQ(r->carModels[31].turnedCounterpart, 32);
    EXPECT_EQ(r->carModels[32].turnedCounterpart, 0);
    // A stored model index at or past the count names no model.
    EXPECT_EQ(GetTurnedCarModel(*r, 31), nullptr);
    EXPECT_EQ(GetTurnedCarModel(*r, 30), &r->carModels[31]);
    EXPECT_EQ(GetFormationCarModel(*r, 8, 0), nullptr);
    EXPECT_EQ(GetFormationCarModel(*r, 2, 2), nullptr);
}

class TrainDataLoadTest : public ::testing::Test {
protected:
    // Declared before the catalogue, so the catalogue is released first and the folder it loaded
    // from goes afterwards.
    TempDir m_Dir{true};
    TrainCatalogueScope m_Catalogue;
};

// The first file's ids start at 0 and the second file's follow on. The third file starts at first
// + second, but not below 168: 3 + 2 gives 168, 150 + 50 gives 200.
TEST_F(TrainDataLoadTest, IdsFollowTheThreeFiles)
{
    const struct {
        const char* Name;
        int First, Second, Third;
        int32_t ThirdBase;
    } cases[] = {
        {"few types", 3, 2, 2, 168},
        {"two hundred types", 150, 50, 1, 200},
        {"no second file", 4, -1, 1, 168},
        {"empty files", 0, 0, 0, 168},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Frees the ids of the previous case, which would otherwise be refused as taken.
        m_Catalogue->Release();
        m_Dir.Write("Data/Train/_traindata.dat", TrainFileHeader(c.First) + TrainRecordsBytes(c.First));
        std::filesystem::remove(m_Dir.File("Data/Train/_TCAT.DAT"));
        if (c.Second >= 0)
            m_Dir.Write("Data/Train/_TCAT.DAT", TrainFileHeader(c.Second) + TrainRecordsBytes(c.Second));
        m_Dir.Write("Data/Train/_DCAT.DAT", TrainFileHeader(c.Third) + TrainRecordsBytes(c.Third));
        ASSERT_EQ(m_Catalogue->LoadTrainData(), 1) << m_Catalogue->LastError();
        const int second = std::max(c.Second, 0);
        ASSERT_EQ(m_Catalogue->Records().size(), static_cast<size_t>(c.First + second + c.Third));
        for (int i = 0; i < c.First; ++i)
            EXPECT_EQ(m_Catalogue->Records()[i]->typeId, i);
        for (int i = 0; i < second; ++i)
            EXPECT_EQ(m_Catalogue->Records()[c.First + i]->typeId, c.First + i);
        for (int i = 0; i < c.Third; ++i)
            EXPECT_NE(FindTrainType(c.ThirdBase + i), nullptr);
        EXPECT_NE(m_Catalogue->IconArchive(), nullptr); // asked for, though the file is missing
    }
}

TEST_F(TrainDataLoadTest, DamagedSecondFileStillCountsForTheThirdFilesIds)
{
    // A cut "_TCAT.DAT" registers nothing, but its header's count moves the
    // third file's ids.
    m_Dir.Write("Data/Train/_traindata.dat", TrainFileHeader(150) + TrainRecordsBytes(150));
    m_Dir.Write("Data/Train/_TCAT.DAT", TrainFileHeader(60) + TrainRecordsBytes(1));
    m_Dir.Write("Data/Train/_DCAT.DAT", TrainFileHeader(1) + TrainRecordsBytes(1));
    // An unreadable second file doesn't fail the load, unlike a readable one with a bad record.
    // The third file's base is 150 + 60 = 210, and 150 + 1 records are kept.
    ASSERT_EQ(m_Catalogue->LoadTrainData(), 1);
    EXPECT_EQ(FindTrainType(150), nullptr);
    EXPECT_NE(FindTrainType(210), nullptr);
    EXPECT_EQ(m_Catalogue->Records().size(), 151u);
}

TEST_F(TrainDataLoadTest, FirstFileFailuresTable)
{
    const struct {
        const char* Name;
        std::string Bytes;
        bool Write;
        size_t Kept;
    } cases[] = {
        {"missing", "", false, 0},
        {"bad magic", TrainFileHeader(2, 0) + TrainRecordsBytes(2), true, 0},
        {"truncated", TrainFileHeader(3) + TrainRecordsBytes(2), true, 0},
        {"damaged second record",
         TrainFileHeader(3) + TrainRecordsBytes(1) + TrainFileRecordBytes().Word(off::MaxCars, 9).Bytes() + TrainRecordsBytes(1), true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        m_Catalogue->Release();
        std::filesystem::remove(m_Dir.File("Data/Train/_traindata.dat"));
        if (c.Write)
            m_Dir.Write("Data/Train/_traindata.dat", c.Bytes);
        // A good second file, so that a record beyond Kept would show that the load went on after
        // the failure.
        m_Dir.Write("Data/Train/_TCAT.DAT", TrainFileHeader(1) + TrainRecordsBytes(1));
        EXPECT_EQ(m_Catalogue->LoadTrainData(), 0);
        EXPECT_NE(m_Catalogue->LastError().find("_traindata.dat"), std::string::npos) << m_Catalogue->LastError();
        EXPECT_EQ(m_Catalogue->Records().size(), c.Kept); // the later files are not read
        EXPECT_EQ(m_Catalogue->IconArchive(), nullptr);
        EXPECT_EQ(m_Catalogue->GetTrainIcon(0, 0), nullptr);
    }
}

TEST_F(TrainDataLoadTest, DamagedLaterFilesFailTheLoad)
{
    m_Dir.Write("Data/Train/_traindata.dat", TrainFileHeader(2) + TrainRecordsBytes(2));
    // 40 car models is above the limit of 32. The file itself can be read, so it is the parse that
    // fails the load; the third file's good record isn't added, which leaves 2.
    m_Dir.Write("Data/Train/_TCAT.DAT", TrainFileHeader(1) + TrainFileRecordBytes().Word(off::CarModelCount, 40).Bytes());
    m_Dir.Write("Data/Train/_DCAT.DAT", TrainFileHeader(1) + TrainRecordsBytes(1));
    EXPECT_EQ(m_Catalogue->LoadTrainData(), 0);
    EXPECT_NE(m_Catalogue->LastError().find("_TCAT.DAT"), std::string::npos);
    EXPECT_EQ(m_Catalogue->Records().size(), 2u);

    m_Catalogue->Release();
    m_Dir.Write("Data/Train/_TCAT.DAT", TrainFileHeader(0));
    m_Dir.Write("Data/Train/_DCAT.DAT", TrainFileHeader(1) + TrainFileRecordBytes().Word(off::MinCars, 7).Bytes());
    EXPECT_EQ(m_Catalogue->LoadTrainData(), 0);
    EXPECT_NE(m_Catalogue->LastError().find("_DCAT.DAT"), std::string::npos);
}

TEST(TrainCatalogueCreateTest, TheWorldLoadsStepMakesTheCatalogue)
{
    TempDir dir(true);
    // The return value reports the load, not the object: it is 0 here and the global catalogue
    // exists all the same.
    EXPECT_EQ(CreateTrainCatalogue(), 0); // no files: an empty catalogue
    ASSERT_NE(g_pTrainDataManager, nullptr);
    EXPECT_TRUE(g_pTrainDataManager->Records().empty());

    dir.Write("Data/Train/_traindata.dat", TrainFileHeader(2) + TrainRecordsBytes(2));
    EXPECT_EQ(CreateTrainCatalogue(), 1);
    EXPECT_NE(g_pTrainDataManager, nullptr);
    EXPECT_NE(FindTrainType(1), nullptr);
    ReleaseTrainCatalogue();
    EXPECT_EQ(g_pTrainDataManager, nullptr);
}

} // namespace
