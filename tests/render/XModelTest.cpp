/*
 * Feeds small X files, written out as text or produced by the X file writer, to the model loader
 * and the parser and compares the results with values worked out by hand. Model tests follow the
 * data from frame tree to meshes, materials, texture sets and bounds; the animation and skinning
 * tests then move frames and check matrices and blended vertices. Draw tests swap the device for a
 * log of strings through global hooks, so a fixture has to set and clear these around each test.
 * The last tests cut or scramble files and check how much of them survives loading.
 */
#include "render/ModelLoader.h"
#include "render/XAnimation.h"
#include "render/XFileParser.h"
#include "render/XFileWriter.h"
#include "render/XModel.h"

#include "render/FakeModelTextures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Passes the length explicitly, so the loader sees just the bytes of the text and cannot lean on a
// terminating zero. The return value is the loader's own: 1 when the file was read, 0 when it was
// not.
int LoadText(CXModel& model, const std::string& text)
{
    return model.LoadFromMemory(text.data(), text.size());
}

// Compares with != and no tolerance, so it suits only values that are exact in float, such as
// copied translations or identity. It stops at the first differing element and names it in the
// failure text. Interpolated matrices need EXPECT_FLOAT_EQ instead.
testing::AssertionResult SameMatrix(const Matrix4& a, const Matrix4& b)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (a.m[r][c] != b.m[r][c])
                return testing::AssertionFailure() << "element " << r << "," << c << ": " << a.m[r][c] << " vs "
                                                   << b.m[r][c];
    return testing::AssertionSuccess();
}

// The offset goes into the fourth row, which is where the 13th to 15th numbers of a
// FrameTransformMatrix end up. A point is thus a row vector multiplied from the left, and a
// child's matrix comes before its parent's.
Matrix4 Translation(float x, float y, float z)
{
    Matrix4 m = Matrix4::Identity();
    m.m[3][0] = x;
    m.m[3][1] = y;
    m.m[3][2] = z;
    return m;
}

// Besides two trees it holds a template block and both comment styles, # and //, which the parser
// has to pass over without making frames of them.
const char* const kFramesFile = R"(xof 0303txt 0032
template Frame {
 <3D82AB46-62DA-11cf-AB39-0020AF71E433>
 [...]
}
# an earlier tree, replaced by the later one
Frame First { Frame Inner { } }
// the root
Frame Root {
 FrameTransformMatrix { 1.0,0,0,0, 0,1,0,0, 0,0,1,0, 10,0,0,1;; }
 Frame A { Frame C { } }
 Frame B {
  FrameTransformMatrix { 2,0,0,0, 0,2,0,0, 0,0,2,0, 0,0,0,1;; }
 }
}
)";

// The later of two top-level frames becomes the root and the earlier tree disappears entirely.
// Pre-order means that a frame's children come before its next sibling, so C stands before B in
// Frames.
TEST(XModelTest, LastTopLevelFrameWinsAndFramesAreInPreOrder)
{
    CXModel model;
    ASSERT_EQ(LoadText(model, kFramesFile), 1);
    ASSERT_NE(model.Root, nullptr);
    EXPECT_EQ(model.Root->Name, "Root");
    EXPECT_EQ(model.FrameCount, 4u);
    EXPECT_EQ(model.MeshCount, 0u);
    // An ASSERT, because the loop below indexes four entries and would read past the end of a
    // shorter list.
    ASSERT_EQ(model.Frames.size(), 4u);
    const char* order[] = {"Root", "A", "C", "B"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(model.Frames[i]->Name, order[i]);
    EXPECT_EQ(model.Root->FindByName("First"), nullptr);
    EXPECT_EQ(model.Root->FindByName("C")->Parent->Name, "A");

    // The file gives 10,0,0,1 as the fourth row, which is a move by 10 along x.
    EXPECT_TRUE(SameMatrix(model.Root->Local, Translation(10, 0, 0)));
    EXPECT_TRUE(SameMatrix(model.Frames[1]->Local, Matrix4::Identity())) << "no transform: identity";
    EXPECT_EQ(model.Frames[3]->Local.m[1][1], 2.0f);
    // Combined matrices from the bounds step: B is scaled, then moved by Root.
    EXPECT_EQ(model.Frames[3]->Combined.m[3][0], 10.0f);
    // Frames alone do not count as mesh data, even though the model loaded and has a root.
    EXPECT_FALSE(model.HasMeshData());
    // No vertices: an empty box at the origin.
    EXPECT_EQ(model.SphereRadius, 0.0f);
}

TEST(XModelTest, FramesReadMeshesAndMatricesNamedByReference)
{
    // A top-level Mesh is ignored on its own, but a frame may name it. A frame
    // named by reference is not followed: here it is the child's own parent.
    const char* file = R"(xof 0303txt 0032
Mesh Shared { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }
FrameTransformMatrix Lift { 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,5,0,1;; }
Frame Root { { Lift } { Shared } { Nowhere } Frame Child { { Root } } }
)";
    CXModel model;
    ASSERT_EQ(LoadText(model, file), 1);
    // Only Root and Child are counted. Following the { Root } reference inside Child would make
    // Root its own descendant, and every walk over the tree would then run without end.
    EXPECT_EQ(model.FrameCount, 2u);
    // The unknown name { Nowhere } is passed over: it adds no mesh and does not fail the load.
    ASSERT_EQ(model.MeshCount, 1u);
    EXPECT_EQ(model.Meshes[0]->Name, "Shared");
    ASSERT_NE(model.Meshes[0]->Mesh, nullptr);
    EXPECT_EQ(model.Root->Local.m[3][1], 5.0f);
    // The triangle's own y runs from 0 to 1 and the Lift matrix adds 5, so the lowest point is 0 +
    // 5 = 5.
    EXPECT_EQ(model.BoxMin.y, 5.0f) << "the mesh stands under the referenced matrix";
}

TEST(XModelTest, FilesThatAreNotXFilesDoNotLoad)
{
    // Each entry breaks the 16-byte header in another way: no bytes, too few bytes, a float size
    // of 16, a compressed format, a wrong magic word and a version that is not all digits. The
    // frame text behind some of them is well formed, so it is the header that causes the refusal.
    const std::string cases[] = {
        "", "xof", "xof 0303txt 0016\nFrame A {}", "xof 0303tzip0032", "xyz 0303txt 0032 Frame A {}",
        "xof 03a3txt 0032 Frame A {}",
    };
    for (const std::string& data : cases) {
        // A new model for each case keeps a root from an earlier round from hiding or faking a
        // result.
        CXModel model;
        EXPECT_EQ(LoadText(model, data), 0) << data;
        EXPECT_EQ(model.Root, nullptr);
    }
    // Only a top-level Mesh: read, but no root, no meshes.
    CXModel model;
    // A result of 1 says that the file was read, not that there is something to draw. Callers have
    // to check Root before they use it.
    EXPECT_EQ(LoadText(model, "xof 0303txt 0032\nMesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }"), 1);
    EXPECT_EQ(model.Root, nullptr);
    EXPECT_EQ(model.FrameCount, 0u);
    EXPECT_EQ(model.MeshCount, 0u);
}

// The quad comes first but uses material 1, and the triangle comes second with material 0. The
// file order is therefore the reverse of the material order, which makes the sort visible in the
// test.
const char* const kMeshFile = R"(xof 0303txt 0032
Frame Box {
 Mesh Quad {
  4;
  0.0;0.0;0.0;, 1.0;0.0;0.0;, 1.0;1.0;0.0;, 0.0;1.0;0.0;;
  2;
  4;0,1,2,3;,
  3;0,2,3;;
  MeshTextureCoords { 4; 0;1;, 1;1;, 1;0;, 0;0;; }
  MeshMaterialList {
   2; 2; 1,0;;
   Material Red { 1.0;0.0;0.0;1.0;; 0.0; 0.0;0.0;0.0;; 0.0;0.0;0.0;; TextureFilename { "tex\Red.TGA"; } }
   Material Plain { 0.5;0.5;0.5;1.0;; 5.0; 1.0;1.0;1.0;; 0.0;0.0;0.0;; }
  }
 }
}
)";

