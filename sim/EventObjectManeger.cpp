/*
 * Owns one 3D object for each event index and offers calls that pose and draw them from map
 * coordinates. InitObjectList has to run first, then CreateObjects fills the list; AnimateAll
 * passes time to the objects and ReleaseObjects empties the list. A draw call first stores
 * settings such as opacity or tint on the shared object, then sets its world matrix and draws it,
 * so those settings stay behind after the call. The crane takes its own path, with its own
 * matrices and three lights.
 */
#include "sim/EventObject.h"

#include "math/MatrixMath.h"
#include "render/LightPointSystem.h"

#include <memory>


namespace {

// Light positions in the crane's own space. The two mast lights mirror each other in x and go
// through m_World, while the arm light goes through m_Part.
constexpr Vector3 kCraneMastLightLeft = {-1.45f, 9.5f, 0.0f};
constexpr Vector3 kCraneMastLightRight = {1.45f, 9.5f, 0.0f};
constexpr Vector3 kCraneArmLight = {0.0f, 0.5f, -16.0f};

void CraneAddLight(const Vector3& local, const Matrix4& m)
{
    const Vector4 p = Vec3Transform(local, m);
    GetLightPointSystem().AddLight(p.x, p.y, p.z, p.w);
}

std::unique_ptr<CEventObject> MakeEventObject(int index)
{
    switch (index) {
    case kObjAirShip: return std::make_unique<CAirShip>();
    case kObjHelicopter: return std::make_unique<CHelicopter>();
    case kObjKamome: return std::make_unique<CKamome>();
    case kObjJet: return std::make_unique<CJet>();
    case kObjSanta: return std::make_unique<CSanta>();
    case kObjShip: return std::make_unique<CShip>();
    case kObjUfo: return std::make_unique<CUFO>();
    case kObjWhale: return std::make_unique<CWhale>();
    case kObjTruck: return std::make_unique<CTruck>();
    case kObjCrane: return std::make_unique<CCrane>();
    case kObjArrow: return std::make_unique<CArrow>();
    // Any index without a case becomes a CFreight, and the cast in SetFreighterLoad relies on
    // that.
    default: return std::make_unique<CFreight>(); // 6..9
    }
}

} // namespace

// Sets the pointers to null without deleting anything, so a filled list must go through
// ReleaseObjects first.
void CEventObjectManeger::InitObjectList()
{
    m_Objects.fill(nullptr);
    m_ListMade = true;
}

void CEventObjectManeger::CreateObjects()
{
    for (int i = 0; i < kEventObjectCount; ++i) {
        // Deleting null does nothing, so a first run and a later rebuild share this path, provided
        // InitObjectList has cleared the list once.
        delete m_Objects[i];
        std::unique_ptr<CEventObject> object = MakeEventObject(i);
        // The back pointer is set before Init so that it is already valid while Init runs.
        object->m_pManager = this;
        object->Init();
        m_Objects[i] = object.release();
    }
}

void CEventObjectManeger::AnimateAll(float seconds)
{
    for (CEventObject* object : m_Objects)
        if (object)
            object->Animate(seconds);
}

void CEventObjectManeger::ReleaseObjects()
{
    for (CEventObject*& object : m_Objects) {
        delete object;
        object = nullptr;
    }
}

CEventObject* CEventObjectManeger::GetObject(int index) const
{
    return index >= 0 && index < kEventObjectCount ? m_Objects[index] : nullptr;
}

void CEventObjectManeger::PoseAndDraw(int index, float x, float y, float height, float heading, float pitch,
                                      float roll)
{
    CEventObject* object = m_Objects[index];
    if (!object)
        return;
    // Height becomes world y and map y becomes negative world z: map (100, 200) at height 50 lands
    // at (100, 50, -200). The heading changes sign along with the flipped axis.
    object->SetWorldMatrix(Matrix4::Identity(), x, height, -y, -heading, pitch, roll, 1.0f, 1.0f, 1.0f);
    object->Draw();
}

void CEventObjectManeger::DrawAirShipAt(float x, float y, float height, float heading, float pitch, float roll)
{
    PoseAndDraw(kObjAirShip, x, y, height, heading, pitch, roll);
}

// The opacity has to be on the object before PoseAndDraw calls Draw. The index is not checked here
// or there, so callers must pass a valid one.
void CEventObjectManeger::PoseWithOpacity(int index, float x, float y, float height, float heading, float pitch,
                                          float roll, float opacity)
{
    if (m_Objects[index])
        m_Objects[index]->m_Opacity = opacity;
    PoseAndDraw(index, x, y, height, heading, pitch, roll);
}

