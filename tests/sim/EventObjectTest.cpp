// The event objects: their list, poses, animation and draw items.
#include "EventTestSupport.h"

#include "math/MatrixMath.h"
#include "math/RotationMath.h"
#include "math/ScalarMath.h"

#include <cmath>
#include <string>

// Checks the event objects through their manager: a test poses or animates them, then reads back
// the collected draw items or the objects' own matrices. Drawing adds items to a list that keeps
// growing until it is cleared, so tests either clear it between poses or count on the running
// total. Loads, variants, opacity and spin angles stay in the objects between calls, and later
// expectations within a test build on what earlier lines set.
class EventObjectTest : public EventWorldTest {};

// The position in the list is the contract here: other tests fetch objects by index and cast them
// straight to a concrete class, so a changed order would make those casts wrong.
TEST_F(EventObjectTest, ManagerMakesOneObjectOfEachKindInOrder)
{
    const char* names[kEventObjectCount] = {"CAirShip", "CHelicopter", "CKamome",  "CJet", "CSanta",
                                            "CShip",    "CFreight",    "CFreight", "CFreight", "CFreight",
                                            "CUFO",     "CWhale",      "CTruck",   "CCrane", "CArrow"};
    for (int i = 0; i < kEventObjectCount; ++i) {
        CEventObject* object = m_Manager->GetObject(i);
        // Must be an ASSERT, since the lines below dereference the pointer.
        ASSERT_NE(object, nullptr) << i;
        EXPECT_STREQ(object->ClassName(), names[i]);
        EXPECT_EQ(object->m_pManager, m_Manager.get());
        EXPECT_EQ(object->m_Opacity, 1.0f);
        EXPECT_EQ(object->m_Tint, 0u);
    }
    // Index 15 is one past the last of the 15 names, and the lookup answers null instead of
    // reading beyond the list. After a release even index 0 gives null, not a stale pointer.
    EXPECT_EQ(m_Manager->GetObject(15), nullptr);
    m_Manager->ReleaseObjects();
    EXPECT_EQ(m_Manager->GetObject(0), nullptr);
}

// What one draw item must hold.
struct ExpectedItem {
    // Compared with RowOf for the item's model, so it tells which model was drawn.
    int row;
    // Selects one of two sets of lighting values: on at minute 1080 (18:00), off at 330 (5:30)
    // with fades of 30, or all zero.
    bool lit;
    uint32_t flags;
    uint32_t tint;
};

