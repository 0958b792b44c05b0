/*
 * Turns the ambient event objects into draw items for bucket 0. Init takes model pointers from
 * g_EventObjectModels, Animate advances spin angles or skinned animation, and Draw submits the
 * models with the matrices and opacity currently set. An object must therefore be posed before
 * Draw. Matrix products apply from left to right: a part's own movement stands before the matrix
 * of the body that carries it.
 */
#include "sim/EventObject.h"

#include "math/MatrixMath.h"
#include "math/RotationMath.h"
#include "math/ScalarMath.h"
#include "render/ModelPlacement.h"
#include "render/ModelTables.h"
#include "render/XAnimation.h"
#include "render/XModel.h"

namespace {

// Draw flags of the event objects (render/DrawItem.h).
constexpr uint32_t kObjFlagsLit = 0x4000;
constexpr uint32_t kObjFlagsPropeller = 0x4040;
constexpr uint32_t kObjFlagsSkinned = 0xC000;
constexpr uint32_t kObjFlagsUfoRing = 0x4010;
constexpr uint32_t kObjFlagsCrane = 0x4200;
constexpr uint32_t kObjFlagsArrow = 0x4100;
constexpr uint32_t kUfoRingTint = 0x40FFC800;

CXModel* EventModel(int row) { return g_EventObjectModels[row].Full.Model; }

// One draw item into bucket 0; nothing for a model that did not load.
void SubmitObjectItem(CXModel* model, const Matrix4& world, bool lit, uint32_t flags, uint32_t tint, float opacity)
{
    if (!model)
        return;
    // Unlit items pass zero for the switch minutes, fades and light colour, so only lit items
    // follow the evening and morning switching.
    if (lit)
        SubmitDrawModel(0, model, 0.0f, world, kEventLightOnMinute, kEventLightOffMinute, kEventLightFade,
                        kEventLightFade, kEventLightColor, flags, tint, opacity, 0);
    else
        SubmitDrawModel(0, model, 0.0f, world, 0, 0, 0, 0, 0, flags, tint, opacity, 0);
}

Matrix4 RotationZ(float angle)
{
    Matrix4 m;
    BuildRotationZMatrix(&m, angle);
    return m;
}

} // namespace

void CEventObject::SetWorldMatrix(const Matrix4& parent, float x, float y, float z, float yaw, float pitch, float roll,
                                  float sx, float sy, float sz)
{
    Matrix4 rotation;
    // The angles change order here: this method takes yaw before pitch, while MatrixFromAngles
    // wants pitch first.
    MatrixFromAngles(&rotation, pitch, yaw, roll);
    // Parent and scale act before the rotation and the translation comes last, so the scale does
    // not stretch the offset to (x, y, z).
    m_World = MatrixMultiply(MatrixMultiply(MatrixMultiply(parent, MatrixScaling(sx, sy, sz)), rotation),
                             MatrixTranslation(x, y, z));
}

void CAirShip::Init()
{
    Body = EventModel(kModelAirShip);
    Propeller = EventModel(kModelAirShipPropeller);
}

void CAirShip::Animate(float seconds)
{
    // The step depends on elapsed time, not on frames: at the default rate of 50, 0.02 seconds add
    // 1 to the angle. Wrapping keeps the angle from growing until small steps lose precision.
    SpinAngle += SpinRate * seconds;
    WrapAngle(SpinAngle);
    const Matrix4 spin = RotationZ(SpinAngle);
    // Spin comes before the offset, so each propeller turns about its own axis; the other order
    // would swing it around the airship's origin. Both share one angle and differ only in the sign
    // of X.
    LeftPropeller = MatrixMultiply(spin, MatrixTranslation(1.45f, 0.78f, -1.75f));
    RightPropeller = MatrixMultiply(spin, MatrixTranslation(-1.45f, 0.78f, -1.75f));
}

void CAirShip::Draw()
{
    SubmitObjectItem(Body, m_World, true, kObjFlagsLit, 0, m_Opacity);
    SubmitObjectItem(Propeller, MatrixMultiply(LeftPropeller, m_World), false, kObjFlagsPropeller, 0, m_Opacity);
    SubmitObjectItem(Propeller, MatrixMultiply(RightPropeller, m_World), false, kObjFlagsPropeller, 0, m_Opacity);
}

// The part turns about the Y axis at the rate set by the derived class's constructor, 60 for the
// helicopter and 2 for the UFO.
void CSpinningObject::Animate(float seconds)
{
    SpinAngle += SpinRate * seconds;
    WrapAngle(SpinAngle);
    SpinMatrix = MakeRotationYMatrix(SpinAngle);
}

void CHelicopter::Init()
{
    Body = EventModel(kModelHelicopter);
    Spinner = EventModel(kModelHelicopterRotor);
}

void CHelicopter::Draw()
{
    SubmitObjectItem(Body, m_World, true, kObjFlagsLit, 0, m_Opacity);
    SubmitObjectItem(Spinner, MatrixMultiply(SpinMatrix, m_World), false, kObjFlagsPropeller, 0, m_Opacity);
}

void CUFO::Init()
{
    Body = EventModel(kModelUfo);
    Spinner = EventModel(kModelUfoRing);
}

