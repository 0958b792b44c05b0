#pragma once
// The rail-laying tool's world for the tests: the tool cursor's world (a
// flat level-2 terrain, an empty structure grid, the camera controller whose
// cursor cell the tool follows), the next-piece lookup built so that laid
// track can be followed, an empty train table and point schedule pool, and the messages the tool
// posts recorded. The rail tool starts reset with no start candidates; the
// globals it writes come back afterwards.
#include "ToolCursorFixture.h"
#include "trains/PointSchedule.h"
#include "trains/TrainOperation.h"
#include "construction/RailChainPlan.h"
#include "construction/RailCommit.h"
#include "world/RailStartCandidates.h"
#include "construction/RailTool.h"
#include "construction/RailToolReset.h"
#include "construction/TrackPlacementChecks.h"
#include "world/TrackShapes.h"

#include <memory>
#include <utility>
#include <vector>

using RailStepCells = std::vector<std::pair<int, int>>;

struct RailStepMessage {
    int Group;
    int Id;
    int DisplayMs;
    bool operator==(const RailStepMessage&) const = default;
};

class RailStepTest : public ToolCursorTest {
protected:
    void SetUp() override
    {
        ToolCursorTest::SetUp();
        m_PreviousTable = g_pNextTrackPieceTable;
        m_PreviousTrains = g_pTrainOperation;
        NextPieces = std::make_unique<NextTrackPieceTable>();
        g_pNextTrackPieceTable = NextPieces.get();
        ASSERT_TRUE(BuildTrackPiecePaths());
        Trains = std::make_unique<CTrainOperation>();
        g_pTrainOperation = Trains.get();
        m_PreviousPool = g_pDiagramRecords;
        Pool = std::make_unique<DiagramRecord[]>(kDiagramPoolSize);
        g_pDiagramRecords = Pool.get();
        ClearAllDiagrams();

        Messages().clear();
        g_GameHooks.PostGameMessage = [](int group, int id, int ms) { Messages().push_back({group, id, ms}); };
        ClearRailStartCandidates(g_RailCandidates);
        g_RailCandidateCount = 0;
        g_RailPressedAtStart = 0;
        g_BuildLevelSetting = 2;
        ResetRailTool(World.Grid.get());
    }
    void TearDown() override
    {
        ClearRailStartCandidates(g_RailCandidates);
        g_RailCandidateCount = 0;
        g_RailPressedAtStart = 0;
        g_pDiagramRecords = m_PreviousPool;
        g_pTrainOperation = m_PreviousTrains;
        g_pNextTrackPieceTable = m_PreviousTable;
        ToolCursorTest::TearDown();
    }

    static std::vector<RailStepMessage>& Messages()
    {
        static std::vector<RailStepMessage> messages;
        return messages;
    }

    // A frame with an apply press at cell (x, y) / with the cursor moved
    // there and no press.
    int Press(int x, int y)
    {
        PointAt(x, y);
        return RailToolStep(1);
    }
    int Drag(int x, int y)
    {
        PointAt(x, y);
        return RailToolStep(0);
    }

    const RailSegmentEntry& Entry(int i) { return Rail().Chain[i]; }
    std::vector<int> PlannedPieces()
    {
        std::vector<int> ids;
        for (int i = 0; i < Rail().EntryCount; ++i)
            ids.push_back(Rail().Chain[i].PieceId);
        return ids;
    }
    StructCell& Cell(int level, int x, int y) { return World.Grid->Cell(level, x, y); }

    // Water under cell (x, y), the ground staying at level 2.
    void Water(int x, int y)
    {
        TerrainCell& c = Map.Grid.Cell(x, y);
        c.Flags = static_cast<uint8_t>((c.Flags & ~kCellClassMask) | kCellWater);
    }
    // Cell (x, y) a ramp from level 2 at its -x edge to level 3 at its +x
    // edge, with the ground at level 3 and above beyond it along +x, for
    // the cells y0..y1.
    void HillAlongX(int x, int y0, int y1)
    {
        for (int vy = y0; vy <= y1 + 1; ++vy) {
            Map.Grid.Height(x + 1, vy) = 12;
            for (int vx = x + 2; vx <= x + 8; ++vx)
                Map.Grid.Height(vx, vy) = 16;
        }
        CMapData::RecalcAllCells(Map.Grid);
    }

    // A train standing with one car in cell (x, y, level).
    void TrainAt(int x, int y, int level)
    {
        Trains->slotType[0] = 7;
        Trains->typeId[0] = 7;
        Trains->placed[0] = 1;
        Trains->formation[0] = 0x31;
        TrainCar& car = Trains->Car(0, 0);
        car.endA[0] = car.endB[0] = static_cast<float>(x * 32 + 16);
        car.endA[1] = car.endB[1] = static_cast<float>(y * 32 + 16);
        car.endA[2] = car.endB[2] = static_cast<float>(level * 32 + 4);
    }

    // The cells a vehicle passes when it runs on the track of the grid from
    // cell (x, y, level) with heading h, through the paths the next-piece
    // lookup gives for the pieces it meets; at most `limit` cells.
    RailStepCells FollowTrack(int x, int y, int level, int h, int limit)
    {
        RailStepCells cells;
        while (static_cast<int>(cells.size()) < limit && IsStructMapCell(x, y) && IsStructLevel(level)) {
            const StructCell& c = Cell(level, x, y);
            if (c.Kind != kKindTrack)
                break;
            cells.emplace_back(x, y);
            const int parts[3] = {c.Index, c.SecondPart, c.ThirdPart};
            bool moved = false;
            for (int part : parts) {
                if (part == kNoTrackPart)
                    continue;
                const int r = GetNextTrackPiece(part, h, h, 0);
                if (r < 0)
                    continue;
                const TrackPieceRecord& rec = g_TrackPieceTable[static_cast<size_t>(r)];
                const int16_t* exit = nullptr;
                if (rec.Links[0] == h) {
                    exit = rec.ForwardExit;
                    h = rec.Links[1];
                } else if (rec.Links[2] == h) {
                    exit = rec.BackwardExit;
                    h = rec.Links[3];
                } else {
                    continue;
                }
                x += exit[0];
                y += exit[1];
                level += exit[2];
                moved = true;
                break;
            }
            if (!moved)
                break;
        }
        return cells;
    }

    std::unique_ptr<NextTrackPieceTable> NextPieces;
    std::unique_ptr<CTrainOperation> Trains;
    std::unique_ptr<DiagramRecord[]> Pool;

private:
    DiagramRecord* m_PreviousPool = nullptr;
    NextTrackPieceTable* m_PreviousTable = nullptr;
    CTrainOperation* m_PreviousTrains = nullptr;
};
