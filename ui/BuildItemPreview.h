#pragma once
// The rotating picture of the chosen item in the construction windows
// (14, 15, 16). The scene render draws the item's model into the preview
// texture before the frame's scene, from g_ItemPreview; the window then
// draws that texture into its preview box. The preview is set up twice a
// frame: by the render from the open window's item list
// (UpdateBuildItemPreview) and by the window from what it shows
// (DrawBuildItemPreview); the window's set-up is the one the next render
// starts from, and the render runs only while the preview kind is not 0.
#include <cstdint>

// The construction windows' preview request: category 0 asks for no
// preview; category 40 shows the footprint model over the item's
// footprint, 5 a station (variant 1..3 and level move the model row), 6
// a rail model, any other a structure model; turned by the angle about
// the vertical axis, seen from above the target point.
struct BuildPreviewRequest {
    int32_t Category = 0;
    int32_t Item = 0;
    int32_t Variant = 0;
    int32_t Level = 0;
    int32_t Spare = 0;
    float Angle = 0.0f;
    float TargetX = 0.0f;
    float TargetY = 0.0f;
    float TargetZ = 0.0f;
    // The preview camera's pitch (radians) and distance from the target.
    float Pitch = 0.7f;
    float Distance = 140.0f;
    // The model row the render drew for the request, -1 for none; the
    // render writes it back for the window that shows the picture.
    mutable int32_t ModelIndex = -1;
};

// Preview kinds besides the catalogue categories.
constexpr int32_t kItemPreviewNone = 0;
constexpr int32_t kItemPreviewStation = 5;
constexpr int32_t kItemPreviewTrack = 6;
constexpr int32_t kItemPreviewFootprint = 40;

// The preview state. The request is what the render draws: Category is the
// preview kind (0 none, 1..44 a catalogue category, 6 a track piece, 5 a
// station), Item the catalogue index, track piece id or, for a station, the
// platform count - 1, Variant the station variant 1..3 (else 0), Level the
// station's platform length (5 or 7, else 0), Angle the model's turn about
// the vertical axis, Target the point the camera looks at (y always 0),
// Pitch and Distance the camera, ModelIndex the model the render found.
// Height is the item's height class H: tall items are seen from higher and
// further away, and the picture is drawn 2 H pixels lower.
struct ItemPreviewState {
    BuildPreviewRequest Request;
    int32_t Height = 0;
};
extern ItemPreviewState g_ItemPreview;

// One full turn of the preview every this many milliseconds of real time.
constexpr int64_t kItemPreviewTurnMs = 6000;

// Sets the preview up for (kind, sub) of the construction item table: kinds
// 0..44 as catalogue items, 45..55 as the first piece of their track group
// (circling about the piece's centre), 56 as the piece that stands for the
// gradient rail part, 57 and above as station types with `platforms`
// platforms (0: the count chosen for the type) and the type's platform
// length; then the turn from the real-time clock and the camera from the
// item's height, with the fixed views of stations, ports, airports, tall
// buildings and sights.
void SetUpBuildPreview(int kind, int sub, int platforms);

// Before the render draws the preview: sets it up from the first open
// window of 14, 15 and 16 (the structure under the cursor in remove mode,
// else the selected entry of the window's list; flat rail stands for the
// first piece of the path being laid, nothing before a start point is
// fixed). While none of them is open the request is withdrawn: a closed
// window shows no preview, so the render draws none.
void UpdateBuildItemPreview();

// Draws the preview box of a construction window at (x, y) (the window's
// position plus the box's offset; the draw offset is added here) of w x h:
// the render's picture when it drew a model (or the footprint picture),
// else an empty dark box; always the frames and the cross moved down by
// 2 H. Then sets the preview up for (kind, sub, platforms).
void DrawBuildItemPreview(int kind, int sub, int platforms, int x, int y, int w, int h, int alpha);
