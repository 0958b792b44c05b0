/*
 * Turns a tree of frames, meshes and animation sets into the bytes of an X file, as text or
 * binary. The Write functions walk the tree once and fix the order of members and child objects;
 * they talk only to an Emitter, which decides how a number, array or structure looks in its
 * encoding. Both emitters append to a string owned by WriteXFile, so the order of calls is the
 * order in the file. A variable-length array is preceded by its count, and each Begin needs a
 * matching End.
 */
#include "render/XFileWriter.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <map>
#include <memory>

namespace {

// The token stream of one encoding. Members of a structure end with ";" in
// text, elements of an array are separated by "," and the array ends with
// ";"; the binary encoding writes numbers as integer and float lists and
// needs no separators.
class Emitter {
public:
    virtual ~Emitter() = default;
    virtual void Begin(const char* templateName, const std::string& name) = 0;
    virtual void End() = 0;
    virtual void Reference(const std::string& name) = 0;
    // A DWORD member.
    virtual void Dword(uint32_t value) = 0;
    // A FLOAT member.
    virtual void Float(float value) = 0;
    // An array of DWORDs or FLOATs.
    virtual void DwordArray(const uint32_t* values, size_t count) = 0;
    // In text this differs from FloatStruct: two values become "1.0,2.0;" as an array but
    // "1.0;2.0;;" as a structure. In binary both give the same float list.
    virtual void FloatArray(const float* values, size_t count) = 0;
    // A structure of `width` FLOATs as a member, or an array of them.
    virtual void FloatStruct(const float* values, size_t width) = 0;
    virtual void FloatStructArray(const float* values, size_t count, size_t width) = 0;
    // An array of MeshFace (count, then indices).
    virtual void FaceArray(const std::vector<std::vector<uint32_t>>& faces) = 0;
    virtual void String(const std::string& value) = 0;
    // Closes a structure member (text only).
    virtual void EndStruct() = 0;
};

class TextEmitter : public Emitter {
public:
    // The header goes out here, so the emitter must be created before anything else is appended to
    // the string, and only once per string.
    explicit TextEmitter(std::string& out) : m_Out(out) { m_Out += "xof 0303txt 0032\n"; }