TEST(XModelTest, MeshIsTriangulatedSortedByMaterialAndGetsNormals)
{
    CXModel model;
    ASSERT_EQ(LoadText(model, kMeshFile), 1);
    ASSERT_EQ(model.MeshCount, 1u);
    CXMeshContainer& container = *model.Meshes[0];
    ASSERT_NE(container.Mesh, nullptr);
    EXPECT_EQ(container.Name, "Quad");
    const CXMesh& mesh = *container.Mesh;
    // The quad is cut into two triangles and the triangle stays as it is: 2 + 1 = 3 faces with 3 x
    // 3 = 9 indices.
    EXPECT_EQ(mesh.GetNumFaces(), 3u) << "a quad and a triangle";
    // All faces lie in one plane and get the same normal, so no position has to be split and the
    // four stored vertices suffice.
    EXPECT_EQ(mesh.GetNumVertices(), 4u);
    EXPECT_EQ(mesh.Indices.size(), 9u);

    // The triangle (material 0) comes first after the sort; the subsets are
    // the ranges of the sorted faces.
    ASSERT_EQ(container.Subsets.size(), 2u);
    EXPECT_EQ(container.Subsets[0].AttribId, 0u);
    EXPECT_EQ(container.Subsets[0].FaceStart, 0u);
    EXPECT_EQ(container.Subsets[0].FaceCount, 1u);
    EXPECT_EQ(container.Subsets[1].AttribId, 1u);
    EXPECT_EQ(container.Subsets[1].FaceStart, 1u);
    EXPECT_EQ(container.Subsets[1].FaceCount, 2u);
    // A subset points into the container's Materials vector. Anything that makes this vector
    // reallocate leaves the subset pointers dangling.
    EXPECT_EQ(container.Subsets[1].Material, &container.Materials[1]);
    // A subset describes two half-open ranges, one of faces and one of vertices. Its faces must
    // carry its own attribute, and its vertex range must cover every index these faces use.
    for (const CXSubset& subset : container.Subsets) {
        EXPECT_LE(subset.VertexStart + subset.VertexCount, mesh.GetNumVertices());
        for (uint32_t f = subset.FaceStart; f < subset.FaceStart + subset.FaceCount; ++f) {
            EXPECT_EQ(mesh.FaceAttributes[f], subset.AttribId);
            for (int c = 0; c < 3; ++c) {
                // Indices count from the start of the whole mesh, not from VertexStart, so they
                // are compared with the absolute range. Face f owns the three indices from f * 3
                // onward.
                EXPECT_GE(mesh.Indices[f * 3 + c], subset.VertexStart);
                EXPECT_LT(mesh.Indices[f * 3 + c], subset.VertexStart + subset.VertexCount);
            }
        }
    }

    // Power 0 becomes 0.01; ambient is the diffuse colour.
    const CXMaterial& red = container.Materials[0];
    EXPECT_EQ(red.Material.Power, 0.01f);
    EXPECT_EQ(red.Material.Ambient[0], 1.0f);
    EXPECT_EQ(red.Material.Ambient[3], 1.0f);
    // The backslash in the quoted name is an ordinary character and not an escape, and the
    // directory part and upper case are kept in the stored name. The string here holds a single
    // backslash.
    EXPECT_EQ(red.TextureName, "tex\\Red.TGA");
    EXPECT_EQ(red.Texture, nullptr) << "no resolver";
    EXPECT_EQ(container.Materials[1].Material.Power, 5.0f);
    EXPECT_EQ(container.Materials[1].Material.Ambient[1], 0.5f);

    // Computed normals face the viewer of the clockwise faces (-z).
    for (const XVertex& v : mesh.Vertices) {
        // Every position has z = 0, so a face normal can have no x or y part.
        EXPECT_EQ(v.Normal[0], 0.0f);
        EXPECT_EQ(v.Normal[1], 0.0f);
        EXPECT_EQ(std::fabs(v.Normal[2]), 1.0f);
    }
    // Texture coordinates stay with their positions.
    for (const XVertex& v : mesh.Vertices)
        EXPECT_EQ(v.TexCoord[1], 1.0f - v.Position[1]);

    // The box frame has no matrix, so the bounds are those of the stored positions, from 0 to 1 in
    // x and y.
    EXPECT_EQ(model.BoxMin.x, 0.0f);
    EXPECT_EQ(model.BoxMax.y, 1.0f);
    EXPECT_TRUE(model.HasMeshData());
}

TEST(XModelTest, VerticesAreSplitWhereTheirNormalsDiffer)
{
    // Two triangles folded along the shared edge 0-1, each with its own
    // normal: the edge's positions get one vertex per normal.
    const char* file = R"(xof 0303txt 0032
Frame F { Mesh {
 4; 0;0;0;, 1;0;0;, 0;1;0;, 0;0;1;;
 2; 3;0,2,1;, 3;0,1,3;;
 MeshNormals { 2; 0;0;-1;, 0;-1;0;; 2; 3;0,0,0;, 3;1,1,1;; }
} })";
    CXModel model;
    ASSERT_EQ(LoadText(model, file), 1);
    const CXMesh& mesh = *model.Meshes[0]->Mesh;
    // Each triangle needs its three corners with its own normal. Positions 0 and 1 are used by
    // both and are doubled, while 2 and 3 are used once: 4 + 2 = 6.
    EXPECT_EQ(mesh.GetNumVertices(), 6u);
    // Vertex 0 carries the first triangle's normal along -z, and vertex 3 is already one of the
    // second triangle, with its normal along -y.
    EXPECT_EQ(mesh.Vertices[0].Normal[2], -1.0f);
    EXPECT_EQ(mesh.Vertices[3].Normal[1], -1.0f);
    // Without a material list the mesh has one plain material.
    ASSERT_EQ(model.Meshes[0]->Materials.size(), 1u);
    EXPECT_EQ(model.Meshes[0]->Materials[0].Material.Diffuse[0], 1.0f);
}

// Damage within a mesh does not fail the load. The container is still made and counted, but its
// Mesh is null and it has no subsets, so code that walks Meshes must check Mesh before using it.
TEST(XModelTest, DamagedMeshesLeaveTheContainerEmpty)
{
    // The face count 4000000000 still fits in 32 unsigned bits, but three corners for each face
    // would be 12000000000, which does not. A size check done in 32 bits would wrap to a smaller
    // number and could let the count pass.
    const char* cases[] = {
        // index past the vertices
        "Frame F { Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,7;; } }",
        // face with two corners
        "Frame F { Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 2;0,1;; } }",
        // counts larger than the data
        "Frame F { Mesh { 300; 0;0;0;; 1; 3;0,1,2;; } }",
        "Frame F { Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 4000000000; 3;0,1,2;; } }",
        // material index past the materials
        "Frame F { Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; MeshMaterialList { 1; 1; 3;; Material { "
        "1;1;1;1;; 0; 0;0;0;; 0;0;0;; } } } }",
        // skin weights naming a vertex that does not exist
        "Frame F { Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; SkinWeights { \"F\"; 1; 9; 1.0; "
        "1,0,0,0,0,1,0,0,0,0,1,0,0,0,0,1;; } } }",
        // an empty mesh
        "Frame F { Mesh { 0;; 0;; } }",
    };
    for (const char* body : cases) {
        CXModel model;
        // The body follows a correct header, so the result 1 belongs to the file as a whole and
        // the damage stays confined to the mesh.
        ASSERT_EQ(LoadText(model, std::string("xof 0303txt 0032\n") + body), 1) << body;
        ASSERT_EQ(model.MeshCount, 1u) << body;
        EXPECT_EQ(model.Meshes[0]->Mesh, nullptr) << body;
        EXPECT_TRUE(model.Meshes[0]->Subsets.empty()) << body;
        EXPECT_FALSE(model.HasMeshData()) << body;
    }
}

// A mesh of one triangle per texture name, each with its own material.
std::string VariantFile(const std::vector<std::string>& names)
{
    XWriteMesh mesh;
    // Triangle i gets vertices 3i to 3i + 2 and material i. No vertex is shared and the material
    // numbers already ascend, so after loading subset i belongs to names[i]. The tests below rely
    // on this to look up subsets by name index.
    for (size_t i = 0; i < names.size(); ++i) {
        const float x = static_cast<float>(i);
        // Taken before the three positions are added, so that it is the index of this triangle's
        // first corner: 0, 3, 6 and so on.
        const uint32_t base = static_cast<uint32_t>(mesh.Positions.size());
        mesh.Positions.push_back({x, 0, 0});
        mesh.Positions.push_back({x, 1, 0});
        mesh.Positions.push_back({x + 1, 0, 0});
        mesh.Faces.push_back({base, base + 1, base + 2});
        mesh.FaceMaterials.push_back(static_cast<uint32_t>(i));
        XWriteMaterial material;
        material.TextureFileName = names[i];
        mesh.Materials.push_back(material);
    }
    XWriteFile file;
    file.Frames.emplace_back();
    file.Frames[0].Name = "Root";
    file.Frames[0].Meshes.push_back(mesh);
    return WriteXFile(file, XFileEncoding::Text);
}

