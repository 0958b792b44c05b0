#pragma once
// The scene renderer held by the graphics library object: the view and
// projection matrices, the six draw buckets the program submits draw items
// into, the per-frame draw lists, the lighting and fog of the time of day,
// and the device resources the 3D passes stream through. The frame render
// and the passes that read all this come with the scene's draw code.
#include "Common/CDynamicIndexBuffer.h"
#include "Common/CDynamicVertexBufferPNT.h"
#include "Common/CRenderTargetTexture.h"
#include "math/Point3D.h"
#include "math/VectorTypes.h"
#include "render/BaseShader.h"
#include "render/DrawBucket.h"
#include "render/LightConstants.h"
#include "render/MaterialContext.h"
#include "render/RailWallTriangle.h"
#include "render/ModelPool.h"
#include "render/SelectionMask.h"
#include "render/SkyDraw.h"

#include <cstdint>
#include <memory>
#include <vector>

class CCamera;
class CMapData;
class CViewFrustum;
class GLib;
struct TerrainTileList;

// The two 1 x 1 textures of the whole program (A8R8G8B8, managed pool): the
// white one stands in wherever a mesh subset has no texture; the solid-colour
// one carries the current item's tint on the simple render path.
extern GfxTexture* g_WhiteTexture;
extern GfxTexture* g_SolidColorTexture;
// The colour g_SolidColorTexture holds; 0xFFFFFFFF at start.
extern uint32_t g_SolidColorTextureColor;

class BaseRenderer {
public:
    BaseRenderer();
    virtual ~BaseRenderer();
    BaseRenderer(const BaseRenderer&) = delete;
    BaseRenderer& operator=(const BaseRenderer&) = delete;

    // Makes g_WhiteTexture and the post-render shader when they are missing
    // (their failures are not reported) and sets view and projection to
    // identity. 0.
    virtual int Create();
    // Releases g_WhiteTexture and deletes the post-render shader.
    virtual void Release();

    void SetViewMatrix(const Matrix4& view) { View = view; }
    void SetProjectionMatrix(const Matrix4& projection) { Projection = projection; }

    Matrix4 View = Matrix4::Identity();
    Matrix4 Projection = Matrix4::Identity();
    // View x projection, recomputed by every frame render.
    Matrix4 ViewProjection = Matrix4::Identity();
    // The world matrix of the item being drawn.
    Matrix4 CurrentWorld = Matrix4::Identity();
    std::unique_ptr<CDefaultPostRenderShader> PostShader;

protected:
    static bool CreateWhiteTexture();
    void CreatePostShader();
};

class Renderer : public BaseRenderer {
public:
    // Register counts of the blob-shadow quad and the streamed buffers.
    static constexpr uint32_t kBlobShadowVertexSize = 24;
    static constexpr uint32_t kDynamicIndexCapacity = 32767;
    // Renderer::Create's results beside 0 and the negative device results.
    static constexpr int kCreateBufferFailed = 1;
    static constexpr int kCreatePoolFailed = 2;

    Renderer();
    // Empties the buckets, releases everything and destroys the model pool.
    ~Renderer() override;

    // Makes the model pool and the renderer's device resources. 0 on
    // success; kCreatePoolFailed when the model pool cannot be allocated
    // (the pool's own error code is set); kCreateBufferFailed when the
    // dynamic vertex or index buffer cannot be made; the negative device
    // result when the solid-colour texture cannot be made or filled. Stops
    // at the first failure.
    int Create() override;
    // Releases every resource and clears its pointer; a second call does
    // nothing.
    void Release() override;

    // The graphics library object that holds the renderer (set by Create).
    GLib* Owner = nullptr;
    // Material light colours of the event-object passes.
    float FixedColors[3][4] = {};
    // Event objects are lit from this point toward its target at every time
    // of day.
    C3DPoint EventLightPoint;
    // Bucket 0: the items of the current frame; 1 to 5: the static map scene.
    DrawBucketSet Buckets;
    // The draw lists built from the buckets each frame, at the buckets'
    // fixed capacities, and their counts.
    std::vector<tagMODEL*> DrawLists[kDrawBucketCount];
    int32_t DrawListCounts[kDrawBucketCount] = {};
    // 1 makes the next frame test every item against the view again.
    int32_t VisibilityDirty = 0;
    // The renderer clock of lamp switching.
    int32_t ClockHour = 0;
    int32_t ClockMinute = 0;
    int32_t ClockSecond = 0;
    // Position, normal, texture coordinate (32-byte vertices, stream 0).
    GfxVertexDeclaration* PntDeclaration = nullptr;
    // Top and bottom of the sky, ARGB; written by the sun light update.
    uint32_t SkyColor1 = 0xFF000000u;
    uint32_t SkyColor2 = 0xFF000000u;
    // Ambient share, ambient colour and sun colour of the time of day.
    RendererLightBlock Light;
    // The colours every pass derives from the light block: A, B and C.
    float DerivedLightColors[3][4] = {};
    float FogStart = 0.0f;
    float FogEnd = 0.0f;
    float FogColor[4] = {};
    std::unique_ptr<CDepthShader> DepthShader;
    // The blob shadow: a 20 x 20 quad on the ground, four 24-byte vertices.
    GfxVertexBuffer* BlobShadowQuad = nullptr;
    CDynamicVertexBufferPNT DynamicVertices;
    CDynamicIndexBuffer DynamicIndices;
    Matrix4 SkyViewProjection = Matrix4::Identity();
    // The settings' simplified render path, read once by Create.
    int32_t Simple = 0;
    // The selection mask: 512 x 512 R5G6B5 sharing the current depth
    // surface, seen from straight above.
    CRenderTargetTexture SelectionMaskTarget;
    Matrix4 SelectionMaskView = Matrix4::Identity();
    float SelectionMaskDepth = 0.0f;
    float ShadeLevel = 0.4f;
    float AlternateShadeLevel = 0.5f;
    // The third row of the yaw pi / 4, pitch -pi / 4 rotation.
    float ShadingDirection[4] = {0.5f, 0.70710677f, 0.5f, 0.0f};
    uint32_t FogColorArgb = 0;
    // How Create allocates the model pool's block (tests put a failing one
    // here).
    ModelPool::BlockAllocator PoolAllocator = &AllocatePoolBlock;
    // The sky models, fetched from their rows by the first sky pass.
    SkyModelSlots SkyModels;