    void Begin(const char* templateName, const std::string& name) override
    {
        Indent();
        m_Out += templateName;
        if (!name.empty()) {
            m_Out += ' ';
            m_Out += name;
        }
        m_Out += " {\n";
        ++m_Depth;
    }
    void End() override
    {
        // Depth drops first, so the closing brace lines up with the line that Begin wrote.
        --m_Depth;
        Indent();
        m_Out += "}\n";
    }
    void Reference(const std::string& name) override
    {
        Indent();
        m_Out += "{ " + name + " }\n";
    }
    void Dword(uint32_t value) override
    {
        Indent();
        AppendDword(value);
        m_Out += ";\n";
    }
    void Float(float value) override
    {
        Indent();
        AppendFloat(value);
        m_Out += ";\n";
    }
    void DwordArray(const uint32_t* values, size_t count) override
    {
        Indent();
        // Commas stand only between elements: {1, 2, 3} gives "1,2,3;", and an empty array still
        // gives its closing ";".
        for (size_t i = 0; i < count; ++i) {
            if (i)
                m_Out += ',';
            AppendDword(values[i]);
        }
        m_Out += ";\n";
    }
    void FloatArray(const float* values, size_t count) override
    {
        Indent();
        for (size_t i = 0; i < count; ++i) {
            if (i)
                m_Out += ',';
            AppendFloat(values[i]);
        }
        m_Out += ";\n";
    }
    void FloatStruct(const float* values, size_t width) override
    {
        Indent();
        AppendStruct(values, width);
        m_Out += ";\n";
    }
    void FloatStructArray(const float* values, size_t count, size_t width) override
    {
        for (size_t i = 0; i < count; ++i) {
            Indent();
            AppendStruct(values + i * width, width);
            // Two pairs come out as "0.0;0.0;," and "1.0;1.0;;": a comma follows all but the last
            // structure, whose extra ";" ends the array.
            m_Out += i + 1 < count ? ",\n" : ";\n";
        }
        if (count == 0) {
            Indent();
            m_Out += ";\n";
        }
    }
    void FaceArray(const std::vector<std::vector<uint32_t>>& faces) override
    {
        for (size_t f = 0; f < faces.size(); ++f) {
            Indent();
            AppendDword(static_cast<uint32_t>(faces[f].size()));
            m_Out += ';';
            for (size_t i = 0; i < faces[f].size(); ++i) {
                if (i)
                    m_Out += ',';
                AppendDword(faces[f][i]);
            }
            // Two triangles read "3;0,1,2;," and "3;0,2,3;;". The first ";" after the indices ends
            // that face's own array; the character after it separates the faces or ends the list.
            m_Out += f + 1 < faces.size() ? ";,\n" : ";;\n";
        }
        if (faces.empty()) {
            Indent();
            m_Out += ";\n";
        }
    }
    void String(const std::string& value) override
    {
        Indent();
        m_Out += '"';
        m_Out += value;
        m_Out += "\";\n";
    }
    void EndStruct() override
    {
        Indent();
        m_Out += ";\n";
    }

private:
    void Indent() { m_Out.append(static_cast<size_t>(m_Depth), ' '); }
    void AppendDword(uint32_t value)
    {
        char buffer[16];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        m_Out.append(buffer, result.ptr);
    }
    void AppendFloat(float value)
    {
        char buffer[32];
        // to_chars gives the shortest digits that read back to the same float, whatever the
        // locale.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
        m_Out.append(buffer, result.ptr);
        // Whole numbers come out without a point, so 2 is made "2.0" to read as a float rather
        // than an integer. An exponent ("1e+10") already marks a float, and the test for 'n'
        // leaves "inf" and "nan" as they are.
        if (std::find_if(buffer, result.ptr, [](char c) { return c == '.' || c == 'e' || c == 'n'; }) == result.ptr)
            m_Out += ".0";
    }
    void AppendStruct(const float* values, size_t width)
    {
        for (size_t i = 0; i < width; ++i) {
            AppendFloat(values[i]);
            m_Out += ';';
        }
    }

    std::string& m_Out;
    int m_Depth = 0;
};

class BinaryEmitter : public Emitter {
public:
    // Sixteen bytes with no newline, because the first token starts right after the header.
    explicit BinaryEmitter(std::string& out) : m_Out(out) { m_Out += "xof 0303bin 0032"; }