// The letters between two underscores at the start of a texture name choose the kind of set, and
// the rest of the name is used to find its siblings. Kind 3 holds a pair of textures, kind 4 five
// of them in the order h, n, a, f, s.
TEST(XModelTest, TextureVariantSets)
{
    constexpr int kPackage = 20;
    constexpr int kFallback = 3;
    FakeModelTextures textures;
    XTexture* sRoof = textures.Add(kPackage, "_s_roof.tga");
    XTexture* snRoof = textures.Add(kPackage, "_sn_roof.tga");
    // The roof has "_h_" and "_n_" but neither "_a_" nor "_f_", so the seasons are incomplete and
    // its "_s_" texture has to stay with the pair.
    textures.Add(kPackage, "_h_roof.tga");
    textures.Add(kPackage, "_n_roof.tga");
    XTexture* hTree = textures.Add(kPackage, "_h_tree.tga");
    XTexture* nTree = textures.Add(kPackage, "_n_tree.tga");
    XTexture* aTree = textures.Add(kPackage, "_a_tree.tga");
    // The tree's variants are spread over two packages: h, n, a and sn are in the main one, f and
    // s only in the fallback. A complete set thus needs both packages searched.
    XTexture* fTree = textures.Add(kFallback, "_f_tree.tga");
    XTexture* sTree = textures.Add(kFallback, "_s_tree.tga");
    // Present so that "_s_tree" could form a pair as well. Its subset is expected to be kind 4 all
    // the same, which shows that a complete set of seasons goes before the pair.
    XTexture* snTree = textures.Add(kPackage, "_sn_tree.tga");
    XTexture* snLone = textures.Add(kPackage, "_sn_lone.tga");
    XTexture* hLone = textures.Add(kPackage, "_h_lone.tga");

    // Each name tests one rule, and its position is the subset index used in the checks below. Add
    // new names at the end, or all later indices have to change.
    const std::vector<std::string> names = {
        "_s_roof.tga", "_sn_roof.tga", "_h_tree.tga", "_s_tree.tga", "_l_hidden.tga", "_w_window.tga",
        "_x_other.tga", "plain.tga", "_S_roof.tga", "_h_lone.tga", "_sn_lone.tga", "tex\\_n_TREE.TGA",
        "_h_" + std::string(61, 'x') + ".tga",
    };
    CXModel model;
    // Data and size come from two separate calls. They belong together because the writer returns
    // the same bytes for the same input, and the temporary string behind data() lives until the
    // load has returned.
    ASSERT_EQ(LoadModelFromPackage(textures, model, kPackage, kFallback, VariantFile(names).data(),
                                   VariantFile(names).size()),
              1);
    const auto& subsets = model.Meshes[0]->Subsets;
    // Loading keeps one subset per material, even for "_s_roof.tga" and "_S_roof.tga", which
    // differ only in case. Subsets are joined only by a call to MergeSubsets.
    ASSERT_EQ(subsets.size(), names.size());
    // A subset without a set is reported as 0, so 0 below means that no TextureSet exists.
    auto kind = [&](size_t i) { return subsets[i].TextureSet ? subsets[i].TextureSet->Kind : 0; };
    // Dereferences the set without a check, so it may only be used on subsets whose kind is not 0.
    auto slot = [&](size_t i, int s) { return subsets[i].TextureSet->Textures[s]; };

    // "_s_" with "_sn_" but "_a_" missing: the pair (snow-free, own).
    EXPECT_EQ(kind(0), 3);
    EXPECT_EQ(slot(0, 0), snRoof);
    EXPECT_EQ(slot(0, 1), sRoof);
    // "_sn_": (own, the "_s_" variant).
    EXPECT_EQ(kind(1), 3);
    EXPECT_EQ(slot(1, 0), snRoof);
    EXPECT_EQ(slot(1, 1), sRoof);
    // "_h_": seasons, the missing ones found in the fallback package.
    EXPECT_EQ(kind(2), 4);
    EXPECT_EQ(slot(2, 0), hTree);
    EXPECT_EQ(slot(2, 1), nTree);
    EXPECT_EQ(slot(2, 2), aTree);
    EXPECT_EQ(slot(2, 3), fTree);
    EXPECT_EQ(slot(2, 4), sTree);
    // "_s_" with all four seasons: kind 4 with the own texture last.
    EXPECT_EQ(kind(3), 4);
    EXPECT_EQ(slot(3, 0), hTree);
    EXPECT_EQ(slot(3, 3), fTree);
    EXPECT_EQ(slot(3, 4), sTree);
    (void)snTree;
    // The letters l and w give the kinds 1 and 2 from the name alone; no such texture was added to
    // any package.
    EXPECT_EQ(kind(4), 1);
    EXPECT_EQ(kind(5), 2);
    EXPECT_EQ(kind(6), 0) << "x is no variant letter";
    EXPECT_EQ(kind(7), 0);
    // An upper-case letter selects like the lower-case one.
    EXPECT_EQ(kind(8), 3);
    EXPECT_EQ(slot(8, 0), snRoof);
    // "_h_" with no other variant is still kind 4.
    EXPECT_EQ(kind(9), 4);
    EXPECT_EQ(slot(9, 0), hLone);
    for (int s = 1; s < 5; ++s)
        EXPECT_EQ(slot(9, s), nullptr);
    // With no "_s_" partner the set remains a pair: the own texture stays in slot 0 and slot 1 is
    // null.
    EXPECT_EQ(kind(10), 3);
    EXPECT_EQ(slot(10, 0), snLone);
    EXPECT_EQ(slot(10, 1), nullptr);
    // A directory part keeps the name from starting with "_": no set, but
    // the resolver finds the texture as "_n_tree.tga".
    EXPECT_EQ(kind(11), 0);
    EXPECT_EQ(model.Meshes[0]->Materials[11].Texture, nTree);
    // Variant names longer than 63 characters are not looked up.
    EXPECT_EQ(kind(12), 4);
    // The name has 3 + 61 + 4 = 68 characters. The set is still made, as the prefix alone decides
    // the kind, but its slots stay empty.
    EXPECT_EQ(slot(12, 1), nullptr);

    // No table was current before the load, so the package's table stays.
    EXPECT_EQ(textures.GetCurrentTextureTable(), FakeModelTextures::Table(kPackage));
    // The package indices stay with the model after the load, whereas the resolver and its context
    // are null again. The context therefore needs to live no longer than the load itself.
    EXPECT_EQ(model.PackageIndex, kPackage);
    EXPECT_EQ(model.FallbackPackageIndex, kFallback);
    EXPECT_EQ(model.TextureResolver, nullptr);
    EXPECT_EQ(model.LoadContext, nullptr);
}

TEST(XModelTest, VariantLookupsFollowThePackageIndices)
{
    FakeModelTextures textures;
    textures.Add(20, "_n_tree.tga");
    // The same name exists in both packages as two different textures, so comparing pointers tells
    // which table answered the lookup.
    XTexture* fallback = textures.Add(3, "_n_tree.tga");
    const std::string file = VariantFile({"_h_tree.tga"});

    // Package -1: only the fallback table is searched.
    CXModel onlyFallback;
    ASSERT_EQ(LoadModelFromPackage(textures, onlyFallback, -1, 3, file.data(), file.size()), 1);
    // Slot 1 is the "_n_" variant. The one in package 20 is not found, because the package index
    // -1 takes that table out of the search.
    EXPECT_EQ(onlyFallback.Meshes[0]->Subsets[0].TextureSet->Textures[1], fallback);

    // Both -1: nothing is found.
    CXModel none;
    ASSERT_EQ(LoadModelFromPackage(textures, none, -1, -1, file.data(), file.size()), 1);
    const CXTextureSet& set = *none.Meshes[0]->Subsets[0].TextureSet;
    // The set is made from the name even if no texture can be found, so code that uses a set of
    // kind 4 has to cope with null in any slot, the own texture included.
    EXPECT_EQ(set.Kind, 4);
    for (XTexture* slot : set.Textures)
        EXPECT_EQ(slot, nullptr);
}

