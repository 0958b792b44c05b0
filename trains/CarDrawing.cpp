/*
 * Turns a car's two path points into a world matrix and submits its models as draw items. A draw
 * call first tests the car's midpoint against the cell window and the level cut, then resolves the
 * model entry through the slot's formation table, and only then builds the matrix and submits
 * body, night and container models with it. The turned flag found during the entry lookup also
 * feeds the angles, so the lookup has to come before the matrix. Nothing is kept between calls;
 * the model manager, train table and GLib pointer are only read here.
 */
#include "trains/CarDrawing.h"

#include "core/WorldPointers.h"
#include "math/MatrixMath.h"
#include "render/GLib.h"
#include "render/MapScene.h"
#include "render/ModelPlacement.h"
#include "trains/TrainModels.h"
#include "trains/TrainOperation.h"

#include <cmath>
#include <numbers>

namespace {

constexpr float kCarDrawMapToWorld = 0.625f; // 20 world units per 32 map units
constexpr float kCarDrawUnitsPerCell = 32.0f;
constexpr float kCarDrawQuarterTurn = 1.570796f;
constexpr float kCarDrawHalfTurn = std::numbers::pi_v<float>;

// The cell of a map position, rounded toward zero, in the window, and its
// level not above the height cut.
bool IsCarInDrawWindow(const CarDrawWindow& window, float x, float y, float z)
{
    // Truncation puts x from -31 to 31 in cell 0, so a car just off the low edge still counts as
    // standing in the first cell.
    const int cellX = static_cast<int>(x / kCarDrawUnitsPerCell);
    const int cellY = static_cast<int>(y / kCarDrawUnitsPerCell);
    if (cellX < window.X0 || cellX > window.X1 || cellY < window.Y0 || cellY > window.Y1)
        return false;
    return GetMapSceneLevelCut() >= static_cast<int>(z / kCarDrawUnitsPerCell);
}

// The car model entry drawn for car `car` of the slot, or -1: the formation
// table's entry, its turned counterpart when the car stands turned, and the
// counterpart of that when the formation is drawn from its other end. The
// stored indexes come from the catalogue file and are checked against the
// type's car model count at every step.
int DrawnCarModelEntry(const TrainModelSlot& slot, int car, bool* turned)
{
    *turned = false;
    const TrainTypeRecord* type = slot.Type;
    const int n = slot.FormationLength;
    // A formation of n cars is stored at formations[n - 1], so n must be at least 1, and car must
    // be below n.
    if (!type || n < 1 || n > kTrainTypeMaxCars || car < 0 || car >= n)
        return -1;
    const int count = std::min(type->carModelCount, kTrainTypeCarModelSlots);
    const FormationTable& table = type->formations[n - 1];
    int e = table.carModel[car];
    *turned = table.turned[car] == 1;
    // The flag is already written at this point, so a caller that needs only the turn may ignore a
    // -1 result.
    if (e >= count)
        return -1;
    if (*turned) {
        e = type->carModels[e].turnedCounterpart;
        if (e >= count)
            return -1;
    }
    // Only the model entry is swapped here; the turned flag stays as the table gave it, so drawing
    // from the other end does not change the yaw.
    if (slot.Reversed) {
        e = type->carModels[e].turnedCounterpart;
        if (e >= count)
            return -1;
    }
    return e;
}

// Expects an entry and car that DrawnCarModelEntry has accepted: it indexes Models, CarLoads and
// the formation table without further checks.
void SubmitTrainCarModels(const CTrainModelManager& models, const TrainModelSlot& slot, int entry, int car,
                     const Matrix4& world)
{
    const TrainCarModels& pair = slot.Models[entry];
    if (pair.Body)
        SubmitDrawModel(kCarDrawBucket, pair.Body, 0.0f, world, kCarLightOnMinute, kCarLightOffMinute,
                        kCarLightFadeMinutes, kCarLightFadeMinutes, 0, kCarDrawFlags, 0, 1.0f, 0);
    // Without a GLib object it counts as day, and the night model is left out.
    const bool day = !g_pGLib || g_pGLib->GetDaytime() != 0;
    if (!day && pair.Night)
        SubmitDrawModel(kCarDrawBucket, pair.Night, 0.0f, world, kCarLightOnMinute, kCarLightOffMinute,
                        kCarLightFadeMinutes, kCarLightFadeMinutes, 0, kCarNightDrawFlags, 0, 1.0f, 0);

    const int load = slot.CarLoads[car];
    if (load != 1 && load != 2)
        return;
    // Load 1 gives variant 0 and load 2 variant 1; variant 2 replaces 0 for a container train's
    // car whose capacity entry is 1.
    int variant = load - 1;
    const int n = slot.FormationLength;
    if (slot.TypeId == static_cast<uint32_t>(kContainerTrainTypeId) && load == 1 &&
        slot.Type->formations[n - 1].capacity[car] == 1)
        variant = 2;
    if (CXModel* container = models.ContainerModel(slot.ContainerKinds[car], variant))
        SubmitDrawModel(kCarDrawBucket, container, 0.0f, world, kCarLightOnMinute, kContainerLightOffMinute,
                        kCarLightFadeMinutes, kCarLightFadeMinutes, 0, kCarDrawFlags, 0, 1.0f, 0);
}

// The loaded slot `slotIndex` and the model entry car `car` draws, when the
// car stands in the draw window and has a model to draw; null otherwise.
const TrainModelSlot* CarToDraw(const CTrainModelManager& models, const CarDrawWindow& window, int slotIndex, int car,
                                float x, float y, float z, int* entry, bool* turned)
{
    // The position test needs no model data, so cars outside the window are dropped before any
    // slot is looked up.
    if (!IsCarInDrawWindow(window, x, y, z))
        return nullptr;
    const TrainModelSlot* slot = models.Slot(slotIndex);
    if (!slot || !slot->Loaded)
        return nullptr;
    *entry = DrawnCarModelEntry(*slot, car, turned);
    return *entry >= 0 ? slot : nullptr;
}

} // namespace

