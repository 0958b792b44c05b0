#pragma once
// The construction ghosts drawn at the cursor while a construction tool is
// active: the structure about to be built, the station about to be built
// and the track pieces the rail tool is laying. Each runs once per running
// frame and submits into draw bucket 0 (cleared every frame), tinted dark
// yellow where the structure can be built and dark red where it cannot.
#include "math/VectorTypes.h"

#include <cstdint>

// The preview modes of g_BuildPreview.
constexpr int32_t kBuildPreviewStructure = 1;
constexpr int32_t kBuildPreviewNone = 2;
constexpr int32_t kBuildPreviewStation = 3;

constexpr uint32_t kPreviewTintBuildable = 0xFF404000u;
constexpr uint32_t kPreviewTintRefused = 0xFF400000u;

// What the construction command and the build tool ask to preview.
struct BuildPreviewRecord {
    int32_t Mode;      // 1 structure, 3 station, anything else none
    int32_t X;         // the cursor (owner) cell
    int32_t Y;
    int32_t Level;
    int32_t Direction; // 0..3
    int32_t Kind;      // catalogue category
    int32_t Index;     // type index within the kind
    int32_t State;     // 1 when it cannot be built there
    int32_t StationKind;
};
static_assert(sizeof(BuildPreviewRecord) == 36);

extern BuildPreviewRecord g_BuildPreview;
// The previewed station's platform length (5 or 7).
extern int32_t g_BuildPreviewPlatformLength;

// The rail tool's planned chain (while it drags a segment): sets the
// chain's status and the entries' lay flags from the placement checks.
void SubmitTrackPreview();
// The structure preview (mode 1): ordinary structures, material yards,
// factories with their yard and the port with its yard.
void SubmitBuildPreview();
// The station preview (mode 3) with the pillars and understructure of an
// elevated station.
void SubmitStationPreview();

// The world matrix of a rail piece's ghost: the footprint matrix with the
// piece's pivot moved out by the 0.025 of enlargement.
Matrix4 MakePreviewWorldMatrix(int pieceId, int sizeX, int sizeY, int x, int y, int level, int direction);
