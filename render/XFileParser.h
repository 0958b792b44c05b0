#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Our reader of the X file format, in its text ("xof 0303txt 0032") and
// binary ("xof 0303bin 0032") encodings, with 32- or 64-bit floats. It reads
// data objects without knowing their templates: each object keeps its
// template name, its name, its data as a flat list of values and its child
// objects and references in file order. Template declarations are skipped;
// the model code knows the layout of the standard templates it reads.

struct XFileValue {
    enum class Kind : uint8_t { Integer, Float, String };
    Kind Type;
    // Integers and floats (a double holds every 32-bit integer and float
    // exactly); for strings the index into the object's string list.
    double Number;
};

class XFileObject {
public:
    // Template name ("Frame", "Mesh" ...); empty for a reference.
    std::string TemplateName;
    // The object's own name (empty when it has none); for a reference, the
    // name it refers to.
    std::string Name;
    bool IsReference = false;
    // False for an object the file stopped in: it holds the values and the
    // finished children read before that point.
    bool Complete = true;
    // For a reference: the named object it refers to, when the file has one.
    const XFileObject* Referenced = nullptr;
    std::vector<XFileValue> Values;
    std::vector<std::string> Strings;
    std::vector<std::unique_ptr<XFileObject>> Children;

    // The object whose data a child stands for: the referenced object for a
    // resolved reference, the object itself otherwise.
    const XFileObject& Target() const { return IsReference && Referenced ? *Referenced : *this; }
    // Template name of Target(); empty for an unresolved reference.
    const std::string& Type() const { return Target().TemplateName; }
};

struct XFileDocument {
    // Top-level data objects in file order.
    std::vector<std::unique_ptr<XFileObject>> Objects;
    bool Binary = false;
    // Set when the file stopped being readable before its end: Objects holds
    // every top-level object begun (its opening brace read) before that
    // point. The objects the error fell in, the last top-level object and
    // its last descendants, are kept with Complete false.
    std::string Error;
};

// False when the data is not an X file this reader handles (bad header,
// compressed encodings); the document is then empty. A syntax error later in
// the file keeps what was read before it (see XFileDocument::Error).
bool ParseXFile(const void* data, size_t size, XFileDocument& document);

// Reads an object's flat value list in order.
class XFileDataReader {
public:
    explicit XFileDataReader(const XFileObject& object) : m_Object(object) {}

    // Each returns false (and stays failed) when the next value is missing or
    // of the wrong kind; integers must be whole numbers from 0 to 2^32 - 1.
    bool ReadU32(uint32_t& value);
    bool ReadFloat(float& value);
    bool ReadFloats(float* values, size_t count);
    bool ReadString(std::string& value);

    size_t Remaining() const { return m_Object.Values.size() - m_Position; }
    bool Failed() const { return m_Failed; }

private:
    const XFileObject& m_Object;
    size_t m_Position = 0;
    bool m_Failed = false;
};