TEST(XModelTest, TextureResolution)
{
    FakeModelTextures textures;
    XTexture* roof = textures.Add(20, "roof.tga");
    XTexture* shared = textures.Add(3, "shared.tga");
    textures.SetCurrentTextureTable(FakeModelTextures::Table(0));

    TextureResolveContext context;
    // The context names the main table by pointer but the fallback by package index, and reaches
    // the fallback's table through Tables.
    context.TextureTable = FakeModelTextures::Table(20);
    context.FallbackPackageIndex = 3;
    context.Tables = &textures;
    textures.SetCurrentTextureTable(FakeModelTextures::Table(20));

    XTexture* texture = nullptr;
    // Starts at a value that neither outcome produces, so the checks show that the function really
    // wrote to it.
    int owned = -1;
    // The directory and the case are ignored in the lookup: "tex\roof.TGA" finds the texture added
    // as "roof.tga".
    ResolveModelTexture(&context, "tex\\roof.TGA", &texture, &owned);
    EXPECT_EQ(texture, roof);
    EXPECT_EQ(owned, 0);
    // This name is missing from table 20, so the search goes on to package 3. That makes another
    // table current for a moment, which is why the current table is checked afterwards.
    ResolveModelTexture(&context, "SHARED.tga", &texture, &owned);
    EXPECT_EQ(texture, shared);
    EXPECT_EQ(owned, 0);
    EXPECT_EQ(textures.GetCurrentTextureTable(), FakeModelTextures::Table(20)) << "the current table is restored";
    ResolveModelTexture(&context, "nowhere.tga", &texture, &owned);
    // The variable still held the shared texture from the call before. A failed lookup must
    // overwrite it with null, or the caller would go on with the wrong texture.
    EXPECT_EQ(texture, nullptr);
    EXPECT_EQ(owned, 0);

    // Without a table and without a fallback nothing is looked up.
    context.TextureTable = nullptr;
    context.FallbackPackageIndex = -1;
    // Empties the record of earlier lookups, so that the final check concerns only the call that
    // follows.
    textures.Lookups.clear();
    ResolveModelTexture(&context, "roof.tga", &texture, &owned);
    EXPECT_EQ(texture, nullptr);
    // With no place to search the flag becomes 1, while it was 0 for the failed search above. It
    // does not tell whether a texture was found; for that the caller has to look at the pointer.
    EXPECT_EQ(owned, 1);
    EXPECT_TRUE(textures.Lookups.empty());
}

TEST(XModelTest, MaterialTexturesHoldOneReferenceUntilRelease)
{
    // Declared first and so destroyed last, after the model and the textures. The model in turn is
    // destroyed before the textures it refers to.
    TextureReferenceCounter counter;
    FakeModelTextures textures;
    XTexture* red = textures.Add(20, "red.tga");
    CXModel model;
    // The length has to come from strlen, since kMeshFile is a pointer and sizeof would give the
    // pointer's size.
    ASSERT_EQ(LoadModelFromPackage(textures, model, 20, -1, kMeshFile, std::strlen(kMeshFile)), 1);
    EXPECT_EQ(model.Meshes[0]->Materials[0].Texture, red);
    EXPECT_EQ(counter.Count(red), 1);
    // Gives back the texture references and empties the model. The destructor still runs on this
    // emptied model at the end of the test, so it must not give them back a second time.
    model.Release();
    EXPECT_TRUE(counter.AllReleased());
    EXPECT_EQ(model.Root, nullptr);
    EXPECT_EQ(model.FrameCount, 0u);
}

// An AnimationKey begins with its type and its number of keys: type 0 fills the rotation keys, 1
// the scale keys and 2 the position keys. Each key is then a tick, a number of values and the
// values. LegBadKeys announces two values where a position needs three, and Ghost names a frame
// that does not exist.
const char* const kAnimationFile = R"(xof 0303txt 0032
Frame Root { Frame Arm { } Frame Leg { } }
AnimationSet Walk {
 Animation ArmTurn {
  { Arm }
  AnimationKey { 0; 2; 0;4;1.0,0.0,0.0,0.0;;, 30;4;0.7071,0.7071,0.0,0.0;;; }
  AnimationKey { 2; 2; 0;3;0,0,0;;, 30;3;30,60,90;;; }
 }
 Animation LegBadKeys {
  { Leg }
  AnimationKey { 2; 2; 0;3;1,2,3;;, 30;2;1,2;;; }
  AnimationKey { 1; 1; 0;3;2,2,2;;; }
 }
 Animation Nobody { { Ghost } AnimationKey { 2; 1; 0;3;1,1,1;;; } }
}
)";

TEST(XAnimationTest, KeysAreReadAndConverted)
{
    CXModel model;
    ASSERT_EQ(LoadText(model, kAnimationFile), 1);
    ASSERT_NE(model.Animation, nullptr);
    EXPECT_EQ(model.Animation->Name, "Walk");
    // The animations form a linked list in file order, here ArmTurn, LegBadKeys and Nobody, which
    // the test walks through Next.
    const CXAnimatedFrame* arm = model.Animation->First;
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->Name, "ArmTurn");
    // Name is that of the Animation object, while Frame comes from the reference inside it. The
    // frame belongs to the model's tree, so the pointer is good only as long as that tree exists.
    EXPECT_EQ(arm->Frame, model.Root->FindByName("Arm"));
    ASSERT_EQ(arm->RotationKeyCount, 2u);
    // The tick of the last key is also the length of the loop for this type of key, as the
    // sampling test below shows.
    EXPECT_EQ(arm->LastRotationTick, 30u);
    // Stored (w, x, y, z) = (0.7071, 0.7071, 0, 0) becomes (-0.7071, 0, 0, 0.7071).
    const Quaternion q = arm->RotationKeys[1].Value;
    EXPECT_FLOAT_EQ(q.x, -0.7071f);
    // The conversion negates x, y and z, so a zero may come out as -0. This compares equal to 0,
    // and the check accepts either sign.
    EXPECT_EQ(q.y, -0.0f);
    EXPECT_EQ(q.z, -0.0f);
    EXPECT_FLOAT_EQ(q.w, 0.7071f);

    // The position block with a short key is dropped whole; the scale
    // block after it stays.
    const CXAnimatedFrame* leg = arm->Next;
    ASSERT_NE(leg, nullptr);
    EXPECT_EQ(leg->PositionKeyCount, 0u);
    EXPECT_EQ(leg->ScaleKeyCount, 1u);
    const CXAnimatedFrame* nobody = leg->Next;
    ASSERT_NE(nobody, nullptr);
    // An animation for an unknown frame stays in the list with a null Frame, so whoever walks the
    // list has to skip writing to it.
    EXPECT_EQ(nobody->Frame, nullptr);
    EXPECT_EQ(nobody->Next, nullptr);

    // Advancing drives only the frames that exist.
    model.Animation->Advance(0.5f);
    // The clock adds up the seconds passed to Advance, and the tick is derived from it.
    EXPECT_EQ(model.Animation->Clock, 0.5f);
}

TEST(XAnimationTest, TickFromTheClock)
{
    EXPECT_EQ(CXAnimation::TickOfClock(0.033333f), 1u);
    EXPECT_EQ(CXAnimation::TickOfClock(std::nextafter(0.033333f, 0.0f)), 0u);
    EXPECT_EQ(CXAnimation::TickOfClock(0.5f), 15u);
    EXPECT_EQ(CXAnimation::TickOfClock(0.0f), 0u);
    EXPECT_EQ(CXAnimation::TickOfClock(-1.0f), 0u);
    EXPECT_EQ(CXAnimation::TickOfClock(1e30f), 0xFFFFFFFFu);
}

TEST(XAnimationTest, SamplingInterpolatesAndLoops)
{
    CXModel model;
    ASSERT_EQ(LoadText(model, kAnimationFile), 1);
    CXAnimatedFrame& arm = *model.Animation->First;

    // Clock 0.5: tick 15 of 30, halfway between the two keys.
    model.Animation->Advance(0.5f);
    // A reference to the frame's own matrix, which Advance has just overwritten with the sampled
    // pose.
    const Matrix4& m = arm.Frame->Local;
    const Quaternion half = QuaternionSlerp(arm.RotationKeys[0].Value, arm.RotationKeys[1].Value, 0.5f);
    // Only the upper 3 x 3 part is compared with the pure rotation, because the fourth row holds
    // the sampled position, checked separately below.
    const Matrix4 rotation = MatrixRotationQuaternion(half);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_FLOAT_EQ(m.m[r][c], rotation.m[r][c]);
    // Halfway from (0, 0, 0) at tick 0 to (30, 60, 90) at tick 30 is (15, 30, 45).
    EXPECT_FLOAT_EQ(m.m[3][0], 15.0f);
    EXPECT_FLOAT_EQ(m.m[3][1], 30.0f);
    EXPECT_FLOAT_EQ(m.m[3][2], 45.0f);

    // At the last key's tick each key type wraps to its first key.
    EXPECT_TRUE(SameMatrix(arm.Evaluate(30), Matrix4::Identity()));
    // Tick 60 is two full loops of 30 and lands on tick 0 again, where the position is the origin.
    EXPECT_EQ(arm.Evaluate(60).m[3][0], 0.0f);

    // A scale-only frame: rows multiplied by the scale.
    const CXAnimatedFrame& leg = *arm.Next;
    // The only scale key is at tick 0, so there is neither a second key to blend with nor a loop
    // length to divide by. Tick 7 has to give the value of that single key.
    EXPECT_EQ(leg.Evaluate(7).m[1][1], 2.0f);
}

