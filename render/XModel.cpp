/*
 * Builds a model from file data as a tree of frames with mesh containers, and draws it.
 * LoadFromMemory parses the data, and CXFrame::Load walks the objects, giving each mesh its
 * materials, subsets, bones and device buffers. Flat lists, texture sets, bone links and bounds
 * follow in that order, as each step reads what earlier ones left. Before a draw, UpdateMatrices
 * must have run for the current pose, because skinning reads the bone matrices it writes. Drawing
 * then walks the tree and passes subsets to the shared material callback ahead of their draw
 * calls.
 */
#include "render/XModel.h"

#include "render/XAnimation.h"
#include "render/XFileParser.h"
#include "render/XMeshDeviceBuffers.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

// Called with the context below before a subset is drawn; while it is null, subsets are drawn
// without it.
MaterialCallback g_pfnMaterialCallback = nullptr;
void* g_pMaterialCallbackContext = nullptr;

namespace {
// Read at each upload. A null function leaves containers without device buffers, and DrawSubsets
// then draws nothing for them.
XMeshUploadFunction g_UploadFunction = UploadXMeshToDevice;

// Texture names are kept to the 255 characters of the material record.
constexpr size_t kMaxTextureName = 255;
// Variant names are built in 64-character buffers.
constexpr size_t kMaxVariantName = 63;
} // namespace

void SetXMeshUploadFunction(XMeshUploadFunction upload)
{
    // Buffers already made stay as they are; the new function counts from the next UploadToDevice.
    g_UploadFunction = upload;
}

XMeshUploadFunction GetXMeshUploadFunction()
{
    return g_UploadFunction;
}

// ---------------------------------------------------------------------------
// CXMeshContainer

int CXMeshContainer::Load(const XFileObject& object, CXModel& model)
{
    // Owner and name are set before anything can fail, so a container whose mesh is refused stays
    // in the tree, named but with a null Mesh. Other methods test Mesh for that reason.
    Owner = &model;
    Name = object.Name;

    XMeshLoadResult loaded;
    if (!LoadXMesh(object, loaded))
        return 0;
    Mesh = std::move(loaded.Mesh);

    // Sized once, before the subsets below take pointers into it; growing this vector later would
    // leave those pointers dangling.
    Materials.resize(loaded.Materials.size());
    for (size_t i = 0; i < loaded.Materials.size(); ++i) {
        CXMaterial& material = Materials[i];
        material.Material = loaded.Materials[i].Material;
        if (material.Material.Power == 0.0f)
            material.Material.Power = 0.01f;
        // The ambient colour from the file is overwritten by the diffuse one, all four components.
        std::memcpy(material.Material.Ambient, material.Material.Diffuse, sizeof material.Material.Ambient);
        const std::string& file = loaded.Materials[i].TextureFileName;
        if (file.empty())
            continue;
        // Only the kept name is cut to 255 characters; the resolver below gets the full name from
        // the file.
        material.TextureName = file.substr(0, kMaxTextureName);
        if (!model.TextureResolver)
            continue;
        XTexture* texture = nullptr;
        int owned = 0;
        model.TextureResolver(model.LoadContext, file.c_str(), &texture, &owned);
        if (texture) {
            // The material holds a reference of its own. When the resolver sets `owned`, a second
            // one is recorded in OwnedTextures, and Release gives back both.
            AddXTextureRef(texture);
            material.Texture = texture;
            if (owned)
                OwnedTextures.push_back(texture);
        }
    }

    // One subset per attribute range, built from the sorted faces.
    Subsets.resize(Mesh->AttributeTable.size());
    for (size_t i = 0; i < Subsets.size(); ++i) {
        const XAttributeRange& range = Mesh->AttributeTable[i];
        CXSubset& subset = Subsets[i];
        // The attribute id doubles as the index into Materials.
        subset.Material = &Materials[range.AttribId];
        subset.AttribId = range.AttribId;
        subset.FaceStart = range.FaceStart;
        subset.FaceCount = range.FaceCount;
        subset.VertexStart = range.VertexStart;
        subset.VertexCount = range.VertexCount;
    }

    if (!loaded.Bones.empty()) {
        Bones.resize(loaded.Bones.size());
        for (size_t i = 0; i < Bones.size(); ++i) {
            XMeshBone& from = loaded.Bones[i];
            CXBone& bone = Bones[i];
            bone.Name = std::move(from.Name);
            bone.Offset = from.Offset;
            // Until a frame is linked the bone stands where its offset puts it.
            bone.BoneMatrix = from.Offset;
            bone.InfluenceCount = static_cast<uint32_t>(from.Vertices.size());
            bone.Vertices = std::move(from.Vertices);
            bone.Weights = std::move(from.Weights);
        }
        VertexCount = Mesh->GetNumVertices();
        // SkinVertices starts every draw from these rest copies, so poses do not build up on one
        // another.
        RestPositions.resize(VertexCount);
        RestNormals.resize(VertexCount);
        TexCoords.resize(static_cast<size_t>(VertexCount) * 2);
        for (uint32_t v = 0; v < VertexCount; ++v) {
            const XVertex& vertex = Mesh->Vertices[v];
            RestPositions[v] = Vector3{vertex.Position[0], vertex.Position[1], vertex.Position[2]};
            RestNormals[v] = Vector3{vertex.Normal[0], vertex.Normal[1], vertex.Normal[2]};
            // Two floats per vertex: vertex 5 has its pair at 10 and 11.
            TexCoords[v * 2] = vertex.TexCoord[0];
            TexCoords[v * 2 + 1] = vertex.TexCoord[1];
        }
        // Must match kXSkinRingSize, since BindSkinnedBuffers refuses a slot past the ring.
        RingSize = 3;
        RingIndex = 0;
        m_SkinnedVertices.resize(VertexCount);
    }

    // Comes last because the upload function reads both the mesh and the bones. The load still
    // counts as a success if no buffers could be made; the mesh is kept for baking and bounds but
    // is not drawn.
    UploadToDevice();
    return 1;
}

