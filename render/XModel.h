#pragma once
#include "render/ModelTexture.h"
#include "render/XMath.h"
#include "render/XMesh.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// An X-file model: the frame tree with its meshes, materials, subsets and
// texture variants, the skin of skinned meshes, the animation set and the
// bounds. Models are loaded from X files held in memory (archive entries)
// with our own parser; meshes are kept on the processor (CXMesh) and handed
// to the graphics layer by an upload step (IXMeshDeviceBuffers below), which
// also owns the ring of buffers that skinned vertices are written into.

class CXModel;
class CXFrame;
class CXMeshContainer;
class CXAnimation;
class XFileObject;

// The texture resolver a loader installs for one load: given its context and
// a material's texture file name as stored in the file, it returns a texture
// or null, and sets the owned flag when the loader is to keep the reference
// it hands over.
using XTextureResolver = void (*)(void* context, const char* name, XTexture** texture, int* owned);

struct CXMaterial {
    XMaterialRecord Material;
    // One reference held; null when the material has no texture.
    XTexture* Texture = nullptr;
    // At most 255 characters; empty when the material names no texture.
    std::string TextureName;
};

// The alternative textures of a subset, chosen at load time from the texture
// name: kind 1 never drawn; 2 no textures (night windows); 3 a pair, slot 0
// the "_sn_" texture and slot 1 the "_s_" one; 4 five textures, "_h_", "_n_",
// "_a_", "_f_", "_s_". Slots are borrowed.
struct CXTextureSet {
    XTexture* Textures[5] = {};
    int Kind = 0;
};

struct CXSubset {
    CXMaterial* Material = nullptr;
    uint32_t AttribId = 0;
    uint32_t FaceStart = 0;
    uint32_t FaceCount = 0;
    uint32_t VertexStart = 0;
    uint32_t VertexCount = 0;
    std::unique_ptr<CXTextureSet> TextureSet;
};

struct CXBone {
    // The frame named like the bone; null when the model has none.
    CXFrame* Frame = nullptr;
    // The next bone that moves with the same frame (skinned meshes that
    // share a skeleton each have a bone for it).
    CXBone* NextOnFrame = nullptr;
    std::string Name;
    Matrix4 Offset{};
    // Offset x the frame's combined matrix (the offset alone for a bone
    // without a frame).
    Matrix4 BoneMatrix{};
    uint32_t InfluenceCount = 0;
    std::vector<uint32_t> Vertices;
    std::vector<float> Weights;
};

// The device side of one mesh container, made by the graphics layer's upload
// step from the container's mesh. The draw calls it in this order: one bind,
// the declaration (plain draw only), then one draw per subset.
class IXMeshDeviceBuffers {
public:
    virtual ~IXMeshDeviceBuffers() = default;
    // Binds the mesh's vertex buffer (32-byte vertices) and index buffer.
    virtual void BindMeshBuffers() = 0;
    // Writes `count` skinned vertices into ring buffer `ring` (0 to 2) and
    // binds it with the mesh's index buffer; false when that buffer does not
    // exist (the container is then not drawn).
    virtual bool BindSkinnedBuffers(uint32_t ring, const XVertex* vertices, uint32_t count) = 0;
    virtual void SetVertexDeclaration() = 0;
    // An indexed triangle list: base vertex 0, minimum index 0.
    virtual void DrawSubset(uint32_t vertexCount, uint32_t startIndex, uint32_t primitiveCount) = 0;
};

// Makes the device buffers of a container whose mesh is loaded (or returns
// null). The graphics device's upload (UploadXMeshToDevice in
// XMeshDeviceBuffers.h) unless another is installed; with none (null) meshes
// stay on the processor and draws do nothing.
using XMeshUploadFunction = std::unique_ptr<IXMeshDeviceBuffers> (*)(CXMeshContainer& container);
void SetXMeshUploadFunction(XMeshUploadFunction upload);
XMeshUploadFunction GetXMeshUploadFunction();

// The one process-wide material hook: called by the mesh draw before a
// subset with the installed context, the subset's material and its texture;
// the result is not looked at.
using MaterialCallback = int (*)(void* context, CXMaterial* material, XTexture* texture);
extern MaterialCallback g_pfnMaterialCallback;
extern void* g_pMaterialCallbackContext;

class CXMeshContainer {
public:
    CXMeshContainer() = default;
    ~CXMeshContainer() { Release(); }
    CXMeshContainer(const CXMeshContainer&) = delete;
    CXMeshContainer& operator=(const CXMeshContainer&) = delete;

    // Reads a Mesh data object. 0 when the mesh cannot be built; the
    // container then has no mesh, no materials and no subsets.
    int Load(const XFileObject& object, CXModel& model);
    void Release();

    // Makes (again) the device buffers through the installed upload function.
    void UploadToDevice();
    // Software skinning: writes VertexCount vertices, each the weighted sum of
    // its rest position and normal transformed by the bone matrices of the
    // bones that influence it, with its texture coordinates. Weights are not
    // normalised; a vertex without influences stays at the origin.
    void SkinVertices(XVertex* out) const;
    // Draws through the device buffers (nothing without a mesh or buffers).
    // In a pass the declaration is the pass's own and the hook is called only
    // when the texture changes from the subset drawn before.
    void Draw();
    void DrawInPass();
    // Load-time utilities for tree models.
    void BakeTransform(const Matrix4& combined);
    void MergeSubsets();
    void ExtendBoundingBox(const Matrix4& combined, Vector3& boxMin, Vector3& boxMax, bool& any) const;
    void LinkBones(CXFrame* root);

