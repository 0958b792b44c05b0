#pragma once
// A structure world over a flat terrain with a graphics library whose
// renderer collects the submitted draw items, stand-in models in the model
// table rows the catalogue names, and the scene camera's eye at a chosen
// point. Everything installed is put back afterwards.
#include "math/Camera.h"
#include "math/MapView.h"
#include "render/GLib.h"
#include "render/ModelPlacement.h"
#include "render/ModelPool.h"
#include "render/ModelTables.h"
#include "world/IsoProjection.h"
#include "world/StructureWorldFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

class PlacementTest : public StructureWorldTest {
protected:
    void SetUp() override
    {
        StructureWorldTest::SetUp();
        m_PreviousGLib = g_pGLib;
        m_PreviousIso = g_pIsoProjection;
        m_PreviousForce = g_ForceFullDetail;
        m_PreviousCamera = GetSceneCamera();
        for (int r = 0; r < kStructureModelRows; ++r)
            m_Structure.push_back({g_StructureModels[r].Full.Model, g_StructureModels[r].Low.Model});
        for (int r = 0; r < kRailModelRows; ++r)
            m_Rail.push_back({g_RailModels[r].Full.Model, g_RailModels[r].Low.Model});
        ASSERT_TRUE(CreateModelPool());
        m_GLib = std::make_unique<GLib>();
        g_pGLib = m_GLib.get();
        g_pIsoProjection = &Iso;
        g_ForceFullDetail = 0;
        SetSceneCamera(&Camera);
        SetEye(0.0f, 0.0f);
        // Every row gets a full and a low stand-in that name the row.
        for (int r = 0; r < kStructureModelRows; ++r) {
            g_StructureModels[r].Full.Model = FakeModel(r, false, false);
            g_StructureModels[r].Low.Model = FakeModel(r, false, true);
        }
        for (int r = 0; r < kRailModelRows; ++r) {
            g_RailModels[r].Full.Model = FakeModel(r, true, false);
            g_RailModels[r].Low.Model = FakeModel(r, true, true);
        }
    }
    void TearDown() override
    {
        m_GLib.reset(); // empties the buckets and destroys the pool
        g_pGLib = m_PreviousGLib;
        g_pIsoProjection = m_PreviousIso;
        g_ForceFullDetail = m_PreviousForce;
        SetSceneCamera(m_PreviousCamera);
        for (int r = 0; r < kStructureModelRows; ++r) {
            g_StructureModels[r].Full.Model = m_Structure[r].first;
            g_StructureModels[r].Low.Model = m_Structure[r].second;
        }
        for (int r = 0; r < kRailModelRows; ++r) {
            g_RailModels[r].Full.Model = m_Rail[r].first;
            g_RailModels[r].Low.Model = m_Rail[r].second;
        }
        StructureWorldTest::TearDown();
    }

    // A stand-in model pointer, never dereferenced: it encodes the table,
    // the row and the detail level.
    static CXModel* FakeModel(int row, bool rail, bool low)
    {
        const uintptr_t code = 0x100000u + static_cast<uintptr_t>(row) * 16u + (rail ? 8u : 0u) + (low ? 4u : 0u);
        return reinterpret_cast<CXModel*>(code);
    }
    struct Decoded {
        int Row;
        bool Rail;
        bool Low;
    };
    static Decoded Decode(const CXModel* model)
    {
        const uintptr_t code = reinterpret_cast<uintptr_t>(model) - 0x100000u;
        return {static_cast<int>(code / 16u), (code & 8u) != 0, (code & 4u) != 0};
    }

    // The eye of the scene camera on the ground plane.
    void SetEye(float x, float z)
    {
        Camera.CameraMatrix = Matrix4::Identity();
        Camera.CameraMatrix.m[3][0] = x;
        Camera.CameraMatrix.m[3][2] = z;
    }
    // Puts the eye above the reference point of cell (x, y).
    void SetEyeAtCell(int x, int y) { SetEye(20.0f * static_cast<float>(x), -20.0f * static_cast<float>(y)); }

    std::vector<const tagMODEL*> Items(int bucket = 0) const
    {
        std::vector<const tagMODEL*> items;
        for (const tagMODEL* item : m_GLib->GetRenderer().Buckets.Buckets[bucket])
            items.push_back(item);
        return items;
    }
    // Cell (x, y) and level of an item's translation before footprint
    // centring (the items of these tests have one-cell footprints).
    static int ItemCellX(const tagMODEL* item) { return static_cast<int>(item->World[12] / 20.0f + 0.5f); }
    static int ItemCellY(const tagMODEL* item) { return static_cast<int>(-item->World[14] / 20.0f + 0.5f); }
    static int ItemLevel(const tagMODEL* item) { return static_cast<int>((item->World[13] - 0.5f) / 20.0f + 0.5f); }

    CCamera Camera;
    CIsoProjection Iso;

private:
    std::unique_ptr<GLib> m_GLib;
    GLib* m_PreviousGLib = nullptr;
    CIsoProjection* m_PreviousIso = nullptr;
    int32_t m_PreviousForce = 0;
    CCamera* m_PreviousCamera = nullptr;
    std::vector<std::pair<CXModel*, CXModel*>> m_Structure;
    std::vector<std::pair<CXModel*, CXModel*>> m_Rail;
};
