#pragma once
// The ambient event objects: one object per kind (four freighters), owned by
// the event object manager in a fixed order. The objects keep no position
// between frames: whoever shows one poses it and draws it at once; each pose
// submits its own draw items into bucket 0.
#include "core/WorldPointers.h"
#include "math/VectorTypes.h"

#include <array>
#include <cstdint>

class CXModel;
class CEventObjectManeger;

// Model rows of the event object table (render/ModelTables.h).
enum EventModelRow : int {
    kModelAirShip = 0,
    kModelAirShipPropeller = 1,
    kModelHelicopter = 2,
    kModelHelicopterRotor = 3,
    kModelKamome = 4,
    kModelJet = 5,
    kModelJetVariant = 6,
    kModelSanta = 7,
    kModelShip = 8,
    kModelFreightHull = 9,
    kModelContainer1 = 10, // containers 1..4 in rows 10..13
    kModelUfo = 14,
    kModelUfoRing = 15,
    kModelWhale = 16,
    kModelTruckTractor = 17,
    kModelTruckTrailer = 18,
    kModelTruckLoad1 = 19,
    kModelTruckLoad2 = 20,
    kModelCraneMast = 21,
    kModelCraneArm = 22,
    kModelArrow = 23,
};

// Indexes of the manager's list.
enum EventObjectIndex : int {
    kObjAirShip = 0,
    kObjHelicopter = 1,
    kObjKamome = 2,
    kObjJet = 3,
    kObjSanta = 4,
    kObjShip = 5,
    kObjFreight0 = 6, // freighters 0..3 at 6..9
    kObjUfo = 10,
    kObjWhale = 11,
    kObjTruck = 12,
    kObjCrane = 13,
    kObjArrow = 14,
    kEventObjectCount = 15,
};

// Night lighting of the lit event models: on at 18:00, off at 05:30, 30
// minutes of fade each way.
constexpr int16_t kEventLightOnMinute = 1080;
constexpr int16_t kEventLightOffMinute = 330;
constexpr uint8_t kEventLightFade = 30;
constexpr uint32_t kEventLightColor = 0xF0A89764;

class CEventObject {
public:
    CEventObject() = default;
    virtual ~CEventObject() = default;
    CEventObject(const CEventObject&) = delete;
    CEventObject& operator=(const CEventObject&) = delete;

    // The class name ("CEventObject", "CAirShip", ...).
    virtual const char* ClassName() const { return "CEventObject"; }
    // Takes the object's models from the event object model table.
    virtual void Init() {}
    // Advances moving parts by `seconds`.
    virtual void Animate(float seconds) { (void)seconds; }
    // Submits the object's draw items (items of missing models are skipped).
    virtual void Draw() {}

    // m_World = parent x S(sx, sy, sz) x R(yaw, pitch, roll) x T(x, y, z).
    void SetWorldMatrix(const Matrix4& parent, float x, float y, float z, float yaw, float pitch, float roll,
                        float sx, float sy, float sz);

    Matrix4 m_World = Matrix4::Identity();
    Matrix4 m_Part = Matrix4::Identity(); // the crane's arm, the truck's trailer
    uint32_t m_Tint = 0;
    float m_Opacity = 1.0f;
    CEventObjectManeger* m_pManager = nullptr;
};

class CAirShip : public CEventObject {
public:
    const char* ClassName() const override { return "CAirShip"; }
    void Init() override;
    void Animate(float seconds) override;
    void Draw() override;

    CXModel* Body = nullptr;
    CXModel* Propeller = nullptr;
    float SpinRate = 50.0f;
    float SpinAngle = 0.0f;
    Matrix4 LeftPropeller = Matrix4::Identity();
    Matrix4 RightPropeller = Matrix4::Identity();
};

// The helicopter and the UFO share their spinning part.
class CSpinningObject : public CEventObject {
public:
    void Animate(float seconds) override;

    CXModel* Body = nullptr;
    CXModel* Spinner = nullptr;
    float SpinRate = 0.0f;
    float SpinAngle = 0.0f;
    Matrix4 SpinMatrix = Matrix4::Identity();
};

class CHelicopter : public CSpinningObject {
public:
    CHelicopter() { SpinRate = 60.0f; }
    const char* ClassName() const override { return "CHelicopter"; }
    void Init() override;
    void Draw() override;
};

class CUFO : public CSpinningObject {
public:
    CUFO() { SpinRate = 2.0f; }
    const char* ClassName() const override { return "CUFO"; }
    void Init() override;
    void Draw() override;
};

// The seagull, the sleigh and the whale: one skinned, animated model each.
class CAnimatedEventObject : public CEventObject {
public:
    void Animate(float seconds) override;

    CXModel* Model = nullptr;
};

class CKamome : public CAnimatedEventObject {
public:
    const char* ClassName() const override { return "CKamome"; }
    void Init() override;
    void Draw() override;
};

class CSanta : public CAnimatedEventObject {
public:
    const char* ClassName() const override { return "CSanta"; }
    void Init() override;
    void Draw() override;
};

