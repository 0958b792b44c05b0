/*
 * Turns cursor cells into a selection rectangle and into the box drawn for it. In mode 0 the box
 * shows the current tool's footprint; in other modes a selection runs through stages: 0 moves the
 * first corner, 1 moves the second, 2 holds a finished rectangle until TakeRect fetches it.
 * FollowCursor must run between clicks, because Click uses the corners last stored and does not
 * read the cursor itself.
 */
#include "world/AreaSelector.h"

#include "math/CameraControl.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int32_t kSelectionMaxSide = 10;
ToolCursorFootprintQuery s_FootprintQuery = nullptr;

void CameraCursorCell(int32_t* x, int32_t* y)
{
    *x = g_pCameraControl ? g_pCameraControl->CursorCellX : 0;
    *y = g_pCameraControl ? g_pCameraControl->CursorCellY : 0;
}

bool IsSelectorCell(int32_t x, int32_t y)
{
    return x >= 0 && y >= 0 && x < 256 && y < 256;
}

// A second corner at most 9 cells from the first.
int32_t LimitSide(int32_t first, int32_t second)
{
    // Keeps the direction of the drag: from 20, a second corner at 35 becomes 29 and one at 5
    // becomes 11, ten cells either way.
    if (std::abs(first - second) > kSelectionMaxSide - 1)
        return second > first ? first + kSelectionMaxSide - 1 : first - (kSelectionMaxSide - 1);
    return second;
}

// Cells are 20 units wide and centred on multiples of 20, with y negated. Cell (3, 2) with size 2
// x 1 gives 50, -30, 90, -50.
void CellBox(float out[4], int32_t cx, int32_t cy, int32_t w, int32_t d)
{
    out[0] = 20.0f * static_cast<float>(cx) - 10.0f;
    out[1] = -20.0f * static_cast<float>(cy) + 10.0f;
    out[2] = 20.0f * static_cast<float>(cx + w) - 10.0f;
    out[3] = -20.0f * static_cast<float>(cy + d) + 10.0f;
}

} // namespace

void SetToolCursorFootprintQuery(ToolCursorFootprintQuery query)
{
    s_FootprintQuery = query;
}

ToolCursorFootprintQuery GetToolCursorFootprintQuery()
{
    return s_FootprintQuery;
}

void GetToolCursorFootprint(ToolCursorFootprint* out)
{
    *out = ToolCursorFootprint{};
    if (s_FootprintQuery)
        s_FootprintQuery(out);
}

void GetToolCursorFootprintRect(const ToolCursorFootprint& footprint, int32_t* x, int32_t* y, int32_t* w,
                                int32_t* d)
{
    int32_t sizeX = footprint.BaseSizeX, sizeY = footprint.BaseSizeY;
    // A nonzero Length replaces the base size. Length 9 with Tracks 2 gives 7 x 3; an odd
    // Direction turns it to 3 x 7. X and Y name the highest cell, so at (10, 10) the turned
    // rectangle starts at (8, 4).
    if (footprint.Length != 0) {
        static constexpr int32_t kDepths[6] = {0, 2, 3, 4, 5, 6};
        sizeX = std::clamp(footprint.Length, 5, 7);
        sizeY = kDepths[std::clamp(footprint.Tracks, 0, 5)];
    }
    if (footprint.Direction & 1)
        std::swap(sizeX, sizeY);
    *x = footprint.X + 1 - sizeX;
    *y = footprint.Y + 1 - sizeY;
    *w = sizeX;
    *d = sizeY;
}

void CAreaSelector::Reset()
{
    Mode = 0;
    Stage = 0;
    CornerX[0] = CornerX[1] = CornerY[0] = CornerY[1] = 0;
    CursorX = CursorY = 0;
    Rotation = 0;
}

void CAreaSelector::TakeCursor(int corner)
{
    CameraCursorCell(&CursorX, &CursorY);
    CornerX[corner] = CursorX;
    CornerY[corner] = CursorY;
}

void CAreaSelector::SetMode(int32_t mode)
{
    // Setting the same mode again must not disturb a selection in progress.
    if (mode == Mode)
        return;
    Mode = mode;
    Stage = 0;
    TakeCursor(0);
}

void CAreaSelector::FollowCursor()
{
    // Stage doubles as the corner index; at stage 2 the corners stay frozen.
    if (Mode != 0 && (Stage == 0 || Stage == 1))
        TakeCursor(Stage);
}

int CAreaSelector::Click()
{
    if (Mode == 0)
        return 0;
    switch (Stage) {
    case 0:
        // Starts the second corner on the first, so the box is one cell until the cursor moves.
        CornerX[1] = CornerX[0];
        CornerY[1] = CornerY[0];
        Stage = 1;
        return 0;
    case 1:
        RectX0 = CornerX[0];
        RectX1 = CornerX[1];
        RectY0 = CornerY[0];
        RectY1 = CornerY[1];
        Stage = 2;
        return 1;
    default:
        return 1;
    }
}

void CAreaSelector::StepBack()
{
    if (Mode == 0)
        return;
    // Returns to the first corner from stage 2 as well, dropping a finished rectangle.
    Stage = 0;
    TakeCursor(Stage);
}

int CAreaSelector::TakeRect(int32_t* xMin, int32_t* yMin, int32_t* xMax, int32_t* yMax)
{
    *xMin = *yMin = *xMax = *yMax = 0;
    if (Stage != 2)
        return 0;
    RectX1 = LimitSide(RectX0, RectX1);
    RectY1 = LimitSide(RectY0, RectY1);
    *xMin = std::min(RectX0, RectX1);
    *xMax = std::max(RectX0, RectX1);
    *yMin = std::min(RectY0, RectY1);
    *yMax = std::max(RectY0, RectY1);
    // Mode is kept, so the next selection can start at once.
    Stage = 0;
    TakeCursor(0);
    return 1;
}

void CAreaSelector::GetBox(float out[4]) const
{
    out[0] = out[1] = out[2] = out[3] = 0.0f;
    int32_t cx = 0, cy = 0;
    CameraCursorCell(&cx, &cy);
    if (Mode == 0) {
        ToolCursorFootprint footprint;
        GetToolCursorFootprint(&footprint);
        if (footprint.Category == 0) {
            if (IsSelectorCell(cx, cy))
                CellBox(out, cx, cy, 1, 1);
            return;
        }
        int32_t x = 0, y = 0, w = 0, d = 0;
        GetToolCursorFootprintRect(footprint, &x, &y, &w, &d);
        CellBox(out, x, y, w, d);
        return;
    }
    if (Stage == 0) {
        if (IsSelectorCell(cx, cy))
            CellBox(out, cx, cy, 1, 1);
        return;
    }
    // Applies the same limit as TakeRect, so the box drawn matches the rectangle handed out. Both
    // corners count, hence the + 1: 20 to 29 is ten cells.
    const int32_t x1 = LimitSide(CornerX[0], CornerX[1]);
    const int32_t y1 = LimitSide(CornerY[0], CornerY[1]);
    CellBox(out, std::min(CornerX[0], x1), std::min(CornerY[0], y1), std::abs(CornerX[0] - x1) + 1,
            std::abs(CornerY[0] - y1) + 1);
}

SelectionBoxF CAreaSelector::GetBox() const
{
    float box[4];
    GetBox(box);
    return SelectionBoxF{box[0], box[1], box[2], box[3]};
}