void CEventObjectManeger::DrawHelicopterAt(float x, float y, float height, float heading, float pitch, float roll, float opacity)
{
    PoseWithOpacity(kObjHelicopter, x, y, height, heading, pitch, roll, opacity);
}

void CEventObjectManeger::DrawKamomeAt(float x, float y, float height, float heading, float pitch, float roll, float opacity)
{
    PoseWithOpacity(kObjKamome, x, y, height, heading, pitch, roll, opacity);
}

void CEventObjectManeger::DrawJetAt(float x, float y, float height, float heading, float pitch, float roll, float opacity)
{
    PoseWithOpacity(kObjJet, x, y, height, heading, pitch, roll, opacity);
}

void CEventObjectManeger::DrawSantaAt(float x, float y, float height, float heading, float pitch, float roll, float opacity)
{
    PoseWithOpacity(kObjSanta, x, y, height, heading, pitch, roll, opacity);
}

void CEventObjectManeger::DrawShipAt(float x, float y, float height, float heading, float pitch, float roll, float opacity)
{
    PoseWithOpacity(kObjShip, x, y, height, heading, pitch, roll, opacity);
}

void CEventObjectManeger::DrawUfoAt(float x, float y, float height, float heading, float pitch, float roll, float opacity)
{
    PoseWithOpacity(kObjUfo, x, y, height, heading, pitch, roll, opacity);
}

void CEventObjectManeger::DrawWhaleAt(float x, float y, float height, float heading, float pitch, float roll, float opacity)
{
    PoseWithOpacity(kObjWhale, x, y, height, heading, pitch, roll, opacity);
}

void CEventObjectManeger::DrawFreighterAt(int freighter, float x, float y, float height, float heading, float pitch,
                                          float roll, float opacity)
{
    // Checked before the addition, because an offset outside 0..3 would reach another kind's entry
    // or leave the list.
    if (freighter < 0 || freighter > 3)
        return;
    PoseWithOpacity(kObjFreight0 + freighter, x, y, height, heading, pitch, roll, opacity);
}

void CEventObjectManeger::DrawArrowAt(float x, float y, float height, float heading, float pitch, float roll,
                                      uint32_t tint)
{
    if (CEventObject* arrow = m_Objects[kObjArrow]) {
        arrow->m_Tint = tint;
        // Arrows carry their look in the tint, so opacity is put back to full on each draw.
        arrow->m_Opacity = 1.0f;
    }
    PoseAndDraw(kObjArrow, x, y, height, heading, pitch, roll);
}

void CEventObjectManeger::SetJetVariant(int variant)
{
    // The static_cast holds because MakeEventObject puts a CJet at this index and nowhere else.
    if (auto* jet = static_cast<CJet*>(m_Objects[kObjJet]))
        jet->m_Variant = variant;
}

int CEventObjectManeger::GetJetVariant() const
{
    const auto* jet = static_cast<const CJet*>(m_Objects[kObjJet]);
    return jet ? jet->m_Variant : 0;
}

void CEventObjectManeger::SetFreighterLoad(int freighter, int c1, int c2, int c3, int c4)
{
    if (freighter < 0 || freighter > 3)
        return;
    if (auto* f = static_cast<CFreight*>(m_Objects[kObjFreight0 + freighter]))
        f->m_Containers = {c1, c2, c3, c4};
}

void CEventObjectManeger::DrawConstructionCrane(const Matrix4& placement, float yaw, float pitch, float x, float y,
                                                float z)
{
    auto* crane = static_cast<CCrane*>(m_Objects[kObjCrane]);
    if (!crane)
        return;
    crane->SetMatrices(placement, yaw, pitch, x, y, z);
    crane->Draw();
    // The lights come after SetMatrices so that they use the matrices of this placement.
    CraneAddLight(kCraneMastLightLeft, crane->m_World);
    CraneAddLight(kCraneMastLightRight, crane->m_World);
    CraneAddLight(kCraneArmLight, crane->m_Part);
}

void DrawConstructionCrane(const Matrix4& placement, float yaw, float pitch, float x, float y, float z)
{
    // Without a manager the call does nothing, so callers need no check of their own.
    if (g_pEventObjectManeger)
        g_pEventObjectManeger->DrawConstructionCrane(placement, yaw, pitch, x, y, z);
}

float EventAnimationSeconds(int64_t frameDeltaMs)
{
    // Divides in double and narrows only the result: 1,800,000 gives 1.0 and 30,000 gives about
    // 0.0167.
    return static_cast<float>(static_cast<double>(frameDeltaMs) / 1800.0 / 1000.0);
}