TEST(XAnimationTest, MatrixKeysPickTheNearestKeyAndWinOverTheOthers)
{
    // Built by hand instead of loaded, so the counts and last ticks have to be set to match the
    // vectors; pushing keys alone does not update them.
    CXAnimatedFrame frame;
    for (uint32_t tick : {0u, 10u, 20u}) {
        MatrixKey key{tick, Translation(static_cast<float>(tick), 0, 0)};
        frame.MatrixKeys.push_back(key);
    }
    frame.MatrixKeyCount = 3;
    frame.LastMatrixTick = 20;
    // This quaternion is a half turn about z and would put -1 on the diagonal. If the rotation
    // keys had any effect, the exact comparison with a pure translation would fail.
    frame.RotationKeys.push_back(RotationKey{0, Quaternion{0, 0, 1, 0}});
    frame.RotationKeys.push_back(RotationKey{20, Quaternion{0, 0, 1, 0}});
    frame.RotationKeyCount = 2;
    frame.LastRotationTick = 20;
    EXPECT_TRUE(SameMatrix(frame.Evaluate(0), Translation(0, 0, 0)));
    // Between the keys at 10 and 20 the fraction is (14 - 10) / 10 = 0.4, below one half, so the
    // earlier key is taken unchanged. Matrix keys are not blended.
    EXPECT_TRUE(SameMatrix(frame.Evaluate(14), Translation(10, 0, 0)));
    EXPECT_TRUE(SameMatrix(frame.Evaluate(15), Translation(20, 0, 0))) << "a fraction of exactly 0.5 takes the next key";
    // The last key's tick wraps to 0, so the matrix stored at tick 20 is reached only by rounding
    // up from ticks 15 to 19.
    EXPECT_TRUE(SameMatrix(frame.Evaluate(20), Translation(0, 0, 0)));
    // 34 wraps to 34 - 20 = 14 and gives the same key as tick 14 above.
    EXPECT_TRUE(SameMatrix(frame.Evaluate(34), Translation(10, 0, 0)));
}

// An animation is tied to the tree that was current when it was read. Once a later top-level frame
// replaces that tree, the animation must neither keep a pointer to a deleted frame nor move on to
// a frame of the same name in the new tree.
TEST(XAnimationTest, AnAnimationBeforeAReplacedTreeDrivesNothing)
{
    const char* file = R"(xof 0303txt 0032
Frame Old { Frame Arm { } }
AnimationSet S { Animation { { Arm } AnimationKey { 2; 2; 0;3;0,0,0;;, 10;3;1,1,1;;; } } }
Frame New { Frame Arm { } }
)";
    CXModel model;
    ASSERT_EQ(LoadText(model, file), 1);
    EXPECT_EQ(model.Root->Name, "New");
    EXPECT_EQ(model.Animation->First->Frame, nullptr);
    // 0.2 seconds is tick 6 of 10, so an animation that was still tied to an Arm would move it to
    // (0.6, 0.6, 0.6) instead of leaving it at identity.
    model.Animation->Advance(0.2f);
    EXPECT_TRUE(SameMatrix(model.Root->FindByName("Arm")->Local, Matrix4::Identity()));
}

// A triangle skinned to two bones that the root moves apart.
const char* const kSkinFile = R"(xof 0303txt 0032
Frame Root {
 Mesh Body {
  3; 1;1;1;, 2;0;0;, 0;2;0;;
  1; 3;0,1,2;;
  MeshNormals { 1; 0;0;1;; 1; 3;0,0,0;; }
  XSkinMeshHeader { 2; 2; 2; }
  SkinWeights { "BoneA"; 2; 0,1; 0.25,1.0; 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1;; }
  SkinWeights { "BoneB"; 1; 0; 0.75; 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1;; }
 }
 Frame BoneA { FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 4,0,0,1;; } }
 Frame BoneB { FrameTransformMatrix { 0,1,0,0, -1,0,0,0, 0,0,1,0, 0,8,0,1;; } }
}
)";

TEST(XSkinTest, WeightedBlendOfTwoBones)
{
    CXModel model;
    ASSERT_EQ(LoadText(model, kSkinFile), 1);
    CXMeshContainer& container = *model.Meshes[0];
    // Bones follow the order of the SkinWeights blocks, so entry 0 is BoneA and entry 1 is BoneB.
    ASSERT_EQ(container.Bones.size(), 2u);
    EXPECT_EQ(container.Bones[0].Frame, model.Root->FindByName("BoneA"));
    // The link goes both ways: the bone points to its frame, and the frame points back into the
    // container's Bones vector, which therefore must not reallocate afterwards.
    EXPECT_EQ(model.Root->FindByName("BoneB")->Bone, &container.Bones[1]);
    EXPECT_EQ(container.VertexCount, 3u);
    EXPECT_EQ(container.RingSize, 3);

    // Skinning uses the frames' combined matrices, so these have to be brought up to date before
    // SkinVertices is called.
    model.Root->UpdateMatrices(Matrix4::Identity());
    // The caller provides the output, with room for VertexCount vertices.
    std::vector<XVertex> out(container.VertexCount);
    container.SkinVertices(out.data());
    // Vertex 0: 0.25 x (rest + (4, 0, 0)) + 0.75 x (rest turned a quarter
    // about z, + (0, 8, 0)). Rest (1, 1, 1) turns to (-1, 1, 1).
    EXPECT_FLOAT_EQ(out[0].Position[0], 0.25f * 5.0f + 0.75f * -1.0f);
    // In numbers this is 0.25 + 6.75 = 7; x above comes to 1.25 - 0.75 = 0.5.
    EXPECT_FLOAT_EQ(out[0].Position[1], 0.25f * 1.0f + 0.75f * 9.0f);
    EXPECT_FLOAT_EQ(out[0].Position[2], 1.0f);
    // Normals are blended the same way and not renormalised.
    EXPECT_FLOAT_EQ(out[0].Normal[2], 1.0f);
    // Vertex 1 follows bone A alone; vertex 2 has no influence.
    EXPECT_FLOAT_EQ(out[1].Position[0], 6.0f);
    // The result is a sum over the influences, so with none of them it is zero. The vertex goes to
    // the origin with a zero normal and does not keep its rest position (0, 2, 0).
    EXPECT_EQ(out[2].Position[0], 0.0f);
    EXPECT_EQ(out[2].Position[1], 0.0f);
    EXPECT_EQ(out[2].Normal[2], 0.0f);
}

TEST(XSkinTest, MeshesSharingASkeletonAllFollowIt)
{
    // Two meshes with a bone each for the same frame: moving the frame moves
    // both, not only the mesh linked last.
    const char* file = R"(xof 0303txt 0032
Frame Root {
 Frame Body { Mesh Torso {
  3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;;
  SkinWeights { "Joint"; 3; 0,1,2; 1,1,1; 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1;; }
 } }
 Frame Head { Mesh Face {
  3; 0;2;0;, 1;2;0;, 0;3;0;; 1; 3;0,1,2;;
  SkinWeights { "Joint"; 3; 0,1,2; 1,1,1; 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,0,0,1;; }
 } }
 Frame Joint { }
}
)";
    CXModel model;
    ASSERT_EQ(LoadText(model, file), 1);
    ASSERT_EQ(model.MeshCount, 2u);
    CXFrame* joint = model.Root->FindByName("Joint");
    ASSERT_NE(joint, nullptr);
    // Changes only the frame's own matrix. The combined matrix that the skinning reads follows
    // when UpdateMatrices runs from the root.
    joint->Local = Translation(0, 0, 7);
    model.Root->UpdateMatrices(Matrix4::Identity());
    for (CXMeshContainer* container : model.Meshes) {
        ASSERT_EQ(container->Bones.size(), 1u);
        // Frame::Bone is a single pointer and can name only one of the two bones. Both meshes
        // follow the joint because each bone keeps its own pointer to the frame.
        EXPECT_EQ(container->Bones[0].Frame, joint);
        std::vector<XVertex> out(container->VertexCount);
        container->SkinVertices(out.data());
        for (const XVertex& v : out)
            EXPECT_EQ(v.Position[2], 7.0f) << container->Name;
    }
}

// Records what the draw asks of the device.
class RecordingBuffers : public IXMeshDeviceBuffers {
public:
    // Keeps a reference to the log, not a copy, so the log has to outlive the buffers. The global
    // log used below does so for models that are local to a test.
    explicit RecordingBuffers(std::vector<std::string>& log) : m_Log(log) {}
    void BindMeshBuffers() override { m_Log.push_back("bind"); }
    // The skinned vertices are not looked at; the ring slot and the count are enough for the
    // tests. Returning true reports a successful bind, so the draw goes on.
    bool BindSkinnedBuffers(uint32_t ring, const XVertex*, uint32_t count) override
    {
        m_Log.push_back("skin " + std::to_string(ring) + " " + std::to_string(count));
        return true;
    }
    void SetVertexDeclaration() override { m_Log.push_back("declaration"); }
    void DrawSubset(uint32_t vertexCount, uint32_t startIndex, uint32_t primitiveCount) override
    {
        // The entry reads vertex count, first index, number of triangles.
        m_Log.push_back("draw " + std::to_string(vertexCount) + " " + std::to_string(startIndex) + " " +
                        std::to_string(primitiveCount));
    }

private:
    std::vector<std::string>& m_Log;
};

