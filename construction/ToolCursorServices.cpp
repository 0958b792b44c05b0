/*
 * Connects the construction tools to the camera, the terrain cursor and the area selector through
 * two replaceable entries: a camera tools object and a footprint query. The calls keep no state of
 * their own; they read or write the global area selector, build tool and cursor records at the
 * moment of the call. Installing sets both entries, and removing clears an entry only while it
 * still points here, so a later replacement survives.
 */
#include "construction/ToolCursorServices.h"

#include "core/GameHooks.h"
#include "math/CameraServices.h"
#include "world/AreaSelector.h"
#include "construction/BuildTool.h"
#include "world/CursorInfo.h"
#include "world/StructCatalog.h"
#include "construction/ToolCursor.h"

namespace {

// The picked object's kinds as the camera asks for them.
constexpr int kCameraPickedStation = 1;
constexpr int kCameraPickedTrack = 2;

class ToolCursorCameraTools final : public ICameraTools {
public:
    void ShowToolCursor() override { ::ShowToolCursor(); }
    void HideToolCursor() override { ::HideToolCursor(); }
    void CancelToolCursor() override { ::CancelToolCursor(); }
    // Without an area selector the mode and the stage both read as 0.
    int GetAreaSelectMode() const override { return g_pAreaSelector ? g_pAreaSelector->Mode : 0; }
    int GetAreaSelectStage() const override { return g_pAreaSelector ? g_pAreaSelector->Stage : 0; }
    void SetAreaSelectCorner(int corner, int x, int y) override
    {
        // The corner number indexes the selector's arrays below, so anything but 0 or 1 is
        // dropped, as is a call without a selector.
        if (!g_pAreaSelector || corner < 0 || corner > 1)
            return;
        g_pAreaSelector->CornerX[corner] = x;
        g_pAreaSelector->CornerY[corner] = y;
        // The selector's cursor follows whichever corner was set last.
        g_pAreaSelector->CursorX = x;
        g_pAreaSelector->CursorY = y;
    }
    // The build cursor with the structure a removal would hit.
    BuildCursorRecord GetBuildCursor() const override
    {
        const BuildToolRecord& tool = g_BuildTool;
        BuildCursorRecord cursor;
        cursor.X = tool.CursorX;
        cursor.Y = tool.CursorY;
        cursor.Level = tool.CursorLevel;
        cursor.Kind = tool.TargetCategory;
        cursor.SubKind = tool.TargetIndex;
        cursor.Rotation = tool.TargetDirection;
        return cursor;
    }
    // The order of arguments differs: the camera passes sub-kind, rotation, kind, while the global
    // function takes the kind first. All are plain ints, so a mix-up would compile unnoticed.
    void GetStructureFootprint(int subKind, int rotation, int kind, int* width, int* depth) const override
    {
        ::GetStructureFootprint(kind, subKind, rotation, width, depth);
    }
    // A picked point's track cell or a picked station; 0 for anything else.
    int GetPickedObjectKind() const override
    {
        switch (g_CursorInfo.PickKind) {
        case kPickStation:
            return kCameraPickedStation;
        case kPickPointSchedule:
            return kCameraPickedTrack;
        default:
            return 0;
        }
    }
    // Expects an answer of GetPickedObjectKind: 1 reads the selected station cell, 2 the selected
    // track cell, and another value gives level 0.
    int GetPickedObjectLevel(int kind) const override
    {
        if (kind == kCameraPickedStation)
            return g_SelectedStationCell.Level;
        if (kind == kCameraPickedTrack)
            return g_SelectedTrackCell.Level;
        return 0;
    }
};

ToolCursorCameraTools s_ToolCursorTools;

// The footprint the terrain cursor and the area selector draw: the tool
// cursor's item or target with the catalogue's base size.
void QueryToolCursorFootprint(ToolCursorFootprint* out)
{
    int32_t category = 0, index = 0, length = 0, tracks = 0, direction = 0, x = 0, y = 0, level = 0;
    ::GetToolCursorFootprint(&category, &index, &length, &tracks, &direction, &x, &y, &level);
    out->Category = category;
    out->Length = length;
    out->Tracks = tracks;
    // The index is used only for these two lookups; the output record carries the base sizes in
    // its place.
    out->BaseSizeX = GetStructBaseSizeX(category, index);
    out->BaseSizeY = GetStructBaseSizeY(category, index);
    out->Direction = direction;
    out->X = x;
    out->Y = y;
}

} // namespace

void InstallToolCursorServices()
{
    SetCameraTools(&s_ToolCursorTools);
    SetToolCursorFootprintQuery(QueryToolCursorFootprint);
}

void RemoveToolCursorServices()
{
    if (&GetCameraTools() == &s_ToolCursorTools)
        SetCameraTools(nullptr);
    if (GetToolCursorFootprintQuery() == QueryToolCursorFootprint)
        SetToolCursorFootprintQuery(nullptr);
}
