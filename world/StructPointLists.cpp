/*
 * Constant data that ties structure types to points on their models: where cranes stand, and where
 * warning lights sit with their blink phase. The arrays in the unnamed namespace hold the raw
 * points, and the two tables at the end are the way to reach them. An entry there carries the
 * type's two numbers, a pointer to the points, a pointer to the phases (null for cranes) and the
 * point count. Points and phases are parallel arrays matched by index, so a change to one needs
 * the same change in the other. Nothing is computed or modified at run time.
 */
#include "world/StructCatalog.h"

#include <iterator>

// The crane positions on the top pieces of the towers and the aircraft-warning
// lights of the tall buildings, in the model space of each type's model:
// x across, y up from the model's base, z along the footprint, centred on the
// footprint. A light's phase is its blink group, 0 or 1.

namespace {

// 20/29, 3 x 3 cells, 1 level
constexpr Vector3 kStructCrane20_29[] = {
    {-6.6f, 11.0f, 18.25f}, {6.6f, 11.0f, -18.25f},
};
// 19/24, 2 x 2 cells, 1 level
constexpr Vector3 kStructCrane19_24[] = {
    {-5.5f, 11.0f, 8.0f},
};
// 20/14, 3 x 3 cells, 1 level
constexpr Vector3 kStructCrane20_14[] = {
    {-18.25f, 11.0f, -6.6f}, {18.25f, 11.0f, 6.6f},
};
// 19/29, 2 x 2 cells, 1 level
constexpr Vector3 kStructCrane19_29[] = {
    {6.0f, 11.0f, -7.5f},
};
// 20/19, 3 x 3 cells, 1 level
constexpr Vector3 kStructCrane20_19[] = {
    {-12.5f, 11.0f, 12.5f}, {12.5f, 11.0f, -12.5f},
};
// 19/19, 3 x 2 cells, 1 level
constexpr Vector3 kStructCrane19_19[] = {
    {12.5f, 11.0f, -5.0f},
};
// 20/24, 3 x 3 cells, 1 level
constexpr Vector3 kStructCrane20_24[] = {
    {-16.0f, 11.0f, -9.0f}, {16.0f, 11.0f, 9.0f},
};
// 19/14, 3 x 2 cells, 1 level
constexpr Vector3 kStructCrane19_14[] = {
    {-14.0f, 11.0f, 4.5f},
};

// 20/9, 3 x 3 cells, 7 levels
constexpr Vector3 kStructLight20_9[] = {
    {-15.5f, 64.0f, -19.0f}, {15.5f, 64.0f, -19.0f}, {15.5f, 64.0f, 19.0f}, {-15.5f, 64.0f, 19.0f},
    {-15.5f, 87.0f, -19.0f}, {15.5f, 87.0f, -19.0f}, {15.5f, 87.0f, 19.0f}, {-15.5f, 87.0f, 19.0f},
    {-15.5f, 108.5f, -19.0f}, {15.5f, 108.5f, -19.0f}, {15.5f, 108.5f, 19.0f}, {-15.5f, 108.5f, 19.0f},
};
// Phase i belongs to light i of the array above, so both need the same length. Only the light
// array is measured for the table's count, and nothing here compares the two, so an added light
// without an added phase would leave the count larger than this list. The lights come in rings of
// four corners from the bottom up, and the phase changes from ring to ring: lights 0 to 3 at
// height 64 have phase 1, lights 4 to 7 at 87 have 0, and lights 8 to 11 at 108.5 have 1. Light 5,
// for example, has phase 0.
constexpr uint8_t kStructBlink20_9[] = {1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1};
// 20/10, 3 x 3 cells, 9 levels
constexpr Vector3 kStructLight20_10[] = {
    {-15.5f, 82.5f, -19.0f}, {15.5f, 82.5f, -19.0f}, {15.5f, 82.5f, 19.0f}, {-15.5f, 82.5f, 19.0f},
    {-15.5f, 112.0f, -19.0f}, {15.5f, 112.0f, -19.0f}, {15.5f, 112.0f, 19.0f}, {-15.5f, 112.0f, 19.0f},
    {-15.5f, 139.5f, -19.0f}, {15.5f, 139.5f, -19.0f}, {15.5f, 139.5f, 19.0f}, {-15.5f, 139.5f, 19.0f},
};
// The top ring sits at 15.5 units per level: 9 x 15.5 = 139.5 here, as 7 x 15.5 = 108.5 for 20/9.
// The lower two rings are placed by hand-written heights, so a change in the number of levels
// means new values for all three rings, while the phases can stay.
constexpr uint8_t kStructBlink20_10[] = {1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1};
// 20/11, 3 x 3 cells, 11 levels
constexpr Vector3 kStructLight20_11[] = {
    {-15.5f, 100.5f, -19.0f}, {15.5f, 100.5f, -19.0f}, {15.5f, 100.5f, 19.0f}, {-15.5f, 100.5f, 19.0f},
    {-15.5f, 136.5f, -19.0f}, {15.5f, 136.5f, -19.0f}, {15.5f, 136.5f, 19.0f}, {-15.5f, 136.5f, 19.0f},
    {-15.5f, 170.5f, -19.0f}, {15.5f, 170.5f, -19.0f}, {15.5f, 170.5f, 19.0f}, {-15.5f, 170.5f, 19.0f},
};
// The corners keep the x and z of the lower buildings with this footprint, and only the heights
// grow, with the top ring at 11 x 15.5 = 170.5. Within a ring the order is (-x, -z), (+x, -z),
// (+x, +z), (-x, +z), a walk round the roof. Swapping corners inside one ring changes nothing in
// the blinking, since the four share a phase; moving one to another ring does.
constexpr uint8_t kStructBlink20_11[] = {1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1};
// 19/6, 2 x 2 cells, 6 levels
constexpr Vector3 kStructLight19_6[] = {
    {-10.5f, 55.0f, -12.5f}, {10.5f, 55.0f, -12.5f}, {10.5f, 55.0f, 12.5f}, {-10.5f, 55.0f, 12.5f},
    {-10.5f, 74.5f, -12.5f}, {10.5f, 74.5f, -12.5f}, {10.5f, 74.5f, 12.5f}, {-10.5f, 74.5f, 12.5f},
    {-10.5f, 93.0f, -12.5f}, {10.5f, 93.0f, -12.5f}, {10.5f, 93.0f, 12.5f}, {-10.5f, 93.0f, 12.5f},
};
// The smaller footprint brings the corners in: 2 cells across give x = 10.5 instead of 15.5 for 3,
// and 2 cells along z give 12.5 instead of 19. The top ring is again levels times 15.5, here 6 x
// 15.5 = 93.
constexpr uint8_t kStructBlink19_6[] = {1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1};
// 19/7, 2 x 2 cells, 8 levels
constexpr Vector3 kStructLight19_7[] = {
    {-10.5f, 73.0f, -12.5f}, {10.5f, 73.0f, -12.5f}, {10.5f, 73.0f, 12.5f}, {-10.5f, 73.0f, 12.5f},
    {-10.5f, 99.5f, -12.5f}, {10.5f, 99.5f, -12.5f}, {10.5f, 99.5f, 12.5f}, {-10.5f, 99.5f, 12.5f},
    {-10.5f, 124.0f, -12.5f}, {10.5f, 124.0f, -12.5f}, {10.5f, 124.0f, 12.5f}, {-10.5f, 124.0f, 12.5f},
};
constexpr uint8_t kStructBlink19_7[] = {1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1};
// 19/8, 2 x 2 cells, 10 levels
constexpr Vector3 kStructLight19_8[] = {
    {-10.5f, 91.5f, -12.5f}, {10.5f, 91.5f, -12.5f}, {10.5f, 91.5f, 12.5f}, {-10.5f, 91.5f, 12.5f},
    {-10.5f, 124.5f, -12.5f}, {10.5f, 124.5f, -12.5f}, {10.5f, 124.5f, 12.5f}, {-10.5f, 124.5f, 12.5f},
    {-10.5f, 155.0f, -12.5f}, {10.5f, 155.0f, -12.5f}, {10.5f, 155.0f, 12.5f}, {-10.5f, 155.0f, 12.5f},
};
// Top ring at 10 x 15.5 = 155, with the same corner order and one phase per ring as the 6 and 8
// level types of this footprint.
constexpr uint8_t kStructBlink19_8[] = {1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1};
// 20/0, 3 x 3 cells, 7 levels
constexpr Vector3 kStructLight20_0[] = {
    {-15.5f, 64.0f, -19.0f}, {15.5f, 64.0f, -19.0f}, {15.5f, 64.0f, 19.0f}, {-15.5f, 64.0f, 19.0f},
    {0.0f, 64.0f, -19.0f}, {15.5f, 64.0f, 0.0f}, {0.0f, 64.0f, 19.0f}, {-15.5f, 64.0f, 0.0f},
    {-15.5f, 87.0f, -19.0f}, {15.5f, 87.0f, -19.0f}, {15.5f, 87.0f, 19.0f}, {-15.5f, 87.0f, 19.0f},
    {0.0f, 87.0f, -19.0f}, {15.5f, 87.0f, 0.0f}, {0.0f, 87.0f, 19.0f}, {-15.5f, 87.0f, 0.0f},
    {-15.5f, 108.5f, -19.0f}, {15.5f, 108.5f, -19.0f}, {15.5f, 108.5f, 19.0f}, {-15.5f, 108.5f, 19.0f},
    {0.0f, 108.5f, -19.0f}, {15.5f, 108.5f, 0.0f}, {0.0f, 108.5f, 19.0f}, {-15.5f, 108.5f, 0.0f},
};
// Twenty-four lights in three groups of eight: four corners, then the four midpoints of the sides.
// Corners and midpoints take opposite phases, and both flip with the next group, so a light
// differs from its neighbours round the building and from the one above it. At x = 0, z = -19 the
// lights are numbers 4, 12 and 20 with phases 0, 1 and 0; the corner at x = -15.5, z = -19 has
// numbers 0, 8 and 16 with phases 1, 0 and 1. The run of eight zeros is therefore two halves:
// midpoints of the lowest group, then corners of the middle one.
constexpr uint8_t kStructBlink20_0[] = {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0};
// 20/1, 3 x 3 cells, 9 levels
constexpr Vector3 kStructLight20_1[] = {
    {-15.5f, 82.5f, -19.0f}, {15.5f, 82.5f, -19.0f}, {15.5f, 82.5f, 19.0f}, {-15.5f, 82.5f, 19.0f},
    {0.0f, 82.5f, -19.0f}, {15.5f, 82.5f, 0.0f}, {0.0f, 82.5f, 19.0f}, {-15.5f, 82.5f, 0.0f},
    {-15.5f, 112.0f, -19.0f}, {15.5f, 112.0f, -19.0f}, {15.5f, 112.0f, 19.0f}, {-15.5f, 112.0f, 19.0f},
    {0.0f, 112.0f, -19.0f}, {15.5f, 112.0f, 0.0f}, {0.0f, 112.0f, 19.0f}, {-15.5f, 112.0f, 0.0f},
    {-15.5f, 139.5f, -19.0f}, {15.5f, 139.5f, -19.0f}, {15.5f, 139.5f, 19.0f}, {-15.5f, 139.5f, 19.0f},
    {0.0f, 139.5f, -19.0f}, {15.5f, 139.5f, 0.0f}, {0.0f, 139.5f, 19.0f}, {-15.5f, 139.5f, 0.0f},
};
// The same checkerboard on the 9 level heights: light 13 at (15.5, 112, 0) has phase 1, while
// light 5 below it and light 21 above it have 0. The array order is not the order round the roof,
// which would go 0, 4, 1, 5, 2, 6, 3, 7.
constexpr uint8_t kStructBlink20_1[] = {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0};
// 20/2, 3 x 3 cells, 11 levels
constexpr Vector3 kStructLight20_2[] = {
    {-15.5f, 100.5f, -19.0f}, {15.5f, 100.5f, -19.0f}, {15.5f, 100.5f, 19.0f}, {-15.5f, 100.5f, 19.0f},
    {0.0f, 100.5f, -19.0f}, {15.5f, 100.5f, 0.0f}, {0.0f, 100.5f, 19.0f}, {-15.5f, 100.5f, 0.0f},
    {-15.5f, 136.5f, -19.0f}, {15.5f, 136.5f, -19.0f}, {15.5f, 136.5f, 19.0f}, {-15.5f, 136.5f, 19.0f},
    {0.0f, 136.5f, -19.0f}, {15.5f, 136.5f, 0.0f}, {0.0f, 136.5f, 19.0f}, {-15.5f, 136.5f, 0.0f},
    {-15.5f, 170.5f, -19.0f}, {15.5f, 170.5f, -19.0f}, {15.5f, 170.5f, 19.0f}, {-15.5f, 170.5f, 19.0f},
    {0.0f, 170.5f, -19.0f}, {15.5f, 170.5f, 0.0f}, {0.0f, 170.5f, 19.0f}, {-15.5f, 170.5f, 0.0f},
};
// Light 16, a corner at height 170.5, has phase 1, and light 20, the midpoint beside it, has 0. A
// group must keep its eight entries as corners first and midpoints second, or the alternation
// round the building is lost.
constexpr uint8_t kStructBlink20_2[] = {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0};
// 19/9, 2 x 2 cells, 6 levels
constexpr Vector3 kStructLight19_9[] = {
    {-10.5f, 55.0f, -12.5f}, {10.5f, 55.0f, -12.5f}, {10.5f, 55.0f, 12.5f}, {-10.5f, 55.0f, 12.5f},
    {-10.5f, 74.5f, -12.5f}, {10.5f, 74.5f, -12.5f}, {10.5f, 74.5f, 12.5f}, {-10.5f, 74.5f, 12.5f},
    {-10.5f, 93.0f, -12.5f}, {10.5f, 93.0f, -12.5f}, {10.5f, 93.0f, 12.5f}, {-10.5f, 93.0f, 12.5f},
};
// Points and phases equal those of 19/6, but they are a separate copy: an edit to one type does
// not reach the other.
constexpr uint8_t kStructBlink19_9[] = {1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1};
// 19/10, 2 x 2 cells, 8 levels
constexpr Vector3 kStructLight19_10[] = {
    {-10.5f, 73.0f, -12.5f}, {10.5f, 73.0f, -12.5f}, {10.5f, 73.0f, 12.5f}, {-10.5f, 73.0f, 12.5f},
    {-10.5f, 99.5f, -12.5f}, {10.5f, 99.5f, -12.5f}, {10.5f, 99.5f, 12.5f}, {-10.5f, 99.5f, 12.5f},
    {-10.5f, 124.0f, -12.5f}, {10.5f, 124.0f, -12.5f}, {10.5f, 124.0f, 12.5f}, {-10.5f, 124.0f, 12.5f},
};
// Same values as 19/7, again held separately for this type.
constexpr uint8_t kStructBlink19_10[] = {1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1};
// 19/11, 2 x 2 cells, 10 levels
constexpr Vector3 kStructLight19_11[] = {
    {-10.5f, 91.5f, -12.5f}, {10.5f, 91.5f, -12.5f}, {10.5f, 91.5f, 12.5f}, {-10.5f, 91.5f, 12.5f},
    {-10.5f, 124.5f, -12.5f}, {10.5f, 124.5f, -12.5f}, {10.5f, 124.5f, 12.5f}, {-10.5f, 124.5f, 12.5f},
    {-10.5f, 155.0f, -12.5f}, {10.5f, 155.0f, -12.5f}, {10.5f, 155.0f, 12.5f}, {-10.5f, 155.0f, 12.5f},
};
// Same values as 19/8. A height changed there has to be changed here too if the two are to stay
// alike.
constexpr uint8_t kStructBlink19_11[] = {1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1};
// 20/3, 3 x 3 cells, 7 levels
constexpr Vector3 kStructLight20_3[] = {
    {-15.5f, 49.0f, -19.0f}, {15.5f, 49.0f, -19.0f}, {15.5f, 49.0f, 19.0f}, {-15.5f, 49.0f, 19.0f},
    {-15.5f, 64.5f, -19.0f}, {15.5f, 64.5f, -19.0f}, {15.5f, 64.5f, 19.0f}, {-15.5f, 64.5f, 19.0f},
    {-15.5f, 80.0f, -19.0f}, {15.5f, 80.0f, -19.0f}, {15.5f, 80.0f, 19.0f}, {-15.5f, 80.0f, 19.0f},
    {-15.5f, 95.0f, -19.0f}, {15.5f, 95.0f, -19.0f}, {15.5f, 95.0f, 19.0f}, {-15.5f, 95.0f, 19.0f},
    {-15.5f, 110.5f, -19.0f}, {15.5f, 110.5f, -19.0f}, {15.5f, 110.5f, 19.0f}, {-15.5f, 110.5f, 19.0f},
};
// Five rings instead of three, starting lower at 49 and rising by about 15.5 to 110.5. With an odd
// number of rings and alternating phases, the lowest and the highest ring blink together in phase
// 1.
constexpr uint8_t kStructBlink20_3[] = {1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1};
// 20/4, 3 x 3 cells, 9 levels
constexpr Vector3 kStructLight20_4[] = {
    {-15.5f, 63.0f, -19.0f}, {15.5f, 63.0f, -19.0f}, {15.5f, 63.0f, 19.0f}, {-15.5f, 63.0f, 19.0f},
    {-15.5f, 83.0f, -19.0f}, {15.5f, 83.0f, -19.0f}, {15.5f, 83.0f, 19.0f}, {-15.5f, 83.0f, 19.0f},
    {-15.5f, 102.5f, -19.0f}, {15.5f, 102.5f, -19.0f}, {15.5f, 102.5f, 19.0f}, {-15.5f, 102.5f, 19.0f},
    {-15.5f, 122.5f, -19.0f}, {15.5f, 122.5f, -19.0f}, {15.5f, 122.5f, 19.0f}, {-15.5f, 122.5f, 19.0f},
    {-15.5f, 142.0f, -19.0f}, {15.5f, 142.0f, -19.0f}, {15.5f, 142.0f, 19.0f}, {-15.5f, 142.0f, 19.0f},
};
// Light i lies in ring i / 4 (whole division), and even rings have phase 1. Light 13 at (15.5,
// 122.5, -19) is in ring 3 and so has phase 0.
constexpr uint8_t kStructBlink20_4[] = {1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1};
// 20/5, 3 x 3 cells, 11 levels
constexpr Vector3 kStructLight20_5[] = {
    {-15.5f, 77.0f, -19.0f}, {15.5f, 77.0f, -19.0f}, {15.5f, 77.0f, 19.0f}, {-15.5f, 77.0f, 19.0f},
    {-15.5f, 101.0f, -19.0f}, {15.5f, 101.0f, -19.0f}, {15.5f, 101.0f, 19.0f}, {-15.5f, 101.0f, 19.0f},
    {-15.5f, 125.5f, -19.0f}, {15.5f, 125.5f, -19.0f}, {15.5f, 125.5f, 19.0f}, {-15.5f, 125.5f, 19.0f},
    {-15.5f, 149.5f, -19.0f}, {15.5f, 149.5f, -19.0f}, {15.5f, 149.5f, 19.0f}, {-15.5f, 149.5f, 19.0f},
    {-15.5f, 174.0f, -19.0f}, {15.5f, 174.0f, -19.0f}, {15.5f, 174.0f, 19.0f}, {-15.5f, 174.0f, 19.0f},
};
// Ring steps of 24 to 24.5 spread the five rings over the taller building. The top ring at 174
// does not follow the 15.5 per level seen in the three-ring types, which would give 170.5.
constexpr uint8_t kStructBlink20_5[] = {1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1};
// 19/3, 3 x 2 cells, 6 levels
constexpr Vector3 kStructLight19_3[] = {
    {-15.5f, 55.0f, -12.5f}, {15.5f, 55.0f, -12.5f}, {15.5f, 55.0f, 12.5f}, {-15.5f, 55.0f, 12.5f},
    {-15.5f, 74.5f, -12.5f}, {15.5f, 74.5f, -12.5f}, {15.5f, 74.5f, 12.5f}, {-15.5f, 74.5f, 12.5f},
    {-15.5f, 93.0f, -12.5f}, {15.5f, 93.0f, -12.5f}, {15.5f, 93.0f, 12.5f}, {-15.5f, 93.0f, 12.5f},
};
// A footprint of 3 x 2 cells combines the two earlier half-widths: x = 15.5 from 3 cells and z =
// 12.5 from 2 cells. The heights are those of the 6 level type 19/6.
constexpr uint8_t kStructBlink19_3[] = {1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1};
// 19/4, 3 x 2 cells, 8 levels
constexpr Vector3 kStructLight19_4[] = {
    {-15.5f, 73.0f, -12.5f}, {15.5f, 73.0f, -12.5f}, {15.5f, 73.0f, 12.5f}, {-15.5f, 73.0f, 12.5f},
    {-15.5f, 99.5f, -12.5f}, {15.5f, 99.5f, -12.5f}, {15.5f, 99.5f, 12.5f}, {-15.5f, 99.5f, 12.5f},
    {-15.5f, 124.0f, -12.5f}, {15.5f, 124.0f, -12.5f}, {15.5f, 124.0f, 12.5f}, {-15.5f, 124.0f, 12.5f},
};
// Heights of the 8 level type 19/7 on the wider footprint; twelve phases for twelve lights,
// changing after every fourth.
constexpr uint8_t kStructBlink19_4[] = {1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1};
// 19/5, 3 x 2 cells, 10 levels
constexpr Vector3 kStructLight19_5[] = {
    {-15.5f, 91.5f, -12.5f}, {15.5f, 91.5f, -12.5f}, {15.5f, 91.5f, 12.5f}, {-15.5f, 91.5f, 12.5f},
    {-15.5f, 124.5f, -12.5f}, {15.5f, 124.5f, -12.5f}, {15.5f, 124.5f, 12.5f}, {-15.5f, 124.5f, 12.5f},
    {-15.5f, 155.0f, -12.5f}, {15.5f, 155.0f, -12.5f}, {15.5f, 155.0f, 12.5f}, {-15.5f, 155.0f, 12.5f},
};
// Heights of the 10 level type 19/8. Only x differs from that type, 15.5 instead of 10.5.
constexpr uint8_t kStructBlink19_5[] = {1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1};
// 20/6, 3 x 3 cells, 7 levels
constexpr Vector3 kStructLight20_6[] = {
    {-15.5f, 64.0f, -19.0f}, {15.5f, 64.0f, -19.0f}, {15.5f, 64.0f, 19.0f}, {-15.5f, 64.0f, 19.0f},
    {-15.5f, 87.0f, -19.0f}, {15.5f, 87.0f, -19.0f}, {15.5f, 87.0f, 19.0f}, {-15.5f, 87.0f, 19.0f},
    {-15.5f, 108.5f, -19.0f}, {15.5f, 108.5f, -19.0f}, {15.5f, 108.5f, 19.0f}, {-15.5f, 108.5f, 19.0f},
};
// Equal to the lists of 20/9, which has the same footprint and number of levels. Compared with
// 20/0, only the midpoint lights are left out.
constexpr uint8_t kStructBlink20_6[] = {1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1};
// 20/7, 3 x 3 cells, 9 levels
constexpr Vector3 kStructLight20_7[] = {
    {-15.5f, 82.5f, -19.0f}, {15.5f, 82.5f, -19.0f}, {15.5f, 82.5f, 19.0f}, {-15.5f, 82.5f, 19.0f},
    {-15.5f, 112.0f, -19.0f}, {15.5f, 112.0f, -19.0f}, {15.5f, 112.0f, 19.0f}, {-15.5f, 112.0f, 19.0f},
    {-15.5f, 139.5f, -19.0f}, {15.5f, 139.5f, -19.0f}, {15.5f, 139.5f, 19.0f}, {-15.5f, 139.5f, 19.0f},
};
// Equal to 20/10; the corners are also those of 20/1, without its midpoints.
constexpr uint8_t kStructBlink20_7[] = {1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1};
// 20/8, 3 x 3 cells, 11 levels
constexpr Vector3 kStructLight20_8[] = {
    {-15.5f, 100.5f, -19.0f}, {15.5f, 100.5f, -19.0f}, {15.5f, 100.5f, 19.0f}, {-15.5f, 100.5f, 19.0f},
    {-15.5f, 136.5f, -19.0f}, {15.5f, 136.5f, -19.0f}, {15.5f, 136.5f, 19.0f}, {-15.5f, 136.5f, 19.0f},
    {-15.5f, 170.5f, -19.0f}, {15.5f, 170.5f, -19.0f}, {15.5f, 170.5f, 19.0f}, {-15.5f, 170.5f, 19.0f},
};
// Equal to 20/11, stored apart so that this type can be changed alone.
constexpr uint8_t kStructBlink20_8[] = {1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1};
// 19/0, 3 x 2 cells, 6 levels
constexpr Vector3 kStructLight19_0[] = {
    {-15.5f, 55.0f, -12.5f}, {15.5f, 55.0f, -12.5f}, {15.5f, 55.0f, 12.5f}, {-15.5f, 55.0f, 12.5f},
    {-15.5f, 74.5f, -12.5f}, {15.5f, 74.5f, -12.5f}, {15.5f, 74.5f, 12.5f}, {-15.5f, 74.5f, 12.5f},
    {-15.5f, 93.0f, -12.5f}, {15.5f, 93.0f, -12.5f}, {15.5f, 93.0f, 12.5f}, {-15.5f, 93.0f, 12.5f},
};
// Equal to 19/3, so the two types have the same lights although their table entries point to
// different arrays.
constexpr uint8_t kStructBlink19_0[] = {1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1};
// 19/1, 3 x 2 cells, 8 levels
constexpr Vector3 kStructLight19_1[] = {
    {-15.5f, 73.0f, -12.5f}, {15.5f, 73.0f, -12.5f}, {15.5f, 73.0f, 12.5f}, {-15.5f, 73.0f, 12.5f},
    {-15.5f, 99.5f, -12.5f}, {15.5f, 99.5f, -12.5f}, {15.5f, 99.5f, 12.5f}, {-15.5f, 99.5f, 12.5f},
    {-15.5f, 124.0f, -12.5f}, {15.5f, 124.0f, -12.5f}, {15.5f, 124.0f, 12.5f}, {-15.5f, 124.0f, 12.5f},
};
// Equal to 19/4, with the middle ring at 99.5 in the opposite phase to the rings at 73 and 124.
constexpr uint8_t kStructBlink19_1[] = {1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1};
// 19/2, 3 x 2 cells, 10 levels
constexpr Vector3 kStructLight19_2[] = {
    {-15.5f, 91.5f, -12.5f}, {15.5f, 91.5f, -12.5f}, {15.5f, 91.5f, 12.5f}, {-15.5f, 91.5f, 12.5f},
    {-15.5f, 124.5f, -12.5f}, {15.5f, 124.5f, -12.5f}, {15.5f, 124.5f, 12.5f}, {-15.5f, 124.5f, 12.5f},
    {-15.5f, 155.0f, -12.5f}, {15.5f, 155.0f, -12.5f}, {15.5f, 155.0f, 12.5f}, {-15.5f, 155.0f, 12.5f},
};
// Equal to 19/5, with the middle ring at 124.5 in the opposite phase to the other two.
constexpr uint8_t kStructBlink19_2[] = {1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1};
// 41/3, 3 x 4 cells, 9 levels
constexpr Vector3 kStructLight41_3[] = {
    {-15.5f, 82.5f, -25.5f}, {15.5f, 82.5f, -25.5f}, {15.5f, 82.5f, 25.5f}, {-15.5f, 82.5f, 25.5f},
    {-15.5f, 112.0f, -25.5f}, {15.5f, 112.0f, -25.5f}, {15.5f, 112.0f, 25.5f}, {-15.5f, 112.0f, 25.5f},
    {-15.5f, 139.5f, -25.5f}, {15.5f, 139.5f, -25.5f}, {15.5f, 139.5f, 25.5f}, {-15.5f, 139.5f, 25.5f},
};
// Four cells along z move the corners out to 25.5, while x stays at 15.5 for 3 cells. The heights
// are those of the other three-ring types with 9 levels, such as 20/10.
constexpr uint8_t kStructBlink41_3[] = {1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1};
// 30/0, 3 x 3 cells, 12 levels
constexpr Vector3 kStructLight30_0[] = {
    {0.0f, 236.0f, 0.0f}, {-22.0f, 60.0f, -22.0f}, {22.0f, 60.0f, -22.0f}, {22.0f, 60.0f, 22.0f},
    {-22.0f, 60.0f, 22.0f}, {-13.5f, 120.0f, -13.5f}, {13.5f, 120.0f, -13.5f}, {13.5f, 120.0f, 13.5f},
    {-13.5f, 120.0f, 13.5f}, {-6.5f, 180.0f, -6.5f}, {6.5f, 180.0f, -6.5f}, {6.5f, 180.0f, 6.5f},
    {-6.5f, 180.0f, 6.5f},
};
// The first light is the single one on the centre line at 236, ahead of the lower rings, so the
// phases don't start with a group of four. Then come rings at 60, 120 and 180, which narrow from
// 22 to 13.5 to 6.5. From the bottom up the phases are 0, 1, 0 and 1 for the top light. Dropping
// the leading 1 would shift the others by one place and mix phases within the rings.
constexpr uint8_t kStructBlink30_0[] = {1, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0};
// 30/1, 2 x 2 cells, 7 levels
constexpr Vector3 kStructLight30_1[] = {
    {0.0f, 121.0f, 0.0f}, {-9.0f, 88.3f, -9.0f}, {9.0f, 88.3f, -9.0f}, {9.0f, 88.3f, 9.0f},
    {-9.0f, 88.3f, 9.0f},
};
constexpr uint8_t kStructBlink30_1[] = {1, 0, 0, 0, 0};
// 18/1, 2 x 2 cells, 5 levels
constexpr Vector3 kStructLight18_1[] = {
    {-10.5f, 98.5f, -12.5f}, {10.5f, 98.5f, -12.5f}, {10.5f, 98.5f, 12.5f}, {-10.5f, 98.5f, 12.5f},
    {0.0f, 98.5f, -12.5f}, {10.5f, 98.5f, 0.0f}, {0.0f, 98.5f, 12.5f}, {-10.5f, 98.5f, 0.0f},
};
// All eight lights share one height, so the alternation runs only round the edge: corners in phase
// 1, side midpoints in phase 0.
constexpr uint8_t kStructBlink18_1[] = {1, 1, 1, 1, 0, 0, 0, 0};
// 15/0, 2 x 2 cells, 5 levels
constexpr Vector3 kStructLight15_0[] = {
    {-10.5f, 98.5f, -12.5f}, {10.5f, 98.5f, -12.5f}, {10.5f, 98.5f, 12.5f}, {-10.5f, 98.5f, 12.5f},
    {0.0f, 98.5f, -12.5f}, {10.5f, 98.5f, 0.0f}, {0.0f, 98.5f, 12.5f}, {-10.5f, 98.5f, 0.0f},
    {-4.0f, 99.5f, 0.0f}, {4.0f, 99.5f, 0.0f},
};
// The first eight lights and phases are those of 18/1. The last two, at x = -4 and x = 4 on the
// middle line and one unit higher, blink with the corners.
constexpr uint8_t kStructBlink15_0[] = {1, 1, 1, 1, 0, 0, 0, 0, 1, 1};
// 15/3, 3 x 3 cells, 4 levels
constexpr Vector3 kStructLight15_3[] = {
    {-15.5f, 78.5f, -19.0f}, {15.5f, 78.5f, -19.0f}, {15.5f, 78.5f, 19.0f}, {-15.5f, 78.5f, 19.0f},
    {-5.0f, 78.5f, -19.0f}, {5.0f, 78.5f, -19.0f}, {15.5f, 78.5f, -6.5f}, {15.5f, 78.5f, 6.5f},
    {5.0f, 78.5f, 19.0f}, {-5.0f, 78.5f, 19.0f}, {-15.5f, 78.5f, 6.5f}, {-15.5f, 78.5f, -6.5f},
};
// Two lights per side stand between the corners instead of one midpoint, and all eight have phase
// 0. Along a side the phases therefore read 1, 0, 0, 1, as on z = -19 at x = -15.5, -5, 5 and
// 15.5.
constexpr uint8_t kStructBlink15_3[] = {1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
// 18/2, 2 x 1 cells, 4 levels
constexpr Vector3 kStructLight18_2[] = {
    {-10.5f, 78.5f, -6.5f}, {10.5f, 78.5f, -6.5f}, {10.5f, 78.5f, 6.5f}, {-10.5f, 78.5f, 6.5f},
    {0.0f, 78.5f, -6.5f}, {10.5f, 78.5f, 0.0f}, {0.0f, 78.5f, 6.5f}, {-10.5f, 78.5f, 0.0f},
};
// One cell along z gives corners at only z = 6.5, but the midpoints of the short sides are kept,
// so the count stays at eight.
constexpr uint8_t kStructBlink18_2[] = {1, 1, 1, 1, 0, 0, 0, 0};
// 18/3, 2 x 2 cells, 4 levels
constexpr Vector3 kStructLight18_3[] = {
    {-10.5f, 78.5f, -12.5f}, {10.5f, 78.5f, -12.5f}, {10.5f, 78.5f, 12.5f}, {-10.5f, 78.5f, 12.5f},
    {0.0f, 78.5f, -12.5f}, {10.5f, 78.5f, 0.0f}, {0.0f, 78.5f, 12.5f}, {-10.5f, 78.5f, 0.0f},
};
// As 18/2 with z doubled in cells, 12.5 instead of 6.5; height and phases are unchanged.
constexpr uint8_t kStructBlink18_3[] = {1, 1, 1, 1, 0, 0, 0, 0};
// 15/1, 3 x 3 cells, 5 levels
constexpr Vector3 kStructLight15_1[] = {
    {-15.5f, 98.5f, -19.0f}, {15.5f, 98.5f, -19.0f}, {15.5f, 98.5f, 19.0f}, {-15.5f, 98.5f, 19.0f},
    {0.0f, 98.5f, -19.0f}, {15.5f, 98.5f, 0.0f}, {0.0f, 98.5f, 19.0f}, {-15.5f, 98.5f, 0.0f},
};
// The wider 3 x 3 form of the single-height pattern: x = 15.5, z = 19, at 98.5 like the other 5
// level types.
constexpr uint8_t kStructBlink15_1[] = {1, 1, 1, 1, 0, 0, 0, 0};
// 41/9, 3 x 3 cells, 9 levels
constexpr Vector3 kStructLight41_9[] = {
    {0.0f, 178.0f, 0.0f}, {-21.0f, 60.0f, -21.0f}, {21.0f, 60.0f, -21.0f}, {21.0f, 60.0f, 21.0f},
    {-21.0f, 60.0f, 21.0f}, {-9.5f, 115.0f, -9.5f}, {9.5f, 115.0f, -9.5f}, {9.5f, 115.0f, 9.5f},
    {-9.5f, 115.0f, 9.5f},
};
// The centre light comes first, as in 30/0, but with two rings: phase 0 at 60 and phase 1 at 115.
// The centre light at 178 also has phase 1, so it blinks together with the upper ring.
constexpr uint8_t kStructBlink41_9[] = {1, 0, 0, 0, 0, 1, 1, 1, 1};

} // namespace

// The first two numbers of an entry are the type, the same pair as in its array's name. They are
// not sorted, so a search can't stop early or halve the table. The null phase pointer marks that
// cranes have no phases and must not be read through. The counts come from the arrays, 2 for 20/29
// and 1 for 19/24, so an added crane is picked up by itself. The table's size is a separate
// constant: too many entries fail to compile, too few leave zeroed ones at the end. In the
// two-crane types the second point mirrors the first through the centre.
const StructListEntry g_StructCranePointLists[kStructCranePointListCount] = {
    {20, 29, {kStructCrane20_29, nullptr, static_cast<int32_t>(std::size(kStructCrane20_29))}},
    {19, 24, {kStructCrane19_24, nullptr, static_cast<int32_t>(std::size(kStructCrane19_24))}},
    {20, 14, {kStructCrane20_14, nullptr, static_cast<int32_t>(std::size(kStructCrane20_14))}},
    {19, 29, {kStructCrane19_29, nullptr, static_cast<int32_t>(std::size(kStructCrane19_29))}},
    {20, 19, {kStructCrane20_19, nullptr, static_cast<int32_t>(std::size(kStructCrane20_19))}},
    {19, 19, {kStructCrane19_19, nullptr, static_cast<int32_t>(std::size(kStructCrane19_19))}},
    {20, 24, {kStructCrane20_24, nullptr, static_cast<int32_t>(std::size(kStructCrane20_24))}},
    {19, 14, {kStructCrane19_14, nullptr, static_cast<int32_t>(std::size(kStructCrane19_14))}},
};

// Unsorted like the crane table, and no type stands in both. The entries only point to the arrays
// above, which live as long as the program, so nothing here is to be freed. Light array, phase
// array and count are named separately in an entry, and the compiler accepts a mismatch: pairing
// the 24 lights of 20/0 with a list of 12 phases would still build. For a new type, add both
// arrays, add the entry with its three matching names, and raise the count constant. Types without
// an entry simply have no light list here.
const StructListEntry g_StructWarningLightLists[kStructWarningLightListCount] = {
    {20, 9, {kStructLight20_9, kStructBlink20_9, static_cast<int32_t>(std::size(kStructLight20_9))}},
    {20, 10, {kStructLight20_10, kStructBlink20_10, static_cast<int32_t>(std::size(kStructLight20_10))}},
    {20, 11, {kStructLight20_11, kStructBlink20_11, static_cast<int32_t>(std::size(kStructLight20_11))}},
    {19, 6, {kStructLight19_6, kStructBlink19_6, static_cast<int32_t>(std::size(kStructLight19_6))}},
    {19, 7, {kStructLight19_7, kStructBlink19_7, static_cast<int32_t>(std::size(kStructLight19_7))}},
    {19, 8, {kStructLight19_8, kStructBlink19_8, static_cast<int32_t>(std::size(kStructLight19_8))}},
    {20, 0, {kStructLight20_0, kStructBlink20_0, static_cast<int32_t>(std::size(kStructLight20_0))}},
    {20, 1, {kStructLight20_1, kStructBlink20_1, static_cast<int32_t>(std::size(kStructLight20_1))}},
    {20, 2, {kStructLight20_2, kStructBlink20_2, static_cast<int32_t>(std::size(kStructLight20_2))}},
    {19, 9, {kStructLight19_9, kStructBlink19_9, static_cast<int32_t>(std::size(kStructLight19_9))}},
    {19, 10, {kStructLight19_10, kStructBlink19_10, static_cast<int32_t>(std::size(kStructLight19_10))}},
    {19, 11, {kStructLight19_11, kStructBlink19_11, static_cast<int32_t>(std::size(kStructLight19_11))}},
    {20, 3, {kStructLight20_3, kStructBlink20_3, static_cast<int32_t>(std::size(kStructLight20_3))}},
    {20, 4, {kStructLight20_4, kStructBlink20_4, static_cast<int32_t>(std::size(kStructLight20_4))}},
    {20, 5, {kStructLight20_5, kStructBlink20_5, static_cast<int32_t>(std::size(kStructLight20_5))}},
    {19, 3, {kStructLight19_3, kStructBlink19_3, static_cast<int32_t>(std::size(kStructLight19_3))}},
    {19, 4, {kStructLight19_4, kStructBlink19_4, static_cast<int32_t>(std::size(kStructLight19_4))}},
    {19, 5, {kStructLight19_5, kStructBlink19_5, static_cast<int32_t>(std::size(kStructLight19_5))}},
    {20, 6, {kStructLight20_6, kStructBlink20_6, static_cast<int32_t>(std::size(kStructLight20_6))}},
    {20, 7, {kStructLight20_7, kStructBlink20_7, static_cast<int32_t>(std::size(kStructLight20_7))}},
    {20, 8, {kStructLight20_8, kStructBlink20_8, static_cast<int32_t>(std::size(kStructLight20_8))}},
    {19, 0, {kStructLight19_0, kStructBlink19_0, static_cast<int32_t>(std::size(kStructLight19_0))}},
    {19, 1, {kStructLight19_1, kStructBlink19_1, static_cast<int32_t>(std::size(kStructLight19_1))}},
    {19, 2, {kStructLight19_2, kStructBlink19_2, static_cast<int32_t>(std::size(kStructLight19_2))}},
    {41, 3, {kStructLight41_3, kStructBlink41_3, static_cast<int32_t>(std::size(kStructLight41_3))}},
    {30, 0, {kStructLight30_0, kStructBlink30_0, static_cast<int32_t>(std::size(kStructLight30_0))}},
    {30, 1, {kStructLight30_1, kStructBlink30_1, static_cast<int32_t>(std::size(kStructLight30_1))}},
    {18, 1, {kStructLight18_1, kStructBlink18_1, static_cast<int32_t>(std::size(kStructLight18_1))}},
    {15, 0, {kStructLight15_0, kStructBlink15_0, static_cast<int32_t>(std::size(kStructLight15_0))}},
    {15, 3, {kStructLight15_3, kStructBlink15_3, static_cast<int32_t>(std::size(kStructLight15_3))}},
    {18, 2, {kStructLight18_2, kStructBlink18_2, static_cast<int32_t>(std::size(kStructLight18_2))}},
    {18, 3, {kStructLight18_3, kStructBlink18_3, static_cast<int32_t>(std::size(kStructLight18_3))}},
    {15, 1, {kStructLight15_1, kStructBlink15_1, static_cast<int32_t>(std::size(kStructLight15_1))}},
    {41, 9, {kStructLight41_9, kStructBlink41_9, static_cast<int32_t>(std::size(kStructLight41_9))}},
};