void CXMeshContainer::UploadToDevice()
{
    // The old buffers go first, so a failed upload leaves null and not buffers with outdated
    // vertices.
    DeviceBuffers.reset();
    if (Mesh && g_UploadFunction)
        DeviceBuffers = g_UploadFunction(*this);
}

void CXMeshContainer::Release()
{
    DeviceBuffers.reset();
    Mesh.reset();
    // These are the extra references taken over from the resolver; the loop over Materials then
    // gives back the one each material took for itself.
    for (XTexture* texture : OwnedTextures)
        ReleaseXTextureRef(texture);
    OwnedTextures.clear();
    for (CXMaterial& material : Materials) {
        ReleaseXTextureRef(material.Texture);
        material.Texture = nullptr;
    }
    Materials.clear();
    Subsets.clear();
    Name.clear();
    Bones.clear();
    RestPositions.clear();
    RestNormals.clear();
    TexCoords.clear();
    m_SkinnedVertices.clear();
    VertexCount = 0;
    RingSize = 0;
    RingIndex = 0;
}

void CXMeshContainer::SkinVertices(XVertex* out) const
{
    // The loop below adds to `out`, so it has to start at zero. The caller provides room for
    // VertexCount vertices.
    std::memset(static_cast<void*>(out), 0, sizeof(XVertex) * VertexCount);
    for (const CXBone& bone : Bones) {
        // Each influence adds the weighted result of its bone. With two bones at weight 0.5, one
        // leaving a vertex at x = 2 and the other taking it to x = 4, the sum is 1 + 2 = 3. The
        // sums are not divided by the total weight, so the weights of a vertex are expected to add
        // up to 1.
        for (uint32_t i = 0; i < bone.InfluenceCount; ++i) {
            const uint32_t v = bone.Vertices[i];
            const float w = bone.Weights[i];
            const Vector3 p = XYZ(Vec3Transform(RestPositions[v], bone.BoneMatrix));
            const Vector3 n = Vec3TransformNormal(RestNormals[v], bone.BoneMatrix);
            XVertex& o = out[v];
            o.Position[0] += w * p.x;
            o.Position[1] += w * p.y;
            o.Position[2] += w * p.z;
            o.Normal[0] += w * n.x;
            o.Normal[1] += w * n.y;
            o.Normal[2] += w * n.z;
        }
    }
    for (uint32_t v = 0; v < VertexCount; ++v) {
        out[v].TexCoord[0] = TexCoords[v * 2];
        out[v].TexCoord[1] = TexCoords[v * 2 + 1];
    }
}