// Global because the functions installed by SetUp capture nothing and so have no other way to
// reach the log.
std::vector<std::string> g_DrawLog;

// Replaces the upload function and the material callback for the length of one test. Both are
// global, so anything left behind would change later tests in the same program.
class DrawTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The log outlives each test, so entries of the test before have to go first.
        g_DrawLog.clear();
        // Has to be read before the next call replaces it, as TearDown puts it back.
        m_PreviousUpload = GetXMeshUploadFunction();
        SetXMeshUploadFunction([](CXMeshContainer&) -> std::unique_ptr<IXMeshDeviceBuffers> {
            return std::make_unique<RecordingBuffers>(g_DrawLog);
        });
        g_pfnMaterialCallback = [](void* context, CXMaterial* material, XTexture* texture) {
            // The context is used as a CXModel without a check, so each test has to set
            // g_pMaterialCallbackContext to its model before the first draw.
            auto* model = static_cast<CXModel*>(context);
            g_DrawLog.push_back("hook " + material->TextureName + (texture ? " textured" : ""));
            // The model's current subset must already be the one about to be drawn when the
            // callback runs, because a callback may use it to learn more than the material tells.
            EXPECT_EQ(model->CurrentSubset->Material, material);
            return 0;
        };
    }
    // Runs after the test body, when the test's model has already been destroyed. The context
    // pointer would dangle from here on, so it is cleared together with the callback.
    void TearDown() override
    {
        SetXMeshUploadFunction(m_PreviousUpload);
        g_pfnMaterialCallback = nullptr;
        g_pMaterialCallbackContext = nullptr;
    }
    XMeshUploadFunction m_PreviousUpload = nullptr;
};

TEST_F(DrawTest, HooksRunBeforeSubsetsAndInPassOnlyOnTextureChanges)
{
    FakeModelTextures textures;
    textures.Add(20, "wall.tga");
    // Three subsets share a texture, the fourth is of kind 1 and the fifth names a texture that is
    // not in the package. With three vertices each the mesh has 15 vertices, and subset i starts
    // at index 3i.
    const std::string file = VariantFile({"wall.tga", "wall.tga", "wall.tga", "_l_hidden.tga", "other.tga"});
    CXModel model;
    ASSERT_EQ(LoadModelFromPackage(textures, model, 20, -1, file.data(), file.size()), 1);
    g_pMaterialCallbackContext = &model;

    model.Root->Draw();
    // Each draw passes the vertex count of the whole mesh, 15, and not the 3 of the subset. The
    // start index 9 is missing because the "_l_" subset is skipped, along with its hook.
    const std::vector<std::string> plain = {
        "bind",        "declaration",          "hook wall.tga textured", "draw 15 0 1", "hook wall.tga textured",
        "draw 15 3 1", "hook wall.tga textured", "draw 15 6 1",          "hook other.tga", "draw 15 12 1",
    };
    EXPECT_EQ(g_DrawLog, plain);

    g_DrawLog.clear();
    // Drawing within a pass sets no vertex declaration and calls the hook only when the texture
    // differs from that of the subset drawn before. The second and third wall subsets therefore
    // follow without a hook.
    model.Root->DrawInPass();
    const std::vector<std::string> inPass = {
        "bind", "hook wall.tga textured", "draw 15 0 1", "draw 15 3 1", "draw 15 6 1", "hook other.tga", "draw 15 12 1",
    };
    EXPECT_EQ(g_DrawLog, inPass);
}

// The ring has three slots, so the fourth draw comes back to slot 0. The second number is the
// mesh's vertex count.
TEST_F(DrawTest, SkinnedDrawsFillTheRingInTurn)
{
    CXModel model;
    ASSERT_EQ(LoadText(model, kSkinFile), 1);
    g_pMaterialCallbackContext = &model;
    for (int i = 0; i < 4; ++i)
        model.Root->Draw();
    std::vector<std::string> binds;
    // Searching backwards from position 0 can match only at the very start, so this keeps the
    // entries that begin with "skin".
    for (const std::string& entry : g_DrawLog)
        if (entry.rfind("skin", 0) == 0)
            binds.push_back(entry);
    EXPECT_EQ(binds, (std::vector<std::string>{"skin 0 3", "skin 1 3", "skin 2 3", "skin 0 3"}));
}

TEST(XModelTest, MergingAndBaking)
{
    FakeModelTextures textures;
    textures.Add(20, "leaf.tga");
    textures.Add(20, "bark.tga");

    // Both spellings resolve to the same texture and the materials are otherwise alike, so the two
    // subsets can be joined although their names differ.
    const std::string same = VariantFile({"leaf.tga", "LEAF.tga"});
    CXModel merged;
    ASSERT_EQ(LoadModelFromPackage(textures, merged, 20, -1, same.data(), same.size()), 1);
    CXMeshContainer& container = *merged.Meshes[0];
    ASSERT_EQ(container.Subsets.size(), 2u);
    container.MergeSubsets();
    ASSERT_EQ(container.Subsets.size(), 1u);
    EXPECT_EQ(container.Subsets[0].FaceCount, 2u);
    // The joined range has to cover vertices 0 to 2 and 3 to 5, hence 6.
    EXPECT_EQ(container.Subsets[0].VertexCount, 6u);

    const std::string different = VariantFile({"leaf.tga", "bark.tga"});
    CXModel kept;
    ASSERT_EQ(LoadModelFromPackage(textures, kept, 20, -1, different.data(), different.size()), 1);
    kept.Meshes[0]->MergeSubsets();
    EXPECT_EQ(kept.Meshes[0]->Subsets.size(), 2u);

    // Baking applies the frame matrices; a second bake applies them again.
    XWriteFile file;
    file.Frames.emplace_back();
    // A reference into file.Frames; adding another top-level frame while it is in use could move
    // the element and leave it dangling.
    XWriteFrame& root = file.Frames[0];
    root.Name = "Tree";
    root.HasTransform = true;
    root.Transform = Translation(0, 5, 0);
    XWriteMesh quad;
    quad.Positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    quad.Faces = {{0, 1, 2}};
    root.Meshes.push_back(quad);
    const std::string tree = WriteXFile(file, XFileEncoding::Binary);
    CXModel baked;
    ASSERT_EQ(baked.LoadFromMemory(tree.data(), tree.size()), 1);
    EXPECT_EQ(baked.BoxMin.y, 5.0f) << "bounds under the frame matrices";
    // Multiplies the vertices by the frame matrices but leaves these matrices as they are. The
    // first vertex goes from y = 0 to 5 and with the second call to 10, so a caller who wants the
    // baked position must call this once.
    baked.BakeFrameTransforms();
    EXPECT_EQ(baked.Meshes[0]->Mesh->Vertices[0].Position[1], 5.0f);
    baked.BakeFrameTransforms();
    EXPECT_EQ(baked.Meshes[0]->Mesh->Vertices[0].Position[1], 10.0f);
}

TEST(XModelTest, BoundsUnderFrameMatricesAndTheRadiusRule)
{
    XWriteFile file;
    file.Frames.emplace_back();
    XWriteFrame& root = file.Frames[0];
    root.Name = "Root";
    root.HasTransform = true;
    root.Transform = Translation(100, 0, 0);
    XWriteMesh mesh;
    // With the root's 100 added, x runs from -10 to 1, and the box goes from (-10, -1, -1) to (1,
    // 10, 1).
    mesh.Positions = {{-110, -1, -1}, {-99, 10, 1}, {-100, 0, 0}};
    mesh.Faces = {{0, 1, 2}};
    // The mesh hangs below a child without a matrix of its own, so the bounds are right only if
    // the root's matrix is handed down.
    root.Children.emplace_back();
    root.Children[0].Name = "Child";
    root.Children[0].Meshes.push_back(mesh);
    const std::string bytes = WriteXFile(file, XFileEncoding::Text);
    CXModel model;
    ASSERT_EQ(model.LoadFromMemory(bytes.data(), bytes.size()), 1);
    EXPECT_EQ(model.BoxMin.x, -10.0f);
    EXPECT_EQ(model.BoxMin.y, -1.0f);
    EXPECT_EQ(model.BoxMax.x, 1.0f);
    EXPECT_EQ(model.BoxMax.y, 10.0f);
    // The sphere is centred on the model's origin and not on the middle of the box, which would be
    // x = -4.5. The radius is measured from there.
    EXPECT_EQ(model.SphereCenter.x, 0.0f);
    // The farthest corner of the box, (-10, 10, +-1): longer than both the
    // minimum and the maximum corner (sqrt(102) each), and every vertex lies
    // within it.
    EXPECT_FLOAT_EQ(model.SphereRadius, std::sqrt(100.0f + 100.0f + 1.0f));
    for (const Vector3& p : mesh.Positions)
        EXPECT_LE(Vec3Length(Vector3{p.x + 100.0f, p.y, p.z}), model.SphereRadius);
}

