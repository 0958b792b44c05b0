/*
 * Swaps the globals that the train camera works on for objects the fixture owns, and swaps them
 * back after each test. SetUp saves all the old values first, then builds the train catalogue and
 * the table, and last aims a camera and records its view in g_SequenceCamera. Tests lay trains
 * with PlaceTrain, open windows through their flags and compare the camera with LeadPose. A test
 * that moves Camera or Control has to call TakeSnapshot again before the next camera step, or the
 * step sees the old view.
 */
#pragma once
// A world for the train camera and the tracking window's commands: a train
// table with one-car trains laid at a chosen heading, a catalogue of three
// types with known speed steps, a real scene camera with its controller,
// and the window table. Everything the tests touch is put back afterwards.
#include "trains/TrainSectionFixture.h"

#include "core/GameClockState.h"
#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "core/WorldPointers.h"
#include "math/Camera.h"
#include "math/CameraControl.h"
#include "math/MapView.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPoses.h"
#include "ui/GameWindows.h"
#include "ui/TrainCamera.h"
#include "ui/windows/benchmark/SequenceState.h"

#include "support/KeptWindowTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>

namespace TrainCameraTesting {

// Types 0, 1 and 2: speed steps 175, 140 and 88.
constexpr int32_t kStep175Type = 0;
// The type numbers are positions in the catalogue that SetUp parses: the records are made with
// 200, 150 and 100 in that order, so the one made with 150 is type 1. Reordering them there
// changes what these constants mean.
constexpr int32_t kStep140Type = 1;
constexpr int32_t kStep88Type = 2;

class TrainCameraWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Hooks = g_GameHooks;
        std::memcpy(m_Windows, g_GameWindows, sizeof m_Windows);
        KeepWindowTable(m_WindowTable);
        std::memcpy(m_Options, g_OptionTable, sizeof m_Options);
        m_Table = g_pTrainOperation;
        m_Catalogue = g_pTrainDataManager;
        m_Models = g_pTrainModelManager;
        m_MapData = g_pMapData;
        m_Control = g_pCameraControl;
        m_Selected = g_SelectedTrain;
        std::memcpy(m_Marks, g_TrainMarks, sizeof m_Marks);
        m_Mode = g_TrainCameraMode;
        m_CabTrain = g_CabViewTrain;
        m_State = std::make_unique<TrainCameraState>(g_TrainCamera);
        m_Sequence = g_SequenceCamera;
        m_SpeedSetting = g_TimeSpeed.SpeedSetting;

        Catalogue = std::make_unique<CTrainDataManager>();
        std::vector<uint8_t> records = TrainSectionTesting::MakeTypeFileRecord(1, 200);
        for (int top : {150, 100}) {
            const std::vector<uint8_t> more = TrainSectionTesting::MakeTypeFileRecord(1, top);
            records.insert(records.end(), more.begin(), more.end());
        }
        // The three records lie end to end in one buffer. A failure here leaves SetUp at once, but
        // TearDown still runs; that works because every value it restores was saved above this
        // point.
        ASSERT_EQ(Catalogue->ParseTrainRecords(records.data(), 0, 3), 1);
        g_pTrainDataManager = Catalogue.get();
        Table = std::make_unique<CTrainOperation>();
        g_pTrainOperation = Table.get();
        g_pTrainModelManager = nullptr;
        g_pMapData = nullptr;

        CopyWindowDefaults();
        g_TrainCameraMode = kTrainCameraOff;
        g_CabViewTrain = -1;
        g_TrainCamera = TrainCameraState{};
        g_SelectedTrain = 0;
        // With this setting the smoothing depth is 1 at speed step 175 and 3 at speed step 0.
        // Tests that need a long average set 0 instead.
        g_TimeSpeed.SpeedSetting = 10;

