#pragma once
// Draw items: every model of the 3D scene apart from terrain, water, sky and
// particles reaches the renderer as one tagMODEL in one of its six draw
// buckets.
#include <cstdint>

class CXModel;

struct tagMODEL {
    // The model to draw; a null model stays in its bucket but is never drawn.
    CXModel* Model;
    // Row-vector world matrix; elements 12, 13 and 14 are the item's position
    // and the centre of its visibility test.
    float World[16];
    // DrawItemFlag bits: which passes and programs draw the item.
    uint32_t Flags;
    // ARGB tint, premultiplied into the tint constants before the item is
    // drawn; 0 means no tint.
    uint32_t Tint;
    // Result of the last frustum test: -1 not tested yet, 0 outside, 1 inside.
    int16_t Visibility;
    // Sort key of the draw lists: the squared horizontal distance between the
    // camera point and the item at submission.
    float SortDistance;
    // Minutes of the day (0..1439) at which the night lights switch on and
    // off, and the minutes over which they fade in and out. 0 and 0: never
    // lit; equal non-zero minutes: always lit.
    uint16_t LightOnMinute;
    uint16_t LightOffMinute;
    uint8_t FadeIn;
    uint8_t FadeOut;
    // ARGB colour of the night lights.
    uint32_t LightColor;
    // The submitter's variant word; no pass reads it.
    uint16_t Variant;
    // 0..1, used by the faded pass.
    float Opacity;
};

// Flag bits of a draw item.
enum DrawItemFlag : uint32_t {
    kDrawFlagAdditive = 0x00010,    // source alpha, destination one, add
    kDrawFlagSubtractive = 0x00020, // source alpha, destination one, reverse subtract
    kDrawFlagAlphaBlend = 0x00040,  // source alpha, destination inverse source alpha
    kDrawFlagBlendBits = 0x000F0,   // any of bits 4 to 7: drawn by the blended pass only
    kDrawFlagFaded = 0x00100,       // event-object programs with the item's opacity
    kDrawFlagEventAlphaRef = 0x00200, // event object in the structure pass: alpha reference 128, not 0
    kDrawFlagTrain = 0x01000,       // train programs
    kDrawFlagEventObject = 0x04000, // event-object programs
    kDrawFlagBlobShadow = 0x10000,  // a dark ground quad under the item
};

// Which pass over the buckets draws an item.
enum class DrawItemPass : uint8_t {
    Opaque,  // the structure pass
    Blended, // the blended pass over bucket 0
    Faded,   // the faded pass over bucket 0
};
// Any blend bit: blended; else the faded bit: faded; else opaque.
DrawItemPass GetDrawItemPass(uint32_t flags);

// Which programs of the structure shader set draw an item.
enum class DrawItemPrograms : uint8_t { Structure, Train, EventObject };
// The train bit wins over the event-object bit.
DrawItemPrograms GetDrawItemPrograms(uint32_t flags);

// The blending of a blended item, the bits tested in the order 0x10, 0x20,
// 0x40 (None: a blend bit other than these three).
enum class DrawItemBlend : uint8_t { None, Additive, Subtractive, Alpha };
DrawItemBlend GetDrawItemBlend(uint32_t flags);

// The six draw buckets of the renderer.
constexpr int kDrawBucketCount = 6;
// Buckets 1, 3 and 5 hold the rest of the map scene.
enum DrawBucketIndex : int {
    kBucketDynamic = 0,   // trains, event objects, previews, level crossings: cleared every frame
    kBucketRailWalls = 2, // map scene: models whose triangles the rail-wall pass collects
    kBucketTrees = 4,     // map scene: trees, drawn by the tree pass
};
// Capacities of the per-frame draw lists built from the buckets.
constexpr int kDrawListCapacity[kDrawBucketCount] = {4200, 12600, 2100, 4200, 4200, 4200};

constexpr bool IsValidDrawBucket(int bucket) { return bucket >= 0 && bucket < kDrawBucketCount; }