    void Begin(const char* templateName, const std::string& name) override
    {
        Name(templateName);
        if (!name.empty())
            Name(name);
        Token(kOpenBrace);
    }
    void End() override { Token(kCloseBrace); }
    void Reference(const std::string& name) override
    {
        Token(kOpenBrace);
        Name(name);
        Token(kCloseBrace);
    }
    void Dword(uint32_t value) override { DwordArray(&value, 1); }
    void Float(float value) override { FloatArray(&value, 1); }
    void DwordArray(const uint32_t* values, size_t count) override
    {
        // An empty array leaves no token. A reader still learns of it from the count, which the
        // Write functions send as a separate Dword before a variable-length array.
        if (count == 0)
            return;
        Token(kIntegerList);
        U32(static_cast<uint32_t>(count));
        for (size_t i = 0; i < count; ++i)
            U32(values[i]);
    }
    void FloatArray(const float* values, size_t count) override
    {
        if (count == 0)
            return;
        Token(kFloatList);
        U32(static_cast<uint32_t>(count));
        for (size_t i = 0; i < count; ++i) {
            uint32_t bits;
            // Copies the bit pattern, so U32 can write the float in a fixed byte order.
            std::memcpy(&bits, &values[i], 4);
            U32(bits);
        }
    }
    void FloatStruct(const float* values, size_t width) override { FloatArray(values, width); }
    void FloatStructArray(const float* values, size_t count, size_t width) override
    {
        FloatArray(values, count * width);
    }
    void FaceArray(const std::vector<std::vector<uint32_t>>& faces) override
    {
        // Faces {0, 1, 2} and {0, 2, 3} become the single list 3,0,1,2,3,0,2,3; the corner counts
        // keep the faces apart.
        std::vector<uint32_t> flat;
        for (const auto& face : faces) {
            flat.push_back(static_cast<uint32_t>(face.size()));
            flat.insert(flat.end(), face.begin(), face.end());
        }
        DwordArray(flat.data(), flat.size());
    }
    void String(const std::string& value) override
    {
        Token(kString);
        U32(static_cast<uint32_t>(value.size()));
        m_Out += value;
        // The terminator after a string takes four bytes, unlike the other tokens, so it goes
        // through U32 and not Token.
        U32(kSemicolon);
    }
    void EndStruct() override {}

private:
    enum : uint16_t {
        kName = 1,
        kString = 2,
        kIntegerList = 6,
        kFloatList = 7,
        kOpenBrace = 10,
        kCloseBrace = 11,
        kSemicolon = 20,
    };
    void Token(uint16_t token)
    {
        m_Out += static_cast<char>(token & 0xFF);
        m_Out += static_cast<char>(token >> 8);
    }
    void U32(uint32_t value)
    {
        // Shifting out the low byte first gives the same file on hosts of either byte order.
        for (int i = 0; i < 4; ++i)
            m_Out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    void Name(const std::string& name)
    {
        Token(kName);
        U32(static_cast<uint32_t>(name.size()));
        m_Out += name;
    }

    std::string& m_Out;
};

// Values carry no labels, so their order (face colour, power, specular, emissive) is what tells a
// reader which is which. ReadMaterial in render/XMesh.cpp takes them in the same order.
void WriteMaterial(Emitter& e, const XWriteMaterial& material)
{
    e.Begin("Material", "");
    e.FloatStruct(material.FaceColor, 4);
    e.Float(material.Power);
    e.FloatStruct(material.Specular, 3);
    e.FloatStruct(material.Emissive, 3);
    if (!material.TextureFileName.empty()) {
        e.Begin("TextureFilename", "");
        e.String(material.TextureFileName);
        e.End();
    }
    e.End();
}

// Vertices and faces come first because LoadXMesh takes them from the start of the object's value
// list. The optional parts follow as child objects and are left out when their vector is empty.
void WriteMesh(Emitter& e, const XWriteMesh& mesh)
{
    e.Begin("Mesh", mesh.Name);
    e.Dword(static_cast<uint32_t>(mesh.Positions.size()));
    // Treats the vectors as one run of floats; the static_assert in render/XMath.h holds Vector3
    // to exactly three.
    e.FloatStructArray(reinterpret_cast<const float*>(mesh.Positions.data()), mesh.Positions.size(), 3);
    e.Dword(static_cast<uint32_t>(mesh.Faces.size()));
    e.FaceArray(mesh.Faces);

    if (!mesh.Normals.empty()) {
        e.Begin("MeshNormals", "");
        e.Dword(static_cast<uint32_t>(mesh.Normals.size()));
        e.FloatStructArray(reinterpret_cast<const float*>(mesh.Normals.data()), mesh.Normals.size(), 3);
        e.Dword(static_cast<uint32_t>(mesh.FaceNormals.size()));
        e.FaceArray(mesh.FaceNormals);
        e.End();
    }
    if (!mesh.TexCoords.empty()) {
        e.Begin("MeshTextureCoords", "");
        e.Dword(static_cast<uint32_t>(mesh.TexCoords.size()));
        e.FloatStructArray(reinterpret_cast<const float*>(mesh.TexCoords.data()), mesh.TexCoords.size(), 2);
        e.End();
    }
    // Without materials the whole block is left out, so FaceMaterials is not written either.
    if (!mesh.Materials.empty()) {
        e.Begin("MeshMaterialList", "");
        e.Dword(static_cast<uint32_t>(mesh.Materials.size()));
        e.Dword(static_cast<uint32_t>(mesh.FaceMaterials.size()));
        e.DwordArray(mesh.FaceMaterials.data(), mesh.FaceMaterials.size());
        for (const XWriteMaterial& material : mesh.Materials)
            WriteMaterial(e, material);
        e.End();
    }
    if (!mesh.Skin.empty()) {
        // Most weights on one vertex and on one face, for readers that want them.
        std::map<uint32_t, uint32_t> perVertex;
        for (const auto& bone : mesh.Skin)
            for (uint32_t v : bone.Vertices)
                ++perVertex[v];
        uint32_t maxPerVertex = 0;
        for (const auto& [v, n] : perVertex)
            maxPerVertex = std::max(maxPerVertex, n);
        e.Begin("XSkinMeshHeader", "");
        e.Dword(maxPerVertex);
        // The figure per face is derived, not counted: three corners times the vertex maximum, but
        // no more than there are bones. With 2 per vertex and 4 bones it is min(6, 4) = 4.
        e.Dword(std::min<uint32_t>(maxPerVertex * 3, static_cast<uint32_t>(mesh.Skin.size())));
        e.Dword(static_cast<uint32_t>(mesh.Skin.size()));
        e.End();
        for (const XWriteSkinWeights& bone : mesh.Skin) {
            e.Begin("SkinWeights", "");
            e.String(bone.FrameName);
            // One count serves both lists, so Vertices and Weights must have the same length.
            e.Dword(static_cast<uint32_t>(bone.Vertices.size()));
            e.DwordArray(bone.Vertices.data(), bone.Vertices.size());
            e.FloatArray(bone.Weights.data(), bone.Weights.size());
            e.FloatArray(&bone.Offset.m[0][0], 16);
            // The matrix is a structure around its 16 floats, so text needs a second ";" after the
            // array's own.
            e.EndStruct();
            e.End();
        }
    }
    e.End();
}

// Recurses into the child frames before closing its own object, so the nesting in the file mirrors
// the tree. The transform, when there is one, comes before meshes and children.
void WriteFrame(Emitter& e, const XWriteFrame& frame)
{
    e.Begin("Frame", frame.Name);
    if (frame.HasTransform) {
        e.Begin("FrameTransformMatrix", "");
        e.FloatArray(&frame.Transform.m[0][0], 16);
        e.EndStruct();
        e.End();
    }
    for (const XWriteMesh& mesh : frame.Meshes)
        WriteMesh(e, mesh);
    for (const XWriteFrame& child : frame.Children)
        WriteFrame(e, child);
    e.End();
}

void WriteAnimationSet(Emitter& e, const XWriteAnimationSet& set)
{
    e.Begin("AnimationSet", set.Name);
    for (const XWriteAnimation& animation : set.Animations) {
        e.Begin("Animation", animation.Name);
        // The animation is tied to its frame by name, so FrameName must match the name of a
        // written frame.
        e.Reference(animation.FrameName);
        for (const XWriteAnimationKey& key : animation.Keys) {
            e.Begin("AnimationKey", "");
            e.Dword(key.Type);
            e.Dword(static_cast<uint32_t>(key.Keys.size()));
            for (const XWriteKey& k : key.Keys) {
                e.Dword(k.Tick);
                // Each key states its own number of floats, for example 4 for a rotation.
                e.Dword(static_cast<uint32_t>(k.Values.size()));
                e.FloatArray(k.Values.data(), k.Values.size());
                e.EndStruct();
            }
            e.End();
        }
        e.End();
    }
    e.End();
}

} // namespace

std::string WriteXFile(const XWriteFile& file, XFileEncoding encoding)
{
    std::string out;
    std::unique_ptr<Emitter> emitter;
    if (encoding == XFileEncoding::Text)
        emitter = std::make_unique<TextEmitter>(out);
    else
        emitter = std::make_unique<BinaryEmitter>(out);
    // Frames go out before the animation sets whose references name them.
    for (const XWriteFrame& frame : file.Frames)
        WriteFrame(*emitter, frame);
    for (const XWriteAnimationSet& set : file.AnimationSets)
        WriteAnimationSet(*emitter, set);
    return out;
}