void CXMeshContainer::DrawSubsets(bool inPass)
{
    if (!Mesh || !DeviceBuffers)
        return;
    if (!Bones.empty()) {
        SkinVertices(m_SkinnedVertices.data());
        // A refused slot ends the draw before any subset is sent, and the ring index does not move
        // on.
        if (!DeviceBuffers->BindSkinnedBuffers(RingIndex, m_SkinnedVertices.data(), VertexCount))
            return;
        // Steps through 0, 1, 2 and back to 0, so that a slot is written again only after the
        // others have had their turn.
        RingIndex = static_cast<uint8_t>(RingIndex + 1 == RingSize ? 0 : RingIndex + 1);
    } else {
        DeviceBuffers->BindMeshBuffers();
    }
    // Inside a pass the declaration is left as the caller set it, for example through
    // CXModel::SetVertexDeclaration.
    if (!inPass)
        DeviceBuffers->SetVertexDeclaration();

    XTexture* remembered = nullptr;
    const uint32_t vertexCount = Mesh->GetNumVertices();
    for (CXSubset& subset : Subsets) {
        // Kind 1, given by AssignTextureSets to names starting with "_l", is left out of both
        // kinds of draw.
        if (subset.TextureSet && subset.TextureSet->Kind == 1)
            continue;
        // Set before the callback runs, so that it can find the subset and its texture set through
        // the model.
        Owner->CurrentSubset = &subset;
        XTexture* texture = subset.Material->Texture;
        bool callHook = true;
        // In a pass the callback is skipped while the texture stays the same, but untextured
        // subsets always get it. For textures A, A, none, none, B it runs for the first, third,
        // fourth and fifth. Two materials sharing a texture therefore get one call when they
        // follow each other, and the second material is not reported.
        if (inPass) {
            callHook = !texture || texture != remembered;
            remembered = texture;
        }
        if (callHook && g_pfnMaterialCallback)
            g_pfnMaterialCallback(g_pMaterialCallbackContext, subset.Material, texture);
        // FaceStart counts faces and the draw wants an index position, so face 10 starts at index
        // 30. The vertex count is that of the whole mesh, because indices are relative to vertex
        // 0.
        DeviceBuffers->DrawSubset(vertexCount, subset.FaceStart * 3, subset.FaceCount);
    }
}

void CXMeshContainer::Draw()
{
    DrawSubsets(false);
}

void CXMeshContainer::DrawInPass()
{
    DrawSubsets(true);
}

void CXMeshContainer::BakeTransform(const Matrix4& combined)
{
    if (!Mesh)
        return;
    // The vertices are changed in place, so a second call applies the matrix on top of the first.
    // The rest arrays used for skinning are not touched.
    for (XVertex& v : Mesh->Vertices) {
        const Vector3 p = XYZ(Vec3Transform(Vector3{v.Position[0], v.Position[1], v.Position[2]}, combined));
        const Vector3 n = Vec3TransformNormal(Vector3{v.Normal[0], v.Normal[1], v.Normal[2]}, combined);
        v.Position[0] = p.x;
        v.Position[1] = p.y;
        v.Position[2] = p.z;
        v.Normal[0] = n.x;
        v.Normal[1] = n.y;
        v.Normal[2] = n.z;
    }
    // Device buffers hold a copy of the vertices and must be made again. A container that had none
    // is not given any here.
    if (DeviceBuffers)
        UploadToDevice();
}

void CXMeshContainer::MergeSubsets()
{
    if (!Mesh || Subsets.size() < 2)
        return;
    // All or nothing: one subset with a different texture keeps every subset as it was. Textures
    // are compared by pointer, so subsets without a texture match each other.
    const XTexture* first = Subsets[0].Material->Texture;
    for (const CXSubset& subset : Subsets)
        if (subset.Material->Texture != first)
            return;
    // The first subset stays, and its material and texture set now apply to all faces. Subsets of
    // 10 and 20 faces become one that starts at face 0 and has 30.
    Subsets.resize(1);
    CXSubset& merged = Subsets[0];
    merged.FaceStart = 0;
    merged.FaceCount = Mesh->GetNumFaces();
    merged.VertexStart = 0;
    merged.VertexCount = Mesh->GetNumVertices();
}

