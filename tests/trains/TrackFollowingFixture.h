#pragma once
// A small track world for the train tests: an empty structure grid and
// station table (StructureWorld), the track piece paths built into a
// next-piece table, an empty train table behind g_pTrainOperation, and
// writers that lay straights and the pieces of a path into the grid. The
// game hooks and the pointers are put back afterwards.
#include "core/GameHooks.h"
#include "core/WorldPointers.h"
#include "trains/TrackFollowing.h"
#include "trains/TrainOperation.h"
#include "world/StructureFixture.h"
#include "world/TrackShapes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <memory>

class TrackWorldTest : public ::testing::Test {
protected:
    TrackWorldTest()
        : m_PreviousTrains(g_pTrainOperation), m_PreviousPieces(g_pNextTrackPieceTable), m_Hooks(g_GameHooks)
    {
        Pieces = std::make_unique<NextTrackPieceTable>();
        g_pNextTrackPieceTable = Pieces.get();
        BuildTrackPiecePaths();
        Trains = std::make_unique<CTrainOperation>();
        g_pTrainOperation = Trains.get();
        std::memset(g_TrainTrail, 0, sizeof(g_TrainTrail));
        g_GameHooks = GameHooks{};
    }
    ~TrackWorldTest() override
    {
        g_pTrainOperation = m_PreviousTrains;
        g_pNextTrackPieceTable = m_PreviousPieces;
        g_GameHooks = m_Hooks;
    }

    // A track cell holding piece `id` (a second id stacks onto a cell that
    // already holds track).
    void Track(int level, int x, int y, int id, int direction = 0)
    {
        StructCell& c = World.Grid->Cell(level, x, y);
        if (c.Kind == kKindTrack && c.Index != id) {
            c.SecondPart = static_cast<uint8_t>(id);
            return;
        }
        World.PlaceOwner(level, x, y, kKindTrack, id, direction);
    }
    // Straights along x (piece 32) from x0 to x1, or along y (37).
    void StraightX(int level, int y, int x0, int x1)
    {
        for (int x = x0; x <= x1; ++x)
            Track(level, x, y, 32, 1);
    }
    void StraightY(int level, int x, int y0, int y1)
    {
        for (int y = y0; y <= y1; ++y)
            Track(level, x, y, 37, 0);
    }
    // Lays the cells of consecutive pieces, each in the cell its
    // predecessor's path runs off into; answers the cell after the last.
    void LayPath(int level, int* x, int* y, std::initializer_list<int> ids)
    {
        for (int id : ids) {
            Track(level, *x, *y, id);
            const TrackPieceRecord& rec = g_TrackPieceTable[static_cast<size_t>(FindTrackPieceRecord(id))];
            *x += rec.ForwardExit[0];
            *y += rec.ForwardExit[1];
        }
    }
    // A car end standing on the first point of the piece of cell (x, y,
    // level), moving along its path.
    TrackEnd EndAt(int level, int x, int y, int index = 0, int dir = 1)
    {
        TrackEnd e;
        e.cellPiece = GetTrackCellPiece(x, y, level);
        int cellDir = World.Grid->Cell(level, x, y).Direction;
        e.piece = ComputeNextTrackPiece(e.cellPiece, 16 * cellDir, 0, 0);
        const TrackPathPoint& p = g_TrackPieceTable[static_cast<size_t>(e.piece)].Points[index];
        e.pos[0] = static_cast<float>(x * 32) + p.X;
        e.pos[1] = static_cast<float>(y * 32) + p.Y;
        e.pos[2] = static_cast<float>(level * 32) + p.Height;
        e.index = index;
        e.dir = dir;
        return e;
    }
    // A used slot of `cars` cars (type 3, no catalogue).
    void UseSlot(int i, int cars)
    {
        Trains->slotType[i] = 3;
        Trains->typeId[i] = 3;
        Trains->formation[i] = static_cast<uint8_t>(cars);
    }
    uint8_t Mark(int level, int x, int y) { return World.Grid->Cell(level, x, y).State; }

    StructureWorld World;
    std::unique_ptr<NextTrackPieceTable> Pieces;
    std::unique_ptr<CTrainOperation> Trains;

private:
    CTrainOperation* m_PreviousTrains;
    NextTrackPieceTable* m_PreviousPieces;
    GameHooks m_Hooks;
};
