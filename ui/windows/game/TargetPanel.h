#pragma once
// Window 8, the target panel: a heads-up panel at the lower left of the
// screen that names what stands under the map cursor (a point with a
// schedule, a station, a track piece, a building or another structure) and,
// for a building that can be property, shows this term's sales, the profit
// rate and the appraised value with whether the player's company owns it.
// Rows stack upward from the window's origin, the lower-left corner: the
// three data rows (option 7) and above them the name row (option 6); option
// 5 shows the panel at all.
//
// The panel keeps no state of its own. While it looks things up it writes
// the interface's selection records that the point and station windows and
// the build tool read: the point's schedule and the shown piece's group and
// variant, the station and its name, the kind and index of the cursor cell,
// and for a track cell the build tool's target and cursor block.
#include "world/StationTable.h"

#include <cstdint>

// Interface parts: the row plate (drawn stretched) and a hit area over the
// panel's title corner that keeps a click there off the map.
constexpr int kTargetPanelRowPart = 146;
constexpr int kTargetPanelCornerPart = 140;

// The name of the station the panel found last, as the station windows show
// it (always terminated).
extern char16_t g_StationNameBuffer[kStationNameUnits];

// What a data row shows right-aligned: the placeholder " -", an amount of
// money, or a ratio drawn as a whole percentage.
enum class TargetPanelValue { Placeholder, Money, Ratio };

struct TargetPanelDataRow {
    const char16_t* Label = nullptr; // null: no label
    TargetPanelValue Value = TargetPanelValue::Placeholder;
    int64_t Amount = 0;              // money: the amount; ratio: the numerator
    int64_t Denominator = 0;         // ratio: the denominator (never 0)
};

// How the name row shows its text: the placeholder right-aligned (nothing
// under the cursor), the name centred (points, track, trunk lines), the name
// left-aligned with the ownership label right-aligned (buildings and other
// structures), or the station's name left-aligned and clipped to the row.
enum class TargetPanelNameStyle { Placeholder, Centred, WithOwnership, StationName };

// What the ownership label says.
constexpr int kTargetOwnedByCompany = 1;
constexpr int kTargetOwnedByOther = 2;
constexpr int kTargetNotProperty = 3;

constexpr int kTargetPanelDataRows = 3;

struct TargetPanelView {
    // False when the panel draws nothing at all this frame: a train camera,
    // a menu, tool or report window in front, or the quit veil.
    bool Shown = false;
    int X = 0;      // the origin, the panel's lower-left corner
    int Y = 0;
    int Width = 0;
    int Alpha = 0;  // after dimming
    bool ShowName = false;
    bool ShowData = false;
    // The cell kind the panel looked at (the cursor cell's kind, or 5 for a
    // picked station and 6 for a picked point); -1 when it looked at none.
    int CellKind = -1;
    int DataRowCount = 0; // 0 or 3; row i has its top at -48 + 16 i
    TargetPanelDataRow Data[kTargetPanelDataRows];
    bool HasNameRow = false;
    int NameRowTop = 0;
    TargetPanelNameStyle NameStyle = TargetPanelNameStyle::Placeholder;
    // The name; null when there is none to show (an index outside the name
    // table, or a table entry without text): the placeholder stands there.
    const char16_t* Name = nullptr;
    int Ownership = 0;    // kTargetOwnedBy..., kTargetNotProperty; 0 none
    // The frame and the corner part come with any row option on; their top
    // follows the topmost row (0 when no row was drawn).
    bool Framed = false;
    int TopmostRowTop = 0;
};

// The panel's width: 266 in Japanese (236 on a screen narrower than 1,100
// with the wide margins, option 94), 276 in other languages, scaled for the
// window and the font, and once more by 1.12 for language 4.
int ComputeTargetPanelWidth();

// The display name of structure kind `kind`, entry `index` of the structure
// name table; null for numbers outside the table or an entry without text.
const char16_t* GetTargetStructureName(int kind, int index);

// One frame's look-ups and stores, and what the frame draws. `alpha` is the
// window's opacity; the panel places itself.
TargetPanelView UpdateTargetPanel(int alpha);

// One frame of window 8: the look-ups and stores, then the rows, the frame
// and the corner part.
void DrawTargetPanel(int x, int y, int alpha);