void CXMeshContainer::ExtendBoundingBox(const Matrix4& combined, Vector3& boxMin, Vector3& boxMax, bool& any) const
{
    if (!Mesh)
        return;
    // Only grows the box it is given, so several containers can share one. `any` turns true at the
    // first vertex and tells the caller that the box holds real values.
    for (const XVertex& v : Mesh->Vertices) {
        const Vector3 p = XYZ(Vec3Transform(Vector3{v.Position[0], v.Position[1], v.Position[2]}, combined));
        boxMin = Vector3{std::min(boxMin.x, p.x), std::min(boxMin.y, p.y), std::min(boxMin.z, p.z)};
        boxMax = Vector3{std::max(boxMax.x, p.x), std::max(boxMax.y, p.y), std::max(boxMax.z, p.z)};
        any = true;
    }
}

void CXMeshContainer::LinkBones(CXFrame* root)
{
    // Must run once per loaded tree, because the frames' bone chains are not emptied here. The
    // chains point into Bones, which must not be resized afterwards.
    for (CXBone& bone : Bones) {
        CXFrame* frame = root ? root->FindByName(bone.Name) : nullptr;
        bone.Frame = frame;
        bone.NextOnFrame = nullptr;
        // A bone without a matching frame is in no chain, so UpdateMatrices never reaches it and
        // its matrix stays at the offset.
        if (!frame)
            continue;
        CXBone** tail = &frame->Bone;
        while (*tail)
            tail = &(*tail)->NextOnFrame;
        *tail = &bone;
    }
}

// ---------------------------------------------------------------------------
// CXFrame

CXFrame::CXFrame() : Combined(Matrix4::Identity()), Local(Matrix4::Identity()) {}

void CXFrame::Load(CXModel& model, const XFileObject& object, CXFrame* parent)
{
    Name = object.Name;
    Parent = parent;
    if (parent) {
        // Walks to the end of the sibling chain, so children keep the order of the file.
        CXFrame** tail = &parent->FirstChild;
        while (*tail)
            tail = &(*tail)->NextSibling;
        *tail = this;
    }
    for (const auto& child : object.Children) {
        // A child may name a data object of the file ("{ Name }") instead of
        // holding it. Named frames are not followed: a frame may name one of
        // its own ancestors. Of a file that stops early, an unfinished frame
        // brings what was read of it; an unfinished matrix or mesh is not
        // read.
        const std::string& type = child->Type();
        const XFileObject& data = child->Target();
        if (!data.Complete && type != "Frame")
            continue;
        if (type == "FrameTransformMatrix") {
            XFileDataReader reader(data);
            Matrix4 m;
            // Local changes only when all 16 floats were read; otherwise it keeps the identity
            // from the constructor.
            if (reader.ReadFloats(&m.m[0][0], 16))
                Local = m;
        } else if (type == "Mesh") {
            // A later Mesh replaces an earlier one.
            delete MeshContainer;
            MeshContainer = new CXMeshContainer;
            // The result is not used: a mesh that fails to load leaves a container with a null
            // Mesh, which still counts in CountMeshes.
            MeshContainer->Load(data, model);
        } else if (type == "Frame" && !child->IsReference) {
            auto* frame = new CXFrame;
            // The new frame hooks itself into this one's child list, which then owns it; Destroy
            // deletes it from there.
            frame->Load(model, data, this);
        }
    }
}

void CXFrame::Destroy()
{
    delete MeshContainer;
    MeshContainer = nullptr;
    Name.clear();
    while (FirstChild) {
        // The next pointer is read before the delete, since it lives in the frame being freed.
        CXFrame* next = FirstChild->NextSibling;
        delete FirstChild;
        FirstChild = next;
    }
}

unsigned CXFrame::CountFrames() const
{
    unsigned count = 1;
    for (const CXFrame* child = FirstChild; child; child = child->NextSibling)
        count += child->CountFrames();
    return count;
}