    CXModel* Owner = nullptr;
    std::unique_ptr<CXMesh> Mesh;
    std::string Name;
    std::vector<CXMaterial> Materials;
    std::vector<CXSubset> Subsets;
    std::vector<CXBone> Bones;
    uint32_t VertexCount = 0;
    std::vector<Vector3> RestPositions;
    std::vector<Vector3> RestNormals;
    std::vector<float> TexCoords;
    uint8_t RingSize = 0;
    uint8_t RingIndex = 0;
    std::vector<XTexture*> OwnedTextures;
    std::unique_ptr<IXMeshDeviceBuffers> DeviceBuffers;

private:
    void DrawSubsets(bool inPass);
    std::vector<XVertex> m_SkinnedVertices;
};

class CXFrame {
public:
    CXFrame();
    ~CXFrame() { Destroy(); }
    CXFrame(const CXFrame&) = delete;
    CXFrame& operator=(const CXFrame&) = delete;

    void Load(CXModel& model, const XFileObject& object, CXFrame* parent);
    // Releases the container and destroys every child frame.
    void Destroy();

    unsigned CountFrames() const;
    unsigned CountMeshes() const;
    void CollectFrames(std::vector<CXFrame*>& frames);
    void CollectMeshes(std::vector<CXMeshContainer*>& meshes);
    // The first frame in pre-order named exactly `name`; unnamed frames match
    // nothing.
    CXFrame* FindByName(const std::string& name);
    // Combined matrices of this frame and its descendants (local x parent)
    // and the bone matrices of their bones.
    void UpdateMatrices(const Matrix4& parent);
    void Draw();
    void DrawInPass();
    void BakeTransforms();
    void LinkBones(CXFrame* root);

    Matrix4 Combined;
    Matrix4 Local;
    CXMeshContainer* MeshContainer = nullptr;
    std::string Name;
    CXFrame* Parent = nullptr;
    CXFrame* FirstChild = nullptr;
    CXFrame* NextSibling = nullptr;
    // The first bone that moves with this frame; the others follow it
    // through CXBone::NextOnFrame.
    CXBone* Bone = nullptr;
};

class CXModel {
public:
    CXModel() = default;
    ~CXModel() { Release(); }
    CXModel(const CXModel&) = delete;
    CXModel& operator=(const CXModel&) = delete;

    // 1 when the data was read as an X file, 0 when it is not one. The model
    // must be empty. The caller has set the load context, the resolver, the
    // texture tables and the package indices for this load.
    int LoadFromMemory(const void* data, size_t size);
    // Frees everything the model owns; the model is empty afterwards.
    void Release();
    // True when at least one mesh container holds a mesh: a model whose load
    // failed has none and must not be drawn.
    bool HasMeshData() const;
    // The first mesh container that holds a mesh with its device buffers, or
    // null. Every model mesh has the same vertex layout, so the passes set
    // this container's declaration once for a whole draw list; a model
    // without one must not head (or be in) a list.
    CXMeshContainer* FirstDrawableContainer() const;
    // Sets that container's vertex declaration; false (nothing set) when the
    // model has none.
    bool SetVertexDeclaration() const;

    void LoadRootFrame(const XFileObject& object);
    void AssignTextureSets();
    // prefix + base, or empty when it would not fit 63 characters.
    static std::string BuildTextureName(const char* prefix, const std::string& base);
    XTexture* FindVariantTexture(const std::string& name);
    void ComputeBoundingBox();
    void ComputeBoundingRadius();
    // Applies the frame matrices to the mesh vertices (positions by each
    // frame's combined matrix from the identity, normals by its rotation
    // part); the frame matrices stay, so a second bake transforms again.
    void BakeFrameTransforms();

    CXFrame* Root = nullptr;
    // Set by the loader for one load only.
    void* LoadContext = nullptr;
    XTextureResolver TextureResolver = nullptr;
    IModelTextureTables* TextureTables = nullptr;
    int PackageIndex = -1;
    int FallbackPackageIndex = -1;
    uint32_t FrameCount = 0;
    uint32_t MeshCount = 0;
    std::vector<CXFrame*> Frames;
    std::vector<CXMeshContainer*> Meshes;
    CXAnimation* Animation = nullptr;
    CXSubset* CurrentSubset = nullptr;
    Vector3 BoxMin{0, 0, 0};
    Vector3 BoxMax{0, 0, 0};
    // Always the origin; the radius reaches the box's farthest corner.
    Vector3 SphereCenter{0, 0, 0};
    float SphereRadius = 0.0f;
};

// What every draw list and pass asks of a model before it draws it or takes
// its vertex declaration: a model that exists, has its frame tree and a
// mesh with device buffers. A model whose load failed is kept by the model
// tables but is never drawable.
inline bool IsDrawableModel(const CXModel* model)
{
    return model && model->Root && model->FirstDrawableContainer();
}