    // The rail-wall triangle store, rebuilt by CollectRailWallTriangles.
    RailWallStore RailWalls;

    // The 3D world of one frame: matrices, clock and far fade, the draw
    // lists, the sky, the light and fog constants, the terrain, the model
    // passes, the rail walls, the water, the terrain cursor, the particles
    // and light points. Every pass lights with the direction from light
    // point B toward A.
    void RenderScene(CMapData* map, const TerrainTileList* tiles, const CCamera& camera, const Vector3& lightA,
                     const Vector3& lightB);

    // Draw lists 0, 1, 3, 4 and 5 from their buckets (list 2 is the rail
    // walls'). 0.
    int BuildDrawLists(const CViewFrustum& frustum);
    // The visible items of a bucket into draw list `list`, at most its
    // capacity (the walk stops there), farthest first. Frustum results are
    // cached in the items until the visibility-dirty flag is raised. The
    // list's count.
    int CollectVisible(const CViewFrustum& frustum, const DrawBucket& bucket, int list);
    // The frame's model passes: blob shadows, the structure pass over lists
    // 0, 1, 3 and 5, trees, blended models, event objects (full or simple
    // path). The sum of the passes' counts.
    int DrawModels(const Vector3& lightA, const Vector3& lightB, int selection);
    // Dark quads under the items of list 1 that ask for them. 0.
    int DrawBlobShadows();

    // The structure pass over draw list `list` (0, 1, 3 or 5). 0.
    int DrawStructures(int list, MaterialContext* context, const Vector3& lightA, const Vector3& lightB,
                       int selection);
    // The simple path's structure pass; it reads the map's selection flag
    // itself. 0.
    int DrawStructuresSimple(int list, MaterialContext* context, const Vector3& lightA, const Vector3& lightB,
                             int selection);
    // The tree pass over draw list 4. 0.
    int DrawTrees(MaterialContext* context, const Vector3& lightA, const Vector3& lightB, int selection);
    int DrawTreesSimple(MaterialContext* context, const Vector3& lightA, const Vector3& lightB);
    // The blended items of draw list 0. 0.
    int DrawBlendedModels(MaterialContext* context, const Vector3& lightA, const Vector3& lightB, int selection);
    int DrawBlendedModelsSimple(MaterialContext* context, const Vector3& lightA, const Vector3& lightB,
                                int selection);
    // The faded event objects of draw list 0, lit from the event light
    // point. 0.
    int DrawEventObjects(MaterialContext* context, int selection);
    int DrawEventObjectsSimple(MaterialContext* context, int selection);

    // Rebuilds draw list 2 and the rail-wall triangle store for the camera.
    void CollectRailWallTriangles(const CCamera& camera);
    // The camera-facing rail-wall triangles that are not paired with an
    // away-facing one. The number of triangles drawn.
    int DrawRailWalls(const Vector3& lightA, const Vector3& lightB, int selection);
    // The translucent box of the cursor cell, the selected rectangle or the
    // footprint being placed.
    void DrawTerrainCursor(CMapData* map);

    // The sky pass, first thing in a frame (full and simple path): the
    // gradient of the sky colours, the stars by the renderer clock and the
    // domes round the camera's eye, lit from the light point toward its
    // target. The precipitation level (0..1000) is the weather's.
    void DrawSky(const CCamera& camera, const Vector4& lightPosition, const Vector4& lightTarget,
                 int precipitation);
    void DrawSkySimple(const CCamera& camera, const Vector4& lightPosition, const Vector4& lightTarget,
                       int precipitation);
    // The simple path's selection mask of the area selection box, drawn into
    // the mask target and its projection loaded into vertex c44 to c47.
    void RenderSelectionMask(const SelectionBox& box);
    // The mask camera's view from its look-down orientation at `eye`.
    Matrix4 BuildSelectionMaskView(const Vector3& eye) const;
    // The light colours of the light block (A, B and C of LightConstants.h).
    void ScaleAmbientColor(float out[4]) const;
    void ScaleLightColor(float out[4]) const;
    void NormalizeAmbientColor(float out[4]) const;

private:
    bool CreateBlobShadowQuad();
    int CreateSolidColorTexture();
};