unsigned CXFrame::CountMeshes() const
{
    unsigned count = MeshContainer ? 1 : 0;
    for (const CXFrame* child = FirstChild; child; child = child->NextSibling)
        count += child->CountMeshes();
    return count;
}

void CXFrame::CollectFrames(std::vector<CXFrame*>& frames)
{
    // Parents come before their children, and siblings in file order. CollectMeshes visits in the
    // same order.
    frames.push_back(this);
    for (CXFrame* child = FirstChild; child; child = child->NextSibling)
        child->CollectFrames(frames);
}

void CXFrame::CollectMeshes(std::vector<CXMeshContainer*>& meshes)
{
    if (MeshContainer)
        meshes.push_back(MeshContainer);
    for (CXFrame* child = FirstChild; child; child = child->NextSibling)
        child->CollectMeshes(meshes);
}

CXFrame* CXFrame::FindByName(const std::string& name)
{
    // The match is exact, upper and lower case included, and an unnamed frame is never found, even
    // for an empty name. With duplicate names, the first in depth-first order wins.
    if (!Name.empty() && Name == name)
        return this;
    for (CXFrame* child = FirstChild; child; child = child->NextSibling)
        if (CXFrame* found = child->FindByName(name))
            return found;
    return nullptr;
}

void CXFrame::UpdateMatrices(const Matrix4& parent)
{
    // Combined has to be ready before the bones and children below use it. With pure translations,
    // a Local of x = 2 under a parent at x = 10 gives 12; a bone offset of x = -12 then cancels
    // out, and its vertices stay at their rest positions.
    Combined = MatrixMultiply(Local, parent);
    for (CXBone* bone = Bone; bone; bone = bone->NextOnFrame)
        bone->BoneMatrix = MatrixMultiply(bone->Offset, Combined);
    for (CXFrame* child = FirstChild; child; child = child->NextSibling)
        child->UpdateMatrices(Combined);
}

void CXFrame::Draw()
{
    // Combined is not passed to the container. An unskinned mesh is sent with its vertices as
    // stored, which BakeFrameTransforms can move into model space beforehand.
    if (MeshContainer)
        MeshContainer->Draw();
    for (CXFrame* child = FirstChild; child; child = child->NextSibling)
        child->Draw();
}

void CXFrame::DrawInPass()
{
    if (MeshContainer)
        MeshContainer->DrawInPass();
    for (CXFrame* child = FirstChild; child; child = child->NextSibling)
        child->DrawInPass();
}

void CXFrame::BakeTransforms()
{
    // Uses Combined as it stands, so UpdateMatrices must have run before.
    if (MeshContainer)
        MeshContainer->BakeTransform(Combined);
    for (CXFrame* child = FirstChild; child; child = child->NextSibling)
        child->BakeTransforms();
}

void CXFrame::LinkBones(CXFrame* root)
{
    if (MeshContainer)
        MeshContainer->LinkBones(root);
    for (CXFrame* child = FirstChild; child; child = child->NextSibling)
        child->LinkBones(root);
}

// ---------------------------------------------------------------------------
// CXModel

int CXModel::LoadFromMemory(const void* data, size_t size)
{
    XFileDocument document;
    // Data that cannot be parsed is turned down before the model is touched, so earlier contents
    // stay.
    if (!ParseXFile(data, size, document))
        return 0;

    for (const auto& object : document.Objects) {
        // Only frames and animation sets are taken from the top level; a later root frame replaces
        // an earlier one.
        if (object->TemplateName == "Frame") {
            LoadRootFrame(*object);
        } else if (object->TemplateName == "AnimationSet" && object->Complete) {
            // A later animation set replaces an earlier one; its frame
            // references are resolved against the root read so far. One the
            // file stopped in is not read.
            delete Animation;
            Animation = new CXAnimation;
            Animation->Load(*object, *this);
        }
    }

    // Both lists hold plain pointers into the tree, so they are rebuilt whenever it may have been
    // replaced.
    Frames.clear();
    Meshes.clear();
    FrameCount = Root ? Root->CountFrames() : 0;
    MeshCount = Root ? Root->CountMeshes() : 0;
    if (Root) {
        Frames.reserve(FrameCount);
        Meshes.reserve(MeshCount);
        Root->CollectFrames(Frames);
        Root->CollectMeshes(Meshes);
    }

    // Needs the Frames list filled above. Bones are linked before the bounding box because that
    // step runs UpdateMatrices, which gives linked bones their first real matrices.
    AssignTextureSets();
    if (Root)
        Root->LinkBones(Root);
    ComputeBoundingBox();
    ComputeBoundingRadius();
    return 1;
}