// Runs one pose per table row and compares the resulting items in order, so both the number of
// items and their sequence matter. An airship, for instance, must give its hull, row 0, followed
// by row 1 twice, once for each propeller.
TEST_F(EventObjectTest, DrawItemsOfEachKind)
{
    // Loads freighter 1 with its first and fourth container, which appear as rows 10 and 13 after
    // the hull, row 9. Freighter 0 is left alone, and its case below shows that loads are kept per
    // ship.
    m_Manager->SetFreighterLoad(1, 1, 0, 0, 1);
    auto* truck = static_cast<CTruck*>(m_Manager->GetObject(kObjTruck));
    // The two loads show up as rows 18 and 20 behind the truck itself, row 17. They are set
    // directly because the truck's case calls Draw without passing any.
    truck->m_Loads = {0, 1};
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas cannot capture anything and reach the manager
        // only through their parameter.
        void (*pose)(CEventObjectManeger&);
        std::vector<ExpectedItem> items;
        // One value for all items of a case: the helicopter's 0.5 must reach both its body and its
        // rotor.
        float opacity;
    };
    const Case cases[] = {
        {"airship", [](CEventObjectManeger& m) { m.DrawAirShipAt(100, 200, 50, 0, 0, 0); },
         {{0, true, 0x4000, 0}, {1, false, 0x4040, 0}, {1, false, 0x4040, 0}}, 1.0f},
        {"helicopter", [](CEventObjectManeger& m) { m.DrawHelicopterAt(100, 200, 50, 0, 0, 0, 0.5f); },
         {{2, true, 0x4000, 0}, {3, false, 0x4040, 0}}, 0.5f},
        {"seagull", [](CEventObjectManeger& m) { m.DrawKamomeAt(100, 200, 50, 0, 0, 0, 0.25f); },
         {{4, false, 0xC000, 0}}, 0.25f},
        {"jet", [](CEventObjectManeger& m) { m.DrawJetAt(100, 200, 50, 0, 0, 0, 1.0f); }, {{5, true, 0x4000, 0}},
         1.0f},
        {"ship", [](CEventObjectManeger& m) { m.DrawShipAt(100, 200, 50, 0, 0, 0, 0.75f); }, {{8, true, 0x4000, 0}},
         0.75f},
        {"freighter 1 with containers 1 and 4",
         [](CEventObjectManeger& m) { m.DrawFreighterAt(1, 100, 200, 50, 0, 0, 0, 1.0f); },
         {{9, true, 0x4000, 0}, {10, false, 0x4000, 0}, {13, false, 0x4000, 0}}, 1.0f},
        {"freighter 0 empty", [](CEventObjectManeger& m) { m.DrawFreighterAt(0, 100, 200, 50, 0, 0, 0, 1.0f); },
         {{9, true, 0x4000, 0}}, 1.0f},
        {"freighter 4 does not exist", [](CEventObjectManeger& m) { m.DrawFreighterAt(4, 100, 200, 50, 0, 0, 0, 1); },
         {}, 1.0f},
        {"UFO", [](CEventObjectManeger& m) { m.DrawUfoAt(100, 200, 50, 0, 0, 0, 1.0f); },
         {{14, true, 0x4000, 0}, {15, true, 0x4010, 0x40FFC800}}, 1.0f},
        {"whale", [](CEventObjectManeger& m) { m.DrawWhaleAt(100, 200, 50, 0, 0, 0, 1.0f); },
         {{16, false, 0xC000, 0}}, 1.0f},
        {"truck", [](CEventObjectManeger& m) { m.GetObject(kObjTruck)->Draw(); },
         {{17, true, 0x4000, 0}, {18, true, 0x4000, 0}, {20, false, 0x4000, 0}}, 1.0f},
        {"arrow", [](CEventObjectManeger& m) { m.DrawArrowAt(100, 200, 50, 0, 0, 0, 0xFF80EEEE); },
         {{23, false, 0x4100, 0xFF80EEEE}}, 1.0f},
    };
    for (const Case& c : cases) {
        ClearItems();
        c.pose(*m_Manager);
        const auto items = Items();
        // Stops on a count mismatch, because the loop below uses the same index for both lists.
        ASSERT_EQ(items.size(), c.items.size()) << c.name;
        for (size_t i = 0; i < items.size(); ++i) {
            const tagMODEL* item = items[i];
            const ExpectedItem& e = c.items[i];
            EXPECT_EQ(RowOf(item), e.row) << c.name << " " << i;
            EXPECT_EQ(item->Flags, e.flags) << c.name << " " << i;
            EXPECT_EQ(item->Tint, e.tint) << c.name << " " << i;
            EXPECT_EQ(item->Opacity, c.opacity) << c.name << " " << i;
            EXPECT_EQ(item->SortDistance, 0.0f) << c.name;
            EXPECT_EQ(item->Variant, 0) << c.name;
            EXPECT_EQ(item->LightOnMinute, e.lit ? 1080 : 0) << c.name << " " << i;
            EXPECT_EQ(item->LightOffMinute, e.lit ? 330 : 0) << c.name << " " << i;
            EXPECT_EQ(item->FadeIn, e.lit ? 30 : 0) << c.name << " " << i;
            EXPECT_EQ(item->FadeOut, e.lit ? 30 : 0) << c.name << " " << i;
            EXPECT_EQ(item->LightColor, e.lit ? 0xF0A89764u : 0u) << c.name << " " << i;
        }
    }

    // The sleigh is lit at every hour: equal switch minutes, no fades.
    ClearItems();
    // Kept out of the table because its switch minutes, 1080 and 1080, fit neither the lit nor the
    // unlit set.
    m_Manager->DrawSantaAt(100, 200, 50, 0, 0, 0, 1.0f);
    ASSERT_EQ(Items().size(), 1u);
    EXPECT_EQ(RowOf(Items()[0]), 7);
    EXPECT_EQ(Items()[0]->Flags, 0xC000u);
    EXPECT_EQ(Items()[0]->LightOnMinute, 1080);
    EXPECT_EQ(Items()[0]->LightOffMinute, 1080);
    EXPECT_EQ(Items()[0]->FadeIn, 0);
    EXPECT_EQ(Items()[0]->LightColor, 0xF0A89764u);

    // The jet's variant model from the next draw on.
    ClearItems();
    m_Manager->SetJetVariant(1);
    m_Manager->DrawJetAt(100, 200, 50, 0, 0, 0, 1.0f);
    EXPECT_EQ(m_Manager->GetJetVariant(), 1);
    ASSERT_EQ(Items().size(), 1u);
    // The same draw gave row 5 in the table, before the variant was set.
    EXPECT_EQ(RowOf(Items()[0]), 6);
}