void CUFO::Draw()
{
    // The ring is drawn with the body's matrix; its spin is kept but not shown.
    SubmitObjectItem(Body, m_World, true, kObjFlagsLit, 0, m_Opacity);
    SubmitObjectItem(Spinner, m_World, true, kObjFlagsUfoRing, kUfoRingTint, m_Opacity);
}

void CAnimatedEventObject::Animate(float seconds)
{
    if (!Model)
        return;
    // The animation runs at 10 units a second, so half a second advances it by 5.
    if (Model->Animation)
        Model->Animation->Advance(10.0f * seconds);
    // The node matrices are rebuilt after the advance so that they show the new pose. The root
    // gets the identity because the object's place in the world is supplied by m_World in Draw.
    if (Model->Root)
        Model->Root->UpdateMatrices(Matrix4::Identity());
}

void CKamome::Init() { Model = EventModel(kModelKamome); }
void CKamome::Draw() { SubmitObjectItem(Model, m_World, false, kObjFlagsSkinned, 0, m_Opacity); }

void CSanta::Init() { Model = EventModel(kModelSanta); }
void CSanta::Draw()
{
    // Equal non-zero switch minutes: lit at every time of day.
    if (!Model)
        return;
    // This call bypasses SubmitObjectItem, which is why the model is tested for null above.
    SubmitDrawModel(0, Model, 0.0f, m_World, kEventLightOnMinute, kEventLightOnMinute, 0, 0, kEventLightColor,
                    kObjFlagsSkinned, 0, m_Opacity, 0);
}

void CWhale::Init() { Model = EventModel(kModelWhale); }
void CWhale::Draw() { SubmitObjectItem(Model, m_World, false, kObjFlagsSkinned, 0, m_Opacity); }

void CJet::Init()
{
    Normal = EventModel(kModelJet);
    Variant = EventModel(kModelJetVariant);
}

// Any non-zero m_Variant selects the second model. If that one did not load, nothing is drawn;
// there is no fallback to Normal.
void CJet::Draw() { SubmitObjectItem(m_Variant ? Variant : Normal, m_World, true, kObjFlagsLit, 0, m_Opacity); }

void CShip::Init() { Model = EventModel(kModelShip); }
void CShip::Draw() { SubmitObjectItem(Model, m_World, true, kObjFlagsLit, 0, m_Opacity); }

void CFreight::Init()
{
    Hull = EventModel(kModelFreightHull);
    // Relies on the four container rows following each other in the model table, 10 to 13.
    for (int k = 0; k < 4; ++k)
        Container[k] = EventModel(kModelContainer1 + k);
    m_Containers = {};
}

void CFreight::Draw()
{
    SubmitObjectItem(Hull, m_World, true, kObjFlagsLit, 0, m_Opacity);
    // Containers use the hull's matrix unchanged, so their place on deck comes from the models
    // themselves.
    for (int k = 0; k < 4; ++k)
        if (m_Containers[k])
            SubmitObjectItem(Container[k], m_World, false, kObjFlagsLit, 0, m_Opacity);
}

void CTruck::Init()
{
    Tractor = EventModel(kModelTruckTractor);
    Trailer = EventModel(kModelTruckTrailer);
    Load1 = EventModel(kModelTruckLoad1);
    Load2 = EventModel(kModelTruckLoad2);
    m_Loads = {};
}

void CTruck::Draw()
{
    SubmitObjectItem(Tractor, m_World, true, kObjFlagsLit, 0, m_Opacity);
    // Trailer and loads follow m_Part, not m_World, so whoever poses the truck has to set both
    // matrices.
    SubmitObjectItem(Trailer, m_Part, true, kObjFlagsLit, 0, m_Opacity);
    if (m_Loads[0])
        SubmitObjectItem(Load1, m_Part, false, kObjFlagsLit, 0, m_Opacity);
    if (m_Loads[1])
        SubmitObjectItem(Load2, m_Part, false, kObjFlagsLit, 0, m_Opacity);
}

void CCrane::Init()
{
    Mast = EventModel(kModelCraneMast);
    Arm = EventModel(kModelCraneArm);
}

// The mast is turned and moved in the site's own space first, and the placement then carries it
// into the world. The arm is tilted about its own X axis before it takes over the finished mast
// matrix, so m_World must be computed first.
void CCrane::SetMatrices(const Matrix4& placement, float yaw, float pitch, float x, float y, float z)
{
    m_World = MatrixMultiply(MatrixMultiply(MakeRotationYMatrix(yaw), MatrixTranslation(x, y, z)), placement);
    Matrix4 rx;
    BuildRotationXMatrix(&rx, pitch);
    m_Part = MatrixMultiply(rx, m_World);
}

void CCrane::Draw()
{
    SubmitObjectItem(Mast, m_World, false, kObjFlagsCrane, 0, m_Opacity);
    SubmitObjectItem(Arm, m_Part, false, kObjFlagsCrane, 0, m_Opacity);
}

void CArrow::Init() { Model = EventModel(kModelArrow); }
// The colour comes from m_Tint, which has to be set before each draw when arrows of different
// colours share this object.
void CArrow::Draw() { SubmitObjectItem(Model, m_World, false, kObjFlagsArrow, m_Tint, m_Opacity); }
