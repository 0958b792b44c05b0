/*
 * Gives each event test a blank event world and puts the shared globals back afterwards. SetUp
 * copies the globals a test may change, clears them and points the library and manager globals at
 * objects the fixture owns; TearDown restores those pointers before it destroys the objects. Tests
 * place routes with SetWaypoint, draw, and then read the result through Items and RowOf.
 */
#pragma once
// The event tests' world: the 14 slots and routes cleared, a graphics
// library object (no device) whose renderer takes the draw items, event
// model rows holding distinct empty models (so an item tells its row), and
// the event object manager.
#include "core/GameClockState.h"
#include "core/SlotFiles.h"
#include "render/DrawItem.h"
#include "render/GLib.h"
#include "render/LightPointSystem.h"
#include "render/ModelPool.h"
#include "render/ModelTables.h"
#include "render/XModel.h"
#include "sim/AreaStats.h"
#include "sim/EventObject.h"
#include "sim/EventRoute.h"
#include "sim/EventSlot.h"
#include "support/KeptSavedState.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

class EventWorldTest : public ::testing::Test {
    // What a save writes, put back when the test ends.
    KeptSavedState m_SavedState;

protected:
    void SetUp() override
    {
        // The copy has to come before the clearing, or TearDown would put back zeros.
        std::memcpy(m_SavedSlots, g_EventSlots, sizeof(m_SavedSlots));
        std::memset(g_EventSlots, 0, sizeof(g_EventSlots));
        for (int s = 0; s < kEventSlotCount; ++s) {
            // The resets run after the raw zeroing, so the starting values they write are the ones
            // that stand.
            ResetEventSlot(s);
            ResetEventRoute(s);
        }
        m_SavedDate = GameDate;
        m_SavedSlot = g_CurrentSlot;
        m_SavedDelta = g_FrameDeltaMs;
        m_PreviousGLib = g_pGLib;
        // A failure here leaves SetUp at once, and gtest then skips the test body.
        ASSERT_TRUE(CreateModelPool());
        m_GLib = std::make_unique<GLib>();
        g_pGLib = m_GLib.get();
        // One model for each table row. They are empty, so only their addresses differ, and RowOf
        // relies on that.
        m_Models = std::make_unique<CXModel[]>(kEventObjectModelRows);
        for (int r = 0; r < kEventObjectModelRows; ++r)
            g_EventObjectModels[r].Full.Model = &m_Models[r];
        m_Manager = std::make_unique<CEventObjectManeger>();
        m_Manager->CreateObjects();
        m_PreviousManager = g_pEventObjectManeger;
        g_pEventObjectManeger = m_Manager.get();
        GetLightPointSystem().ClearFrameLights();
    }
    void TearDown() override
    {
        // The global goes back first, so it does not point at the manager while that is being
        // destroyed.
        g_pEventObjectManeger = m_PreviousManager;
        m_Manager.reset();
        // The rows point into m_Models, which dies with the fixture, so they must not keep those
        // addresses.
        for (int r = 0; r < kEventObjectModelRows; ++r)
            g_EventObjectModels[r].Full.Model = nullptr;
        g_pGLib = m_PreviousGLib;
        m_GLib.reset();
        GameDate = m_SavedDate;
        g_CurrentSlot = m_SavedSlot;
        g_FrameDeltaMs = m_SavedDelta;
        // Not saved in SetUp: a test may put its own function here, and this sets the fixed
        // default again.
        g_EventBlockTally = GetAreaBlockTally;
        std::memcpy(g_EventSlots, m_SavedSlots, sizeof(m_SavedSlots));
        // The routes have no saved copy either; they are left reset rather than restored.
        for (int s = 0; s < kEventSlotCount; ++s)
            ResetEventRoute(s);
        GetLightPointSystem().ClearFrameLights();
    }

    std::vector<const tagMODEL*> Items() const
    {
        std::vector<const tagMODEL*> items;
        // Reads bucket 0 alone, the same one ClearItems empties; items drawn into another bucket
        // do not appear.
        for (const tagMODEL* item : m_GLib->GetRenderer().Buckets.Buckets[0])
            items.push_back(item);
        return items;
    }
    // Lets a test draw twice and see only the second set of items.
    void ClearItems() { ClearDrawBucket(&m_GLib->GetRenderer().Buckets, 0); }
    // The model table row an item draws, -1 for another model.
    int RowOf(const tagMODEL* item) const
    {
        for (int r = 0; r < kEventObjectModelRows; ++r)
            if (item->Model == &m_Models[r])
                return r;
        return -1;
    }
    static void SetWaypoint(int route, int k, float x, float y, float h)
    {
        // The routes lie one after another in each array, kEventRouteStride floats apart: with a
        // stride of 41, route 2's waypoint 5 is element 87.
        g_EventRouteX[route * kEventRouteStride + k] = x;
        g_EventRouteY[route * kEventRouteStride + k] = y;
        g_EventRouteH[route * kEventRouteStride + k] = h;
    }

    std::unique_ptr<GLib> m_GLib;
    std::unique_ptr<CXModel[]> m_Models;
    std::unique_ptr<CEventObjectManeger> m_Manager;

private:
    EventSlot m_SavedSlots[kEventSlotCount];
    GameDateRecord m_SavedDate{};
    int32_t m_SavedSlot = 0;
    int32_t m_SavedDelta = 0;
    GLib* m_PreviousGLib = nullptr;
    CEventObjectManeger* m_PreviousManager = nullptr;
};