void CXModel::LoadRootFrame(const XFileObject& object)
{
    // The frames an earlier animation set drives go with the old tree.
    if (Animation)
        for (CXAnimatedFrame* animated = Animation->First; animated; animated = animated->Next)
            animated->Frame = nullptr;
    // The animated frames had to let go of their pointers first, as they point into this tree.
    delete Root;
    Root = new CXFrame;
    Root->Load(*this, object, nullptr);
}

void CXModel::Release()
{
    delete Root;
    Root = nullptr;
    Frames.clear();
    Meshes.clear();
    FrameCount = 0;
    MeshCount = 0;
    delete Animation;
    Animation = nullptr;
    CurrentSubset = nullptr;
}

bool CXModel::HasMeshData() const
{
    // Asks only for mesh data on the processor; FirstDrawableContainer asks for device buffers as
    // well.
    for (const CXMeshContainer* container : Meshes)
        if (container->Mesh)
            return true;
    return false;
}

CXMeshContainer* CXModel::FirstDrawableContainer() const
{
    for (CXMeshContainer* container : Meshes)
        if (container->Mesh && container->DeviceBuffers)
            return container;
    return nullptr;
}

bool CXModel::SetVertexDeclaration() const
{
    CXMeshContainer* container = FirstDrawableContainer();
    if (!container)
        return false;
    // One container can stand in for all those uploaded by UploadXMeshToDevice, since they use the
    // same vertex layout.
    container->DeviceBuffers->SetVertexDeclaration();
    return true;
}

std::string CXModel::BuildTextureName(const char* prefix, const std::string& base)
{
    std::string name(prefix);
    name += base;
    // An over-long name becomes empty, which FindVariantTexture answers with null. With a
    // three-character prefix, a base of 60 characters still fits and one of 61 does not.
    if (name.size() > kMaxVariantName)
        name.clear();
    return name;
}

XTexture* CXModel::FindVariantTexture(const std::string& name)
{
    if (name.empty() || !TextureTables)
        return nullptr;
    XTexture* texture = nullptr;
    // An index of -1 switches that lookup off. The current table is asked first, the fallback
    // package only when nothing was found.
    if (PackageIndex != -1)
        texture = TextureTables->FindTexture(TextureTables->GetCurrentTextureTable(), name.c_str());
    if (!texture && FallbackPackageIndex != -1) {
        // The current table is shared state of the texture tables, so it is put back after the
        // fallback lookup.
        CTextureTable* previous = TextureTables->GetCurrentTextureTable();
        TextureTables->SetCurrentTextureTable(TextureTables->GetPackageTextureTable(FallbackPackageIndex));
        texture = TextureTables->FindTexture(TextureTables->GetCurrentTextureTable(), name.c_str());
        TextureTables->SetCurrentTextureTable(previous);
    }
    return texture;
}

