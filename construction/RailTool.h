#pragma once
// The rail-laying tool's step: a press fixes the start cell of a segment,
// every following frame plans a chain of at most 30 track pieces from the
// start cell towards the tool cursor (with its automatic curves, crossings,
// level crossings, tunnel portals, bridges and piers), checks every entry
// and feeds the construction preview and the price; a later press commits
// the chain (CommitRailSegment, construction/RailCommit.h). A press on existing
// track or on the free end of a station track offers ready-made branch
// pieces that further presses on the start cell step through.
//
// The tool's working state is RailToolState inside the structure grid
// (g_pStructMap->RailTool); the start candidates and the pressed-at-start
// flag are those of world/RailStartCandidates.h.
#include <cstdint>

// The chain statuses the step answers.
constexpr int kRailChainBuildable = 5;
constexpr int kRailChainRefused = 1;

// One frame of the rail-laying tool on g_pStructMap; `go` is 1 on the frame
// of an apply press that the build tool let through, `applyPress` 1 on the
// frame of any apply press on the map (also one the build tool held back,
// for lack of funds say): such a press on the start cell steps through the
// branch pieces offered there. Answers the chain status:
// kRailChainBuildable when every planned entry can be built,
// kRailChainRefused when one cannot or when the start was refused (a train
// in the start cell, or a start the candidate builder refuses), in which
// case the tool stays idle.
int RailToolStep(int go, int applyPress);
// The same for a caller that lets every apply press through: applyPress is
// go.
int RailToolStep(int go);