// The same model written in both encodings reads back the same.
TEST(XFileTest, TextAndBinaryEncodingsReadTheSame)
{
    XWriteFile file;
    file.Frames.emplace_back();
    XWriteFrame& root = file.Frames[0];
    root.Name = "Root";
    root.HasTransform = true;
    // Values such as 1e-7 are compared exactly after reading, so the text encoding has to write
    // enough digits to give back the same float.
    root.Transform = Translation(1.5f, -2.25f, 1e-7f);
    XWriteMesh mesh;
    mesh.Name = "M";
    mesh.Positions = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0.333333f}};
    mesh.Faces = {{0, 1, 2, 3}};
    mesh.Normals = {{0, 0, -1}};
    // One list per face with a normal index for each corner, in the same shape as Faces. All
    // corners share normal 0, so no vertex is split and four remain after loading.
    mesh.FaceNormals = {{0, 0, 0, 0}};
    mesh.TexCoords = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    mesh.FaceMaterials = {0};
    XWriteMaterial material;
    material.FaceColor[0] = 0.2f;
    material.Power = 8;
    material.TextureFileName = "a b\\c.tga";
    mesh.Materials = {material};
    XWriteSkinWeights weights;
    weights.FrameName = "Root";
    // Vertices and Weights run in parallel: entry i of one belongs to entry i of the other.
    weights.Vertices = {0, 1, 2, 3};
    weights.Weights = {1, 1, 1, 1};
    mesh.Skin = {weights};
    root.Meshes.push_back(mesh);
    XWriteAnimationSet set;
    set.Name = "Set";
    XWriteAnimation animation;
    animation.FrameName = "Root";
    // Type 0 is a rotation with four values for each key, here at the ticks 0 and 40.
    animation.Keys.push_back(XWriteAnimationKey{0, {{0, {1, 0, 0, 0}}, {40, {0, 1, 0, 0}}}});
    set.Animations.push_back(animation);
    file.AnimationSets.push_back(set);

    const std::string text = WriteXFile(file, XFileEncoding::Text);
    const std::string binary = WriteXFile(file, XFileEncoding::Binary);
    EXPECT_EQ(text.compare(0, 16, "xof 0303txt 0032"), 0);
    EXPECT_EQ(binary.compare(0, 16, "xof 0303bin 0032"), 0);
    EXPECT_EQ(WriteXFile(file, XFileEncoding::Binary), binary) << "same input, same bytes";

    CXModel a, b;
    ASSERT_EQ(a.LoadFromMemory(text.data(), text.size()), 1);
    ASSERT_EQ(b.LoadFromMemory(binary.data(), binary.size()), 1);
    // The same expectations run on both models, so any difference between the encodings shows up
    // in one of the two rounds.
    for (CXModel* model : {&a, &b}) {
        ASSERT_EQ(model->MeshCount, 1u);
        const CXMeshContainer& c = *model->Meshes[0];
        ASSERT_NE(c.Mesh, nullptr);
        EXPECT_TRUE(SameMatrix(model->Root->Local, root.Transform));
        EXPECT_EQ(c.Mesh->GetNumVertices(), 4u);
        EXPECT_EQ(c.Mesh->Vertices[3].Position[2], 0.333333f);
        EXPECT_EQ(c.Mesh->Vertices[1].TexCoord[1], 1.0f);
        EXPECT_EQ(c.Materials[0].Material.Diffuse[0], 0.2f);
        EXPECT_EQ(c.Materials[0].Material.Power, 8.0f);
        EXPECT_EQ(c.Materials[0].TextureName, "a b\\c.tga");
        ASSERT_EQ(c.Bones.size(), 1u);
        // The mesh is skinned to the very frame that holds it, and the name is resolved all the
        // same.
        EXPECT_EQ(c.Bones[0].Frame, model->Root);
        ASSERT_NE(model->Animation, nullptr);
        EXPECT_EQ(model->Animation->First->LastRotationTick, 40u);
    }
}

// Cut and scrambled files must never read outside their bytes.
TEST(XFileTest, DamagedFilesAreReadSafely)
{
    const std::string sources[] = {
        kMeshFile,
        kSkinFile,
        kAnimationFile,
        [] {
            CXModel probe;
            XWriteFile file;
            file.Frames.emplace_back();
            file.Frames[0].Name = "R";
            XWriteMesh mesh;
            mesh.Positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
            mesh.Faces = {{0, 1, 2}};
            mesh.TexCoords = {{0, 0}, {1, 0}, {0, 1}};
            XWriteMaterial material;
            material.TextureFileName = "t.tga";
            mesh.Materials = {material};
            mesh.FaceMaterials = {0};
            file.Frames[0].Meshes.push_back(mesh);
            file.AnimationSets.push_back(XWriteAnimationSet{"S", {XWriteAnimation{"A", "R", {XWriteAnimationKey{2, {{0, {1, 2, 3}}}}}}}});
            return WriteXFile(file, XFileEncoding::Binary);
        }(),
    };
    // A fixed seed makes the damage the same on every run, so a failure can be repeated.
    uint32_t seed = 12345;
    for (const std::string& source : sources) {
        // Starts with an empty file and grows by three bytes at a time, so the cuts fall in the
        // header as well as inside names, numbers and blocks.
        for (size_t cut = 0; cut < source.size(); cut += 3) {
            const std::string part = source.substr(0, cut);
            CXModel model;
            // The result is ignored, since a cut file may load or not. The test is about the load
            // returning at all; reads outside the buffer show most clearly when it runs under a
            // memory checker.
            model.LoadFromMemory(part.data(), part.size());
        }
        for (int round = 0; round < 200; ++round) {
            std::string damaged = source;
            for (int k = 0; k < 4; ++k) {
                // A linear congruential step. Unsigned arithmetic wraps by definition, so the
                // overflow is well defined.
                seed = seed * 1103515245u + 12345u;
                // Leaves the first 16 bytes alone. With a damaged header the file would mostly be
                // turned away at once and the code behind it would see little of the damage.
                const size_t at = 16 + (seed >> 8) % (damaged.size() - 16);
                damaged[at] = static_cast<char>(seed >> 24);
            }
            CXModel model;
            // If an animation survives, it is played once as well, because damaged ticks and
            // counts would do harm only when the keys are sampled.
            if (model.LoadFromMemory(damaged.data(), damaged.size()) && model.Animation)
                model.Animation->Advance(1.0f);
        }
    }
}