void CXModel::AssignTextureSets()
{
    static const char* const kVariantPrefixes[4] = {"_h_", "_n_", "_a_", "_f_"};
    for (CXFrame* frame : Frames) {
        CXMeshContainer* container = frame->MeshContainer;
        if (!container)
            continue;
        for (CXSubset& subset : container->Subsets) {
            const std::string& name = subset.Material->TextureName;
            if (name.size() < 2 || name[0] != '_')
                continue;
            const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(name[1])));
            // strchr also matches the terminating zero of its string, hence the separate test for
            // a zero letter.
            if (std::strchr("lwshnaf", letter) == nullptr || letter == 0)
                continue;
            auto set = std::make_unique<CXTextureSet>();
            XTexture* own = subset.Material->Texture;
            // Cuts a three-character prefix: "_n_oak" leaves "oak". The "_sn_" branch cuts four
            // characters itself.
            const std::string base = name.size() > 3 ? name.substr(3) : std::string();
            switch (letter) {
            case 'l':
                set->Kind = 1;
                break;
            case 'w':
                set->Kind = 2;
                break;
            case 's':
                set->Kind = 3;
                if (name.size() < 3 || name[2] != '_') {
                    // "_sn_" names: own texture without snow, "_s_" with.
                    set->Textures[0] = own;
                    set->Textures[1] = FindVariantTexture(
                        BuildTextureName("_s_", name.size() > 4 ? name.substr(4) : std::string()));
                } else {
                    // For "_s_oak", slot 0 gets "_sn_oak" and slot 1 the texture itself.
                    set->Textures[0] = FindVariantTexture(BuildTextureName("_sn_", base));
                    set->Textures[1] = own;
                    // The four seasons, only when all of them exist.
                    XTexture* seasons[4] = {};
                    bool all = true;
                    for (int i = 0; i < 4 && all; ++i) {
                        seasons[i] = FindVariantTexture(BuildTextureName(kVariantPrefixes[i], base));
                        all = seasons[i] != nullptr;
                    }
                    // Kind 4 uses slots 0 to 3 for the h, n, a and f variants and slot 4 for
                    // "_s_", overwriting the two slots filled above. If one variant is missing,
                    // the set stays at kind 3 with its pair.
                    if (all) {
                        set->Kind = 4;
                        for (int i = 0; i < 4; ++i)
                            set->Textures[i] = seasons[i];
                        set->Textures[4] = own;
                    }
                }
                break;
            default: {
                // h, n, a, f: the own texture in its season's slot.
                set->Kind = 4;
                const int own_slot = letter == 'h' ? 0 : letter == 'n' ? 1 : letter == 'a' ? 2 : 3;
                // "_n_oak" puts its own texture in slot 1, and looks up "_h_oak", "_a_oak" and
                // "_f_oak" for slots 0, 2 and 3. A variant that is not found leaves null in its
                // slot, and the kind remains 4.
                for (int i = 0; i < 4; ++i)
                    set->Textures[i] = i == own_slot ? own : FindVariantTexture(BuildTextureName(kVariantPrefixes[i], base));
                set->Textures[4] = FindVariantTexture(BuildTextureName("_s_", base));
                break;
            }
            }
            subset.TextureSet = std::move(set);
        }
    }
}

void CXModel::ComputeBoundingBox()
{
    // Starts inside out, so the first vertex replaces both corners.
    BoxMin = Vector3{1e9f, 1e9f, 1e9f};
    BoxMax = Vector3{-1e9f, -1e9f, -1e9f};
    bool any = false;
    if (Root) {
        // Places every frame relative to the model's origin; ExtendBoundingBox needs these
        // matrices.
        Root->UpdateMatrices(Matrix4::Identity());
        for (CXFrame* frame : Frames)
            if (frame->MeshContainer)
                frame->MeshContainer->ExtendBoundingBox(frame->Combined, BoxMin, BoxMax, any);
    }
    // A model without vertices has an empty box at its origin.
    if (!any)
        BoxMin = BoxMax = Vector3{0, 0, 0};
}

void CXModel::ComputeBoundingRadius()
{
    // The sphere round the model's origin that holds the whole box: its
    // farthest corner takes, on each axis, the larger of the two extents.
    // (The longer of the minimum and maximum corners alone misses corners
    // that mix them, and the visibility test would drop models still in
    // view.)
    SphereCenter = Vector3{0, 0, 0};
    // For a box from (-3, 0, 0) to (1, 4, 0) the corner is (3, 4, 0) and the radius 5; the maximum
    // corner alone gives about 4.12.
    const Vector3 corner{std::max(std::fabs(BoxMin.x), std::fabs(BoxMax.x)),
                         std::max(std::fabs(BoxMin.y), std::fabs(BoxMax.y)),
                         std::max(std::fabs(BoxMin.z), std::fabs(BoxMax.z))};
    SphereRadius = Vec3Length(corner);
}

void CXModel::BakeFrameTransforms()
{
    if (!Root)
        return;
    // Refreshes Combined from the Local matrices before the vertices take it on. The frames keep
    // their matrices afterwards, so baking again, or computing the box anew, would apply them a
    // second time.
    Root->UpdateMatrices(Matrix4::Identity());
    Root->BakeTransforms();
}