class CWhale : public CAnimatedEventObject {
public:
    const char* ClassName() const override { return "CWhale"; }
    void Init() override;
    void Draw() override;
};

class CJet : public CEventObject {
public:
    const char* ClassName() const override { return "CJet"; }
    void Init() override;
    void Draw() override;

    CXModel* Normal = nullptr;
    CXModel* Variant = nullptr;
    int32_t m_Variant = 0;
};

class CShip : public CEventObject {
public:
    const char* ClassName() const override { return "CShip"; }
    void Init() override;
    void Draw() override;

    CXModel* Model = nullptr;
};

class CFreight : public CEventObject {
public:
    const char* ClassName() const override { return "CFreight"; }
    void Init() override;
    void Draw() override;

    CXModel* Hull = nullptr;
    std::array<CXModel*, 4> Container{};
    std::array<int32_t, 4> m_Containers{};
};

class CTruck : public CEventObject {
public:
    const char* ClassName() const override { return "CTruck"; }
    void Init() override;
    void Draw() override;

    CXModel* Tractor = nullptr;
    CXModel* Trailer = nullptr;
    CXModel* Load1 = nullptr;
    CXModel* Load2 = nullptr;
    std::array<int32_t, 2> m_Loads{};
};

// The tower crane of construction sites.
class CCrane : public CEventObject {
public:
    const char* ClassName() const override { return "CCrane"; }
    void Init() override;
    void Draw() override;
    // Mast: Ry(yaw) x T(x, y, z) x placement; arm: Rx(pitch) x mast.
    void SetMatrices(const Matrix4& placement, float yaw, float pitch, float x, float y, float z);

    CXModel* Mast = nullptr;
    CXModel* Arm = nullptr;
};

class CArrow : public CEventObject {
public:
    const char* ClassName() const override { return "CArrow"; }
    void Init() override;
    void Draw() override;

    CXModel* Model = nullptr;
};

// Owns one object of each kind while a world is loaded.
class CEventObjectManeger {
public:
    CEventObjectManeger() { InitObjectList(); }
    virtual ~CEventObjectManeger() { ReleaseObjects(); }
    CEventObjectManeger(const CEventObjectManeger&) = delete;
    CEventObjectManeger& operator=(const CEventObjectManeger&) = delete;

    // The list: 15 empty entries.
    void InitObjectList();
    // Creates the 15 objects in index order, binds them to this manager and
    // lets each take its models.
    void CreateObjects();
    // Animate on every object in index order.
    void AnimateAll(float seconds);
    // Deletes every object in index order and empties the list.
    void ReleaseObjects();
    CEventObject* GetObject(int index) const;

    // The pose operations: map x, y, height, heading, pitch and roll; the
    // object is posed at (x, height, -y) with yaw -heading and drawn.
    void DrawAirShipAt(float x, float y, float height, float heading, float pitch, float roll);
    void DrawHelicopterAt(float x, float y, float height, float heading, float pitch, float roll, float opacity);
    void DrawKamomeAt(float x, float y, float height, float heading, float pitch, float roll, float opacity);
    void DrawJetAt(float x, float y, float height, float heading, float pitch, float roll, float opacity);
    void DrawSantaAt(float x, float y, float height, float heading, float pitch, float roll, float opacity);
    void DrawShipAt(float x, float y, float height, float heading, float pitch, float roll, float opacity);
    // Freighter 0..3 (others are ignored).
    void DrawFreighterAt(int freighter, float x, float y, float height, float heading, float pitch, float roll,
                         float opacity);
    void DrawUfoAt(float x, float y, float height, float heading, float pitch, float roll, float opacity);
    void DrawWhaleAt(float x, float y, float height, float heading, float pitch, float roll, float opacity);
    void DrawArrowAt(float x, float y, float height, float heading, float pitch, float roll, uint32_t tint);

    void SetJetVariant(int variant);
    int GetJetVariant() const;
    // Copies four container flags into freighter 0..3 (others are ignored).
    void SetFreighterLoad(int freighter, int c1, int c2, int c3, int c4);
    // Poses the crane on a site, draws it and adds its three warning lights.
    void DrawConstructionCrane(const Matrix4& placement, float yaw, float pitch, float x, float y, float z);

private:
    void PoseAndDraw(int index, float x, float y, float height, float heading, float pitch, float roll);
    void PoseWithOpacity(int index, float x, float y, float height, float heading, float pitch, float roll,
                         float opacity);
    std::array<CEventObject*, kEventObjectCount> m_Objects{};
    bool m_ListMade = false;
};

// The manager of the loaded world, or null: g_pEventObjectManeger
// (core/WorldPointers.h).

// The map scene's crane: DrawConstructionCrane of the world's manager
// (nothing while there is none).
void DrawConstructionCrane(const Matrix4& placement, float yaw, float pitch, float x, float y, float z);
// Seconds of animation for a frame's game time in milliseconds (real
// seconds at the normal time speed of 1,800).
float EventAnimationSeconds(int64_t frameDeltaMs);