TEST(XFileTest, ParserKeepsWhatWasReadBeforeASyntaxError)
{
    // B is unfinished: it is kept, marked so, with its finished child C; D
    // and the reference to A were cut off before their closing braces.
    const std::string text = "xof 0303txt 0032\nFrame A { }\nFrame B { Frame C { ; } Frame D { 1; { A \n @";
    XFileDocument document;
    // The parser reports success although the text breaks off, and tells of the damage only
    // through Error and the Complete flags. A caller that needs whole files has to look at these.
    ASSERT_TRUE(ParseXFile(text.data(), text.size(), document));
    ASSERT_EQ(document.Objects.size(), 2u);
    EXPECT_EQ(document.Objects[0]->Name, "A");
    EXPECT_TRUE(document.Objects[0]->Complete);
    // Refers to an object owned by document, so it must not be used after document has been filled
    // again below.
    const XFileObject& cut = *document.Objects[1];
    EXPECT_EQ(cut.Name, "B");
    EXPECT_FALSE(cut.Complete);
    ASSERT_EQ(cut.Children.size(), 2u);
    EXPECT_EQ(cut.Children[0]->Name, "C");
    EXPECT_TRUE(cut.Children[0]->Complete);
    EXPECT_EQ(cut.Children[1]->Name, "D");
    EXPECT_FALSE(cut.Children[1]->Complete);
    // The one value is the number 1; separators are not stored as values.
    EXPECT_EQ(cut.Children[1]->Values.size(), 1u);
    EXPECT_TRUE(cut.Children[1]->Children.empty()) << "an unfinished reference is not kept";
    EXPECT_FALSE(document.Error.empty());

    // An object cut before its opening brace was never begun.
    const std::string unopened = "xof 0303txt 0032\nFrame A { }\nFrame B";
    ASSERT_TRUE(ParseXFile(unopened.data(), unopened.size(), document));
    // The document was used before and held two objects. Finding one shows that parsing replaces
    // the old contents.
    ASSERT_EQ(document.Objects.size(), 1u);
    EXPECT_FALSE(document.Error.empty());

    // 64-bit floats in the binary encoding.
    std::string binary = "xof 0303bin 0064";
    // Appends the value in the byte order of the machine. The format is little-endian, so the test
    // relies on a little-endian host.
    auto word = [&](uint16_t w) { binary.append(reinterpret_cast<const char*>(&w), 2); };
    auto dword = [&](uint32_t d) { binary.append(reinterpret_cast<const char*>(&d), 4); };
    // Token 1 is a name, followed by its length and its characters. Tokens 10 and 11 are the
    // opening and closing braces, and 7 is a list of floats preceded by its count.
    word(1);
    dword(3);
    binary += "Key";
    word(10);
    word(7);
    dword(2);
    // The header's 0064 makes each list entry a double. Both values are exact in float, so
    // narrowing them loses nothing and the comparisons can be exact.
    const double values[2] = {0.5, -2.0};
    binary.append(reinterpret_cast<const char*>(values), sizeof values);
    word(11);
    ASSERT_TRUE(ParseXFile(binary.data(), binary.size(), document));
    ASSERT_EQ(document.Objects.size(), 1u);
    XFileDataReader reader(*document.Objects[0]);
    float a = 0, b = 0;
    EXPECT_TRUE(reader.ReadFloat(a) && reader.ReadFloat(b));
    EXPECT_EQ(a, 0.5f);
    EXPECT_EQ(b, -2.0f);
    uint32_t none;
    // Both values have been used up, so the read reports failure. The variable has no defined
    // value and must not be read.
    EXPECT_FALSE(reader.ReadU32(none));
}

// A file that stops being readable inside its root frame keeps the frames
// and meshes read up to that point; an unfinished mesh or matrix is not read.
TEST(XModelTest, APartlyReadFileKeepsTheFramesAndMeshesReadSoFar)
{
    // Leaves both B and Root open, so that each case can append its own ending. The complete tree
    // Old comes first to show that an unfinished later tree still replaces it.
    const std::string head = R"(xof 0303txt 0032
Frame Old { Frame OldChild { } }
Frame Root {
 FrameTransformMatrix { 1,0,0,0, 0,1,0,0, 0,0,1,0, 0,2,0,1;; }
 Frame A { Mesh M { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; } }
 Frame B {
  Frame C { }
)";
    // RootY is the y move expected in the root's matrix: 2 when the matrix was read whole, 0 when
    // the frame kept its identity.
    struct Case {
        const char* What;
        std::string Text;
        std::vector<std::string> Frames;
        size_t Meshes;
        float RootY;
    };
    // In the fourth case only 8 of the 16 matrix numbers are there, so none are used. In the last
    // one Root never gets its opening brace and so does not begin, which leaves Old as the root.
    const Case cases[] = {
        {"cut inside a mesh", head + "  Mesh Cut { 3; 0;0;0;, 1;0;0; @", {"Root", "A", "B", "C"}, 1, 2.0f},
        {"cut before the frames close", head, {"Root", "A", "B", "C"}, 1, 2.0f},
        {"stray token in a frame", head + " } ] }", {"Root", "A", "B", "C"}, 1, 2.0f},
        {"cut inside the root's matrix",
         "xof 0303txt 0032\nFrame Old { }\nFrame Root { Frame A { } FrameTransformMatrix { 1,0,0,0, 0,1,0,0 @",
         {"Root", "A"}, 0, 0.0f},
        {"cut before the root's brace", "xof 0303txt 0032\nFrame Old { Frame OldChild { } }\nFrame Root",
         {"Old", "OldChild"}, 0, 0.0f},
    };
    for (const Case& c : cases) {
        CXModel model;
        ASSERT_EQ(LoadText(model, c.Text), 1) << c.What;
        ASSERT_NE(model.Root, nullptr) << c.What;
        ASSERT_EQ(model.FrameCount, c.Frames.size()) << c.What;
        for (size_t i = 0; i < c.Frames.size(); ++i)
            EXPECT_EQ(model.Frames[i]->Name, c.Frames[i]) << c.What;
        ASSERT_EQ(model.MeshCount, c.Meshes) << c.What;
        EXPECT_EQ(model.Root->Local.m[3][1], c.RootY) << c.What;
        if (c.Meshes == 1) {
            EXPECT_EQ(model.Meshes[0]->Name, "M") << c.What;
            ASSERT_NE(model.Meshes[0]->Mesh, nullptr) << c.What;
            EXPECT_EQ(model.BoxMin.y, 2.0f) << c.What << ": the mesh stands under the root's matrix";
            // In the case with the cut mesh this shows that an unfinished mesh leaves no empty
            // container on its frame. A damaged mesh that is complete does leave one.
            EXPECT_EQ(model.Root->FindByName("B")->MeshContainer, nullptr) << c.What;
        }
    }

    // The same in the binary encoding: the root's closing brace is missing.
    XWriteFile file;
    file.Frames.emplace_back();
    XWriteFrame& root = file.Frames[0];
    root.Name = "Root";
    for (const char* name : {"A", "B"}) {
        XWriteFrame child;
        child.Name = name;
        XWriteMesh mesh;
        mesh.Name = std::string("Mesh") + name;
        mesh.Positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        mesh.Faces = {{0, 1, 2}};
        child.Meshes.push_back(mesh);
        root.Children.push_back(child);
    }
    std::string binary = WriteXFile(file, XFileEncoding::Binary);
    // The closing brace is the two-byte token 11. The length is given because the second byte is
    // zero and would otherwise end the string.
    ASSERT_EQ(binary.substr(binary.size() - 2), std::string("\x0B\x00", 2)) << "ends with a closing brace";
    // Takes away just the root's closing brace, so both children and their meshes are complete and
    // only Root is unfinished.
    binary.resize(binary.size() - 2);
    XFileDocument document;
    ASSERT_TRUE(ParseXFile(binary.data(), binary.size(), document));
    EXPECT_FALSE(document.Error.empty());
    CXModel model;
    ASSERT_EQ(model.LoadFromMemory(binary.data(), binary.size()), 1);
    ASSERT_NE(model.Root, nullptr);
    // Root, A and B: the unfinished root is kept along with everything inside it.
    EXPECT_EQ(model.FrameCount, 3u);
    ASSERT_EQ(model.MeshCount, 2u);
    EXPECT_EQ(model.Meshes[1]->Name, "MeshB");
    EXPECT_NE(model.Meshes[1]->Mesh, nullptr);
}

TEST(XFileTest, BinaryStringsEndWithADwordOrAWordTerminator)
{
    // TextureFilename { "a.tga"; 7 } with the string's terminator written
    // as a DWORD (as the writer does), as a WORD, or not at all.
    for (const int terminatorBytes : {4, 2, 0}) {
        std::string binary = "xof 0303bin 0032";
        auto word = [&](uint16_t w) { binary.append(reinterpret_cast<const char*>(&w), 2); };
        auto dword = [&](uint32_t d) { binary.append(reinterpret_cast<const char*>(&d), 4); };
        word(1);
        // The length of the type name that follows: 7 letters of "Texture" and 8 of "Filename".
        dword(15);
        binary += "TextureFilename";
        word(10);
        // Token 2 is a string, written as its length, its characters and then a terminator, here
        // the semicolon token 20.
        word(2);
        dword(5);
        binary += "a.tga";
        // As a DWORD the terminator is the bytes 14 00 00 00 in hexadecimal. As a WORD it runs on
        // into the next token, 14 00 03 00, so the reader has to look at the upper half to know
        // whether two or four bytes belong to it.
        if (terminatorBytes == 4)
            dword(20);
        else if (terminatorBytes == 2)
            word(20);
        // The integer right after the string is the real check: taking too many or too few
        // terminator bytes would lose this token or shift it, and the value 7 would not be read.
        word(3);
        dword(7);
        word(11);
        XFileDocument document;
        ASSERT_TRUE(ParseXFile(binary.data(), binary.size(), document)) << terminatorBytes;
        ASSERT_EQ(document.Objects.size(), 1u) << terminatorBytes;
        EXPECT_TRUE(document.Error.empty()) << terminatorBytes;
        XFileDataReader reader(*document.Objects[0]);
        std::string name;
        uint32_t value = 0;
        // The reader goes through the values in file order, and && makes sure the string is read
        // before the number.
        EXPECT_TRUE(reader.ReadString(name) && reader.ReadU32(value)) << terminatorBytes;
        EXPECT_EQ(name, "a.tga");
        EXPECT_EQ(value, 7u);
    }
}

} // namespace