        Camera.SetProjection(16.0f / 9.0f, 3.0f, 900.0f);
        // Distance 300, yaw 0.3, pitch 0.6 and the target height 60 set below are the player's
        // view that many tests expect to find again, so changing them here breaks those checks.
        Camera.Distance = 300.0f;
        Camera.Yaw = 0.3f;
        Camera.Pitch = 0.6f;
        g_pCameraControl = &Control;
        SetSceneCamera(&Camera);
        Control.TargetHeight = 60.0f;
        Control.LookAt(Camera, 2000.0f, 2400.0f);
        TakeSnapshot();
    }
    void TearDown() override
    {
        // Camera is a member of the fixture, so the scene must let go of it before the fixture is
        // destroyed.
        SetSceneCamera(nullptr);
        g_pCameraControl = m_Control;
        g_GameHooks = m_Hooks;
        std::memcpy(g_GameWindows, m_Windows, sizeof m_Windows);
        std::memcpy(g_OptionTable, m_Options, sizeof m_Options);
        g_pTrainOperation = m_Table;
        g_pTrainDataManager = m_Catalogue;
        g_pTrainModelManager = m_Models;
        g_pMapData = m_MapData;
        g_SelectedTrain = m_Selected;
        std::memcpy(g_TrainMarks, m_Marks, sizeof m_Marks);
        g_TrainCameraMode = m_Mode;
        g_CabViewTrain = m_CabTrain;
        g_TrainCamera = *m_State;
        g_SequenceCamera = m_Sequence;
        g_TimeSpeed.SpeedSetting = m_SpeedSetting;
    }

    // The interface driver's camera snapshot of the frame.
    void TakeSnapshot()
    {
        // The fields are filled by position: target x, y and height first, then distance, yaw and
        // pitch.
        g_SequenceCamera = CameraPose{Control.TargetX, Control.TargetY, Control.TargetHeight,
                                      Camera.Distance, Camera.Yaw,      Camera.Pitch};
    }

    // A placed one-car train of `type` whose car stands at map point (x, y)
    // on track level height `z` (track units) and heads so that its camera
    // yaw is `yaw` (0 .. 2 pi).
    void PlaceTrain(int train, int32_t type, float yaw, float x = 3200.0f, float y = 3600.0f, float z = 160.0f)
    {
        Table->slotType[train] = static_cast<uint8_t>(type);
        Table->typeId[train] = static_cast<uint16_t>(type);
        Table->formation[train] = 1;
        Table->placed[train] = 1;
        Table->state[train] = 1;
        TrainCar& car = Table->Car(train, 0);
        car.travelDir = 1;
        // The pose's yaw is atan2(B.x - A.x, A.y - B.y) + pi.
        const double phi = static_cast<double>(yaw) - std::numbers::pi;
        // The ends lie 16 units either side of (x, y), so the car is 32 long. For yaw pi, phi is
        // 0, dx is 0 and dy is -16: A stands at y + 16, B at y - 16, atan2(0, 32) is 0, and adding
        // pi gives the yaw back.
        const float dx = static_cast<float>(16.0 * std::sin(phi));
        const float dy = static_cast<float>(-16.0 * std::cos(phi));
        const float a[3] = {x - dx, y - dy, z};
        const float b[3] = {x + dx, y + dy, z};
        std::memcpy(car.endA, a, sizeof a);
        std::memcpy(car.endB, b, sizeof b);
        car.x = x;
        car.y = y;
        car.z = z;
    }

    static TrainCameraPose LeadPose(int train)
    {
        TrainCameraPose pose;
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failure is recorded
        // and the pose is returned anyway.
        EXPECT_TRUE(GetCarCameraPose(train, GetTrainLeadCarIndex(train), &pose));
        return pose;
    }

    static void OpenWindow(int id) { g_GameWindows[id].open = 1; }
    static void CloseWindow(int id) { g_GameWindows[id].open = 0; }

    std::unique_ptr<CTrainDataManager> Catalogue;
    std::unique_ptr<CTrainOperation> Table;
    CCamera Camera;
    CCameraControl Control;

private:
    GameHooks m_Hooks;
    GameWindowRecord m_Windows[kGameWindowCount];
    KeptGlobals m_WindowTable;
    GameOptionEntry m_Options[kGameOptionCount];
    CTrainOperation* m_Table = nullptr;
    CTrainDataManager* m_Catalogue = nullptr;
    CTrainModelManager* m_Models = nullptr;
    CMapData* m_MapData = nullptr;
    CCameraControl* m_Control = nullptr;
    int32_t m_Selected = 0;
    // The size of this array decides how many bytes are copied out of and back into g_TrainMarks,
    // one for each of the 60 trains.
    uint8_t m_Marks[60] = {};
    int32_t m_Mode = 0;
    int32_t m_CabTrain = -1;
    std::unique_ptr<TrainCameraState> m_State;
    CameraPose m_Sequence;
    int32_t m_SpeedSetting = 10;
};

} // namespace TrainCameraTesting