CarAngles CalcCarAngles(const float p1[3], const float p2[3], bool turned)
{
    CarAngles a;
    // A car whose p2 lies toward smaller y has yaw 0; with p2 toward larger x it is atan2(32, 0),
    // a quarter turn.
    a.Yaw = std::atan2(p2[0] - p1[0], p1[1] - p2[1]);
    // The run is taken as a fixed 32 units whatever the real distance: a rise of 32 gives pi/4 -
    // pi/2 = -pi/4, so climbing toward p2 is a negative pitch.
    a.Pitch = std::atan2(kCarDrawUnitsPerCell, p2[2] - p1[2]) - kCarDrawQuarterTurn;
    if (turned) {
        // The yaw is not wrapped back and can pass pi, which makes no difference to the rotation
        // built from it.
        a.Yaw += kCarDrawHalfTurn;
        a.Pitch = -a.Pitch;
    }
    return a;
}

Matrix4 BuildCarWorldMatrix(float x, float y, float z, float yaw, float pitch)
{
    const Matrix4 rotation = MatrixMultiply(MatrixRotationX(pitch), MakeRotationYMatrix(yaw));
    // Map point (16, 16), the middle of cell (0, 0), lands on world x and z 0, because 16 x 0.625
    // = 10.
    return MatrixMultiply(rotation, MatrixTranslation(x * kCarDrawMapToWorld - 10.0f, z * kCarDrawMapToWorld + 0.3f,
                                                      10.0f - y * kCarDrawMapToWorld));
}

Matrix4 CalcCarWorldMatrix(const CTrainOperation& trains, int train, int car)
{
    if (train < 0 || train >= kTrainCount || car < 0 || car >= kCarsPerTrain)
        return Matrix4::Identity();
    const TrainCar& c = trains.Car(train, car);
    bool turned = false;
    if (g_pTrainModelManager) {
        // Only the turned flag is wanted, so the returned entry is dropped; without a manager or
        // slot the car counts as not turned.
        if (const TrainModelSlot* slot = g_pTrainModelManager->Slot(train))
            DrawnCarModelEntry(*slot, car, &turned);
    }
    const CarAngles a = CalcCarAngles(c.endA, c.endB, turned);
    return BuildCarWorldMatrix((c.endA[0] + c.endB[0]) * 0.5f, (c.endA[1] + c.endB[1]) * 0.5f,
                               (c.endA[2] + c.endB[2]) * 0.5f, a.Yaw, a.Pitch);
}

float MeanAngleOnCircle(float a, float b)
{
    // b's difference from a brought into (-pi, pi]: the shorter arc.
    const double twoPi = 2.0 * std::numbers::pi;
    // For a = 3.0 and b = -3.0 the difference -6 becomes about 0.283, and the result is about 3.14
    // instead of 0.
    double d = std::remainder(static_cast<double>(b) - static_cast<double>(a), twoPi);
    // Exactly opposite angles may come out as -pi; moving that to +pi makes the mean a + pi/2 in
    // either case.
    if (d <= -std::numbers::pi)
        d += twoPi;
    return static_cast<float>(static_cast<double>(a) + d / 2.0);
}

void DrawTrainCar(CTrainModelManager& models, const CTrainOperation& trains, int train, const CarDrawWindow& window,
                  int car)
{
    if (train < 0 || train >= kTrainCount || car < 0 || car >= kCarsPerTrain)
        return;
    const TrainCar& c = trains.Car(train, car);
    const float x = (c.endA[0] + c.endB[0]) * 0.5f;
    const float y = (c.endA[1] + c.endB[1]) * 0.5f;
    const float z = (c.endA[2] + c.endB[2]) * 0.5f;
    int entry = -1;
    bool turned = false;
    const TrainModelSlot* slot = CarToDraw(models, window, train, car, x, y, z, &entry, &turned);
    if (!slot)
        return;
    const CarAngles a = CalcCarAngles(c.endA, c.endB, turned);
    SubmitTrainCarModels(models, *slot, entry, car, BuildCarWorldMatrix(x, y, z, a.Yaw, a.Pitch));
}

void DrawCarAtPose(CTrainModelManager& models, const CarDrawWindow& window, int slotIndex, int car, float x, float y,
                   float z, float yaw)
{
    int entry = -1;
    bool turned = false;
    const TrainModelSlot* slot = CarToDraw(models, window, slotIndex, car, x, y, z, &entry, &turned);
    if (!slot)
        return;
    // With pitch 0 there is nothing to negate for a turned car, so adding the half turn to the yaw
    // is enough.
    SubmitTrainCarModels(models, *slot, entry, car, BuildCarWorldMatrix(x, y, z, turned ? yaw + kCarDrawHalfTurn : yaw, 0.0f));
}