// The models are removed between release and creation, so the new objects start out without them.
// Of the airship's three items only the hull remains and the ship adds none, which leaves one.
TEST_F(EventObjectTest, MissingModelsAreNotDrawn)
{
    m_Manager->ReleaseObjects();
    g_EventObjectModels[kModelAirShipPropeller].Full.Model = nullptr;
    g_EventObjectModels[kModelShip].Full.Model = nullptr;
    m_Manager->CreateObjects();
    m_Manager->DrawAirShipAt(100, 200, 50, 0, 0, 0);
    m_Manager->DrawShipAt(100, 200, 50, 0, 0, 0, 1.0f);
    ASSERT_EQ(Items().size(), 1u);
    EXPECT_EQ(RowOf(Items()[0]), 0);
    // Animating a skinned kind without its model is harmless too.
    g_EventObjectModels[kModelWhale].Full.Model = nullptr;
    m_Manager->ReleaseObjects();
    m_Manager->CreateObjects();
    // There is nothing to compare afterwards; the test passes if the call returns.
    m_Manager->AnimateAll(1.0f);
}

TEST_F(EventObjectTest, PoseMapsMapCoordinatesIntoTheWorld)
{
    // Position (x, height, -y), yaw -heading: every pose its own item.
    const float heading = 0.6f, pitch = 0.1f, roll = -0.2f;
    // Both poses are drawn by the same object before the items are read, so the first item must
    // hold its own matrix rather than refer to the object's current one.
    m_Manager->DrawShipAt(100, 200, 50, heading, pitch, roll, 1.0f);
    m_Manager->DrawShipAt(300, 400, 60, 0.0f, 0.0f, 0.0f, 1.0f);
    const auto items = Items();
    ASSERT_EQ(items.size(), 2u);
    Matrix4 r;
    // The heading is negated because map y becomes world -z, which reverses the sense of a turn
    // seen from above.
    MatrixFromAngles(&r, pitch, -heading, roll);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            EXPECT_NEAR(items[0]->World[row * 4 + col], r.m[row][col], 1e-6f);
    EXPECT_FLOAT_EQ(items[0]->World[12], 100.0f);
    EXPECT_FLOAT_EQ(items[0]->World[13], 50.0f);
    EXPECT_FLOAT_EQ(items[0]->World[14], -200.0f);
    EXPECT_FLOAT_EQ(items[1]->World[12], 300.0f);
    EXPECT_FLOAT_EQ(items[1]->World[14], -400.0f);
    // With all angles zero the rotation is the identity, so its first element is 1.
    EXPECT_FLOAT_EQ(items[1]->World[0], 1.0f);

    // The airship keeps its opacity; the arrow's is reset to 1.
    m_Manager->GetObject(kObjAirShip)->m_Opacity = 0.3f;
    m_Manager->DrawAirShipAt(0, 0, 0, 0, 0, 0);
    EXPECT_EQ(m_Manager->GetObject(kObjAirShip)->m_Opacity, 0.3f);
    m_Manager->GetObject(kObjArrow)->m_Opacity = 0.3f;
    m_Manager->DrawArrowAt(0, 0, 0, 0, 0, 0, 0xFFEEEE80);
    EXPECT_EQ(m_Manager->GetObject(kObjArrow)->m_Opacity, 1.0f);
    EXPECT_EQ(m_Manager->GetObject(kObjArrow)->m_Tint, 0xFFEEEE80u);
}

