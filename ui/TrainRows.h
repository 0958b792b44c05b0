#pragma once
// The train rows that several windows share: the numbered cell of a train
// (plate, slot number, the type's small icon and a lamp for its running
// state), the name row beside it (type name and the line "speed km/h class"),
// the full row of both, the column of cells of the train list, and the train
// panel of window 5 (train tracking). Positions that come with a window id
// are relative to that window's record; every routine draws in the current
// frame and registers the parts a click may select a train with.
#include <cstdint>
#include <string>

// Interface parts of the train rows.
constexpr int kTrainListCellPart = 200; // + row, the train list cells of windows 12, 13, 31 and 32
constexpr int kTrainCellPlatePart = 509;
// The running-state lamps: 193 for most states, 194 for states 1, 8 and 16,
// 195 for states 2, 4 and 17.
constexpr int kTrainLampFirstPart = 193;

constexpr int kTrainCellWidth = 48;
constexpr int kTrainCellHeight = 33;
// The layout shows 6 to 15 rows; the routines never draw more than 15.
constexpr int kTrainListMaxRows = 15;

// The two lines of a train's name row: the type name, and its cruise speed
// with the class text ("%dkm/h %s", at most 64 units; -1 km/h for a type
// without a record). Both empty for a free slot.
struct TrainRowTexts {
    bool InUse = false;
    std::u16string Name;
    std::u16string SpeedLine;
};
TrainRowTexts GetTrainRowTexts(int slot);

// The lamp part for a running state.
int GetTrainLampPart(int runningState);

// One cell of 48 x 33 at window-relative (x, y), registered as `part`. The
// cell of the selected train gets the selection fill when highlightSelected
// is set; a free slot (or a slot number of 60 or more) shows only its number
// at half the alpha.
void DrawTrainCell(int window, int part, int slot, int x, int y, int alpha, bool highlightSelected);
// The name row of a train at window-relative (x, y), `width` wide and 33
// high; `part` is only read for its hover state.
void DrawTrainNameRow(int window, int alpha, int part, int slot, int x, int y, int width);
// The cell at (x, y) and the name row right of it, `width` wide in all.
void DrawTrainRow(int window, int part, int slot, int width, int x, int y, int alpha, bool highlightSelected);
// The visible rows of the train list as a column of cells from (x, y), row i
// showing slot g_TrainListTop + i as part 200 + i.
void DrawTrainListCells(int window, int x, int y, int alpha);
// The train of visible row `row` of the train list: g_TrainListTop + row,
// with a row above the list's start wrapping to its last train and one past
// its end to the first.
int TrainListRowTrain(int row);
// Window 5's train panel: its frame, the column of cells, the scroll bar and,
// at the bottom, the row of the selected train (never with the selection
// fill).
void DrawTrainTrackingList(int window, int alpha);
