// The train camera in the save: the mode, the views and the selected train
// in section 3, the per-train records and the smoothing in section 1; values
// that cannot be used refuse the section and change nothing.
#include "ui/TrainCameraFixture.h"

#include "app/GameSections.h"
#include "core/GameWindowIds.h"

#include <cstring>
#include <limits>
#include <vector>

namespace {

using namespace TrainCameraTesting;

// Byte offsets into the section 3 buffer, up to the cab eye. The 36 bytes from 3732 to 3768 are
// just enough for nine floats: distance, yaw and pitch of the follow, saved and cab views.
constexpr uint32_t kTcamSaveModeOffset = 3708;
constexpr uint32_t kTcamSavePreviousModeOffset = 3712;
constexpr uint32_t kTcamSaveSelectedOffset = 3716;
constexpr uint32_t kTcamSaveViewPointOffset = 3720;
constexpr uint32_t kTcamSaveFollowOffset = 3732;
constexpr uint32_t kTcamSaveCabEyeOffset = 3768;
// This offset and the next count from the start of section 1, not section 3. One train's record is
// 32 floats or 128 bytes, so the yaw array of 60 trains takes 7680 bytes.
constexpr uint32_t kTcamSaveHistoryYawOffset = 114192;
constexpr uint32_t kTcamSaveSmoothingOffset = 68656;

class TrainCameraSaveTest : public TrainCameraWorld {
protected:
    static void SetViews()
    {
        // Every view value differs from the others, so two fields exchanged by the save or the
        // load would show. The yaws 7.5 and 7.52 lie above 2 pi on purpose: they must come back as
        // they are, not wrapped.
        g_TrainCameraMode = kTrainCameraCab;
        g_SelectedTrain = 17;
        TrainCameraState& s = g_TrainCamera;
        s.previousMode = kTrainCameraFollow;
        const float view[3] = {2100.5f, 2200.25f, 95.0f};
        std::memcpy(s.viewPoint, view, sizeof view);
        s.followDistance = 240.0f;
        s.followYaw = 7.5f;
        s.followPitch = 0.8f;
        s.savedDistance = 310.0f;
        s.savedYaw = 1.25f;
        s.savedPitch = 0.55f;
        s.cabDistance = 1.0f;
        s.cabYaw = 7.52f;
        s.cabPitch = 0.17f;
        const float eye[3] = {2098.0f, 2203.5f, 102.3f};
        std::memcpy(s.cabEye, eye, sizeof eye);
    }
    static std::vector<uint8_t> SaveUiState()
    {
        // The vector starts as zeros, so a byte the save does not write is the same in every image
        // and two images can be compared whole.
        std::vector<uint8_t> bytes(kUiStateSectionSize);
        EXPECT_TRUE(SaveUiStateSection(bytes.data()));
        return bytes;
    }
    template <typename T>
    static void Put(std::vector<uint8_t>& bytes, uint32_t offset, T value)
    {
        // The type of the value decides how many bytes are overwritten, so callers pass exactly an
        // int32_t or a float for these four-byte fields.
        std::memcpy(bytes.data() + offset, &value, sizeof value);
    }
};

TEST_F(TrainCameraSaveTest, ModeViewsAndSelectedTrainRoundTripThroughSectionThree)
{
    SetViews();
    const TrainCameraState written = g_TrainCamera;
    const std::vector<uint8_t> bytes = SaveUiState();
    int32_t word = 0;
    // Reading the raw word fixes the place of the field in the file. The round trip alone would
    // still pass if save and load both moved it.
    std::memcpy(&word, bytes.data() + kTcamSaveModeOffset, sizeof word);
    EXPECT_EQ(word, kTrainCameraCab);
    std::memcpy(&word, bytes.data() + kTcamSaveSelectedOffset, sizeof word);
    EXPECT_EQ(word, 17);

    g_TrainCamera = TrainCameraState{};
    g_TrainCameraMode = kTrainCameraOff;
    g_SelectedTrain = 0;
    ASSERT_TRUE(LoadUiStateSection(bytes.data(), bytes.size()));

    const TrainCameraState& s = g_TrainCamera;
    EXPECT_EQ(g_TrainCameraMode, kTrainCameraCab);
    EXPECT_EQ(s.previousMode, kTrainCameraFollow);
    EXPECT_EQ(g_SelectedTrain, 17);
    EXPECT_EQ(std::memcmp(s.viewPoint, written.viewPoint, sizeof s.viewPoint), 0);
    EXPECT_EQ(s.followDistance, 240.0f);
    EXPECT_EQ(s.followYaw, 7.5f);
    EXPECT_EQ(s.followPitch, 0.8f);
    EXPECT_EQ(s.savedDistance, 310.0f);
    EXPECT_EQ(s.savedYaw, 1.25f);
    EXPECT_EQ(s.savedPitch, 0.55f);
    EXPECT_EQ(s.cabDistance, 1.0f);
    EXPECT_EQ(s.cabYaw, 7.52f);
    EXPECT_EQ(s.cabPitch, 0.17f);
    EXPECT_EQ(std::memcmp(s.cabEye, written.cabEye, sizeof s.cabEye), 0);
    // Saving again must give the same bytes, which also covers the parts of the section that are
    // not compared one by one.
    EXPECT_TRUE(SaveUiState() == bytes);
}

TEST_F(TrainCameraSaveTest, SectionThreeWithUnusableCameraValuesIsRefused)
{
    SetViews();
    const std::vector<uint8_t> good = SaveUiState();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Only one of word and value is written, chosen by isFloat. Train 60 is one past the last
    // valid index, 59. The cab eye at 3.0e7 is finite, so a check for finite numbers alone would
    // let it through.
    struct Damage {
        const char* what;
        uint32_t offset;
        int32_t word;
        float value;
        bool isFloat;
    } const damage[] = {
        {"mode 3", kTcamSaveModeOffset, 3, 0.0f, false},
        {"mode -1", kTcamSaveModeOffset, -1, 0.0f, false},
        {"previous mode 7", kTcamSavePreviousModeOffset, 7, 0.0f, false},
        {"selected train 60", kTcamSaveSelectedOffset, 60, 0.0f, false},
        {"selected train -1", kTcamSaveSelectedOffset, -1, 0.0f, false},
        {"view point not a number", kTcamSaveViewPointOffset + 4, 0, nan, true},
        {"follow distance infinite", kTcamSaveFollowOffset, 0, inf, true},
        {"cab eye far off the map", kTcamSaveCabEyeOffset, 0, 3.0e7f, true},
    };
    for (const Damage& d : damage) {
        SCOPED_TRACE(d.what);
        std::vector<uint8_t> bad = good;
        if (d.isFloat)
            Put(bad, d.offset, d.value);
        else
            Put(bad, d.offset, d.word);
        // These live values differ from the saved ones (cab mode, train 17, distance 240), so a
        // load that stored anything before refusing would be noticed. They are set anew for each
        // damage.
        g_TrainCameraMode = kTrainCameraFollow;
        g_SelectedTrain = 4;
        g_TrainCamera.followDistance = 123.0f;
        g_GameWindows[kTrainTrackingWindow].open = 1;
        EXPECT_FALSE(LoadUiStateSection(bad.data(), bad.size()));
        EXPECT_EQ(g_TrainCameraMode, kTrainCameraFollow);
        EXPECT_EQ(g_SelectedTrain, 4);
        EXPECT_EQ(g_TrainCamera.followDistance, 123.0f);
        EXPECT_EQ(g_GameWindows[kTrainTrackingWindow].open, 1);
    }
}

TEST_F(TrainCameraSaveTest, RecordsAndSmoothingRoundTripThroughSectionOne)
{
    TrainCameraState& s = g_TrainCamera;
    for (int a = 0; a < 4; ++a) {
        for (int t = 0; t < kTrainCameraTrains; ++t)
            for (int i = 0; i < kTrainCameraSamples; ++i)
                s.trainHistory[a][t][i] = static_cast<float>(a * 10000 + t * 100 + i) + 0.5f;
        for (int i = 0; i < kTrainCameraSamples; ++i)
            s.smoothing[a][i] = i % 3 == 0 ? kTrainCameraEmptySample : static_cast<float>(a * 1000 + i);
    }
    const std::unique_ptr<TrainCameraState> written = std::make_unique<TrainCameraState>(s);
    std::vector<uint8_t> bytes(kGameHeaderSectionSize);
    ASSERT_TRUE(SaveGameHeaderSection(bytes.data()));
    float first = 0.0f;
    std::memcpy(&first, bytes.data() + kTcamSaveHistoryYawOffset + sizeof(float), sizeof first);
    EXPECT_EQ(first, 30001.5f); // yaw record of train 0, entry 1

    // s refers to g_TrainCamera itself, so this clears the live state, and the comparisons below
    // can only pass with loaded values.
    s = TrainCameraState{};
    ASSERT_TRUE(LoadGameHeaderSection(bytes.data(), bytes.size()));
    EXPECT_EQ(std::memcmp(s.trainHistory, written->trainHistory, sizeof s.trainHistory), 0);
    EXPECT_EQ(std::memcmp(s.smoothing, written->smoothing, sizeof s.smoothing), 0);

    // A sample that is no number refuses the section; nothing is taken.
    for (uint32_t offset : {kTcamSaveSmoothingOffset + 8, kTcamSaveHistoryYawOffset + 7676}) {
        SCOPED_TRACE(offset);
        std::vector<uint8_t> bad = bytes;
        // The second offset is the last yaw sample of all: 59 * 128 + 31 * 4 = 7676. A load that
        // copied samples while checking them would have overwritten the earlier ones by the time
        // it got there.
        Put(bad, offset, std::numeric_limits<float>::quiet_NaN());
        // The image holds 30000.5 in this place, so -5 survives only if the refused load left the
        // record alone.
        s.trainHistory[3][0][0] = -5.0f;
        EXPECT_FALSE(LoadGameHeaderSection(bad.data(), bad.size()));
        EXPECT_EQ(s.trainHistory[3][0][0], -5.0f);
    }
}

} // namespace