TEST_F(EventObjectTest, AnimationFollowsGameTime)
{
    // One real second at the benchmark's 1,440: 0.8 s of animation; at the
    // normal 1,800 one second; none while the clock stands.
    struct Case {
        // Game milliseconds: 1,440,000 / 1,800,000 gives 0.8 seconds of animation.
        int64_t deltaMs;
        float seconds;
    };
    const Case cases[] = {{1'440'000, 0.8f}, {1'800'000, 1.0f}, {0, 0.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(EventAnimationSeconds(c.deltaMs), c.seconds, 1e-7f) << c.deltaMs;

    m_Manager->AnimateAll(EventAnimationSeconds(1'440'000));
    const auto* airship = static_cast<const CAirShip*>(m_Manager->GetObject(kObjAirShip));
    const auto* heli = static_cast<const CHelicopter*>(m_Manager->GetObject(kObjHelicopter));
    const auto* ufo = static_cast<const CUFO*>(m_Manager->GetObject(kObjUfo));
    float expected = 40.0f; // 50 x 0.8
    // Wraps the expected value in place, as 40 radians is more than six full turns and the object
    // stores its angle wrapped. The UFO's 2 x 0.8 = 1.6 needs no wrapping.
    WrapAngle(expected);
    EXPECT_NEAR(airship->SpinAngle, expected, 1e-4f);
    expected = 48.0f; // 60 x 0.8
    WrapAngle(expected);
    EXPECT_NEAR(heli->SpinAngle, expected, 1e-4f);
    EXPECT_NEAR(ufo->SpinAngle, 1.6f, 1e-6f);

    // The propellers turn about z at their hubs; the rotor about y.
    Matrix4 rz;
    BuildRotationZMatrix(&rz, airship->SpinAngle);
    // Rotation comes first, then the move to the hub. In the opposite order the propeller would
    // swing around the airship's origin instead of spinning in place.
    const Matrix4 left = MatrixMultiply(rz, MatrixTranslation(1.45f, 0.78f, -1.75f));
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            EXPECT_NEAR(airship->LeftPropeller.m[row][col], left.m[row][col], 1e-6f);
    EXPECT_FLOAT_EQ(airship->RightPropeller.m[3][0], -1.45f);
    EXPECT_NEAR(heli->SpinMatrix.m[0][0], std::cos(heli->SpinAngle), 1e-6f);

    // The propeller items carry the spin: propeller matrix x world.
    m_Manager->DrawAirShipAt(100, 200, 50, 0, 0, 0);
    const auto items = Items();
    ASSERT_EQ(items.size(), 3u);
    // With heading 0 the hub offset adds directly to the map position: 101.45 for one propeller
    // and 98.55 for the other.
    EXPECT_NEAR(items[1]->World[12], 100.0f + 1.45f, 1e-4f);
    EXPECT_NEAR(items[2]->World[12], 100.0f - 1.45f, 1e-4f);

    // Standing clock: nothing turns.
    const float before = airship->SpinAngle;
    // The comparison is exact, so a zero step must not disturb the stored angle even by rounding.
    m_Manager->AnimateAll(0.0f);
    EXPECT_EQ(airship->SpinAngle, before);
}

TEST_F(EventObjectTest, ConstructionCraneWithWarningLights)
{
    const Matrix4 placement = MatrixTranslation(200.0f, 40.0f, -300.0f);
    // The last three arguments offset the crane from its placement: x is 200 + 1 = 201 and y is 40
    // + 2 = 42.
    DrawConstructionCrane(placement, 0.0f, 0.5f, 1.0f, 2.0f, 3.0f);
    const auto items = Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(RowOf(items[0]), 21);
    EXPECT_EQ(RowOf(items[1]), 22);
    EXPECT_EQ(items[0]->Flags, 0x4200u);
    EXPECT_EQ(items[0]->LightOnMinute, 0);
    EXPECT_FLOAT_EQ(items[0]->World[12], 201.0f);
    EXPECT_FLOAT_EQ(items[0]->World[13], 42.0f);
    // The warning lights are counted in the light point system and do not add to the two draw
    // items.
    EXPECT_EQ(GetLightPointSystem().FrameCount, 3u);
    // Without a world's manager there is no crane.
    g_pEventObjectManeger = nullptr;
    DrawConstructionCrane(placement, 0.0f, 0.5f, 1.0f, 2.0f, 3.0f);
    // The list was not cleared after the first crane, so an unchanged count of 2 means the second
    // call added nothing.
    EXPECT_EQ(Items().size(), 2u);
}
