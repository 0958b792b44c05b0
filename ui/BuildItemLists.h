#pragma once
// The item lists of the three construction windows: rail laying (14),
// station facilities (15) and construction (16). A list has one row per tab
// of its window; each row holds the entries the window offers there. The
// windows rewrite the entries' kind and sub and the rows' counts every frame
// from the construction item table (FillBuildItemList); the direction of an
// entry stays as the turn commands left it. The mode, tab and selected entry
// of windows 14 and 15 are those of g_RailWindowChoice and
// g_StationWindowChoice (construction/BuildTool.h); window 16 keeps its tab and the
// selected entry of each tab in g_ConstructionWindowChoice, its mode in
// g_BuildTool.ConstructionSubMode.
#include <cstdint>

struct BuildItemRecord;

struct BuildItemEntry {
    int32_t Kind;
    int32_t Sub;
    int32_t Direction; // 0..3
};

template <int RowCount, int ColumnCount>
struct BuildItemList {
    static constexpr int kRows = RowCount;
    static constexpr int kColumns = ColumnCount;
    BuildItemEntry Entries[RowCount][ColumnCount];
    int32_t Counts[RowCount];
};

// Lists by number, as FillBuildItemList takes them.
constexpr int kConstructionItemListId = 0;
constexpr int kRailItemListId = 1;
constexpr int kStationItemListId = 2;

constexpr int kConstructionTabs = 15;
using ConstructionItemList = BuildItemList<kConstructionTabs, 50>;
using RailItemList = BuildItemList<1, 77>;
using StationItemList = BuildItemList<3, 37>;

extern ConstructionItemList g_ConstructionItemList;
extern RailItemList g_RailItemList;
extern StationItemList g_StationItemList;

// Window 16's tab and the selected entry of each of its tabs.
struct ConstructionWindowChoice {
    int32_t Tab;
    int32_t Entry[kConstructionTabs];
};
extern ConstructionWindowChoice g_ConstructionWindowChoice;

// Writes the offered items of `kind` into row `row` of list `list` (0 the
// construction list, 1 the rail list, any other the station list) from
// column `start` on, in their display order, and returns how many it wrote.
// The walk takes the places 1, 2, ... of the kind's sub-types and ends at
// the first missing place, at the first item the game's class filter
// refuses (class 1 in a game, classes 1 and 2 while building a map), after
// 32 entries or at the row's end; places of class 255 are passed over. A row
// or start outside the list writes nothing.
int FillBuildItemList(int kind, int list, int row, int start);

// The walk of FillBuildItemList over one kind's records (subCount of them,
// by sub-type): the sub-types it offers, at most maxCount, in list order.
// mapConstruction is 1 while a map is being built.
int WalkBuildItemPlaces(const BuildItemRecord* records, int subCount, int mapConstruction, int* subs, int maxCount);

// The entry at (row, column) of a list; null outside it or beyond the row's
// count.
BuildItemEntry* FindBuildItemEntry(int list, int row, int column);
