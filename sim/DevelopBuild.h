#pragma once
// The shared rules of the development's building step: whether the current
// agent's area may get more of a structure type (its passenger mix), whether
// a standing structure may make way for a new one, the direction search and
// footprint check of a new structure, its placement with the construction
// materials it needs, and the extension of an existing structure by one more
// of its kind beside it. All of them work on the current attempt of the
// manager (its current agent, candidate, A, I and V).
class CDevelopManager;
struct StructCell;

// A test of one footprint cell's structure (the owner of a continuation
// cell) against the new type (kind, index) at (x, y, level).
using DevelopReplaceTest = int (*)(CDevelopManager& manager, const StructCell& existing, int kind, int index, int x,
                                   int y, int level);

// Allowed when the record's flags have bit 7; otherwise for every category
// bit 1..6 set, the agent's area share x 100 must not exceed its mode's mix.
bool IsKindAllowed(const CDevelopManager& manager, int kind, int index);

// 1 when the structure `existing` standing on (x, y, level) may be replaced
// by (kind, index); may draw rand() and lower the cell's level.
int CanReplaceCell(CDevelopManager& manager, const StructCell& existing, int kind, int index, int x, int y, int level);

// The direction of a new (kind, index) with its owner at (x, y), trying
// startDirection first and turning on; -1 when none fits.
// CheckPlacement for the development: the lists of affected cells that the
// check fills are emptied before and after it, so the development neither
// reads the build tool's cells nor leaves its own (or a failed check) behind
// for the tool's cost estimate.
int DevelopCheckPlacement(int kind, int index, int direction, int x, int y, int level, int platformLength);

int ChooseDirection(CDevelopManager& manager, int kind, int index, int startDirection, int x, int y,
                    DevelopReplaceTest test);
// The footprint checks of ChooseDirection for one direction (no road rule):
// the direction when they pass, else -1.
int CheckFootprintAt(CDevelopManager& manager, int direction, int kind, int index, int x, int y,
                     DevelopReplaceTest test);

// 10 x the record's cost: what a new (kind, index) takes from the budget.
int GetDevelopBuildCost(int kind, int index);
// Takes `cost` from the current agent's budget, never below 0.
void PayDevelopCost(CDevelopManager& manager, int cost);

// Outcome of an extension beside an existing structure.
enum class DevelopExtendResult {
    Built,        // placed and paid
    NoneFound,    // no structure of the kind in the stamp
    PlacesFailed, // one was found, but none of its four places took a new one
    NoRoad,       // the road test beside the candidate failed (the builder fails)
};

// One more structure like the best (kind, index or -1) of stamp `stamp`
// around the candidate (x, y), beside it: its four neighbouring places
// (by its footprint, or by single cells with unitOffsets) from a random one.
// With roadCheck the candidate needs a through road beside the found
// footprint. The first placement takes the cost of (payKind, payIndex).
DevelopExtendResult ExtendDevelopedStructure(CDevelopManager& manager, int stamp, int kind, int index, int x, int y,
                                             bool unitOffsets, bool roadCheck, int payKind, int payIndex);

// The frame every builder shares: the current agent's budget covers
// GetDevelopBuildCost (kind, index), then (when asked) IsKindAllowed and the
// record's grade test at (x, y).
bool PassesDevelopFrame(CDevelopManager& manager, int kind, int index, int x, int y, bool kindTest, bool gradeTest);
// A new (kind, index) at (x, y, level): ChooseDirection from startDirection
// with CanReplaceCell, CDevelopManager::PlaceDevelopedStructure, then `cost` paid. 1 when built.
int BuildNewDeveloped(CDevelopManager& manager, int kind, int index, int startDirection, int x, int y, int level,
                      int cost);
// The whole of a builder without an extension: PassesDevelopFrame (with the
// grade test when gradeTest), then BuildNewDeveloped for 10 x the cost.
int BuildPlainDeveloped(CDevelopManager& manager, int kind, int index, int startDirection, int x, int y, int level,
                        bool gradeTest = true);
// Runs the builder of `kind` at the candidate (x, y, level); 1 when it built,
// 0 when it did not or the kind has no builder.
int RunDevelopBuilder(CDevelopManager& manager, int kind, int x, int y, int level);
