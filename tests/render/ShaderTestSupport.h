#pragma once
// Fakes of the graphics layer for the shader set and constant tests: a
// program source that makes named programs (and fails the ones it is told
// to), and a device that records programs and constant registers.
#include "render/ShaderDevice.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class FakeProgramSource;

class FakeProgram : public ShaderProgram {
public:
    FakeProgram(FakeProgramSource* source, ShaderProgramKind kind, std::string name)
        : Source(source), Kind(kind), Name(std::move(name))
    {
    }
    ~FakeProgram() override;

    FakeProgramSource* Source;
    ShaderProgramKind Kind;
    std::string Name;
};

class FakeProgramSource : public IShaderProgramSource {
public:
    std::unique_ptr<ShaderProgram> CreateProgram(ShaderProgramKind kind, std::string_view name) override
    {
        Requested.emplace_back(std::string(name));
        RequestedKinds.push_back(kind);
        if (FailAtRequest != 0 && Requested.size() == FailAtRequest)
            return nullptr;
        if (!FailName.empty() && name == FailName)
            return nullptr;
        Made.emplace_back(std::string(name));
        ++Live;
        return std::make_unique<FakeProgram>(this, kind, std::string(name));
    }

    // Fails the n-th request (1 first; 0 none) and every request of a name.
    size_t FailAtRequest = 0;
    std::string FailName;

    std::vector<std::string> Requested;
    std::vector<ShaderProgramKind> RequestedKinds;
    std::vector<std::string> Made;
    std::vector<std::string> Released;
    int Live = 0;
};

inline FakeProgram::~FakeProgram()
{
    Source->Released.push_back(Name);
    --Source->Live;
}

// The name of a fake program, "none" for null.
inline std::string ProgramName(const ShaderProgram* program)
{
    if (program == nullptr)
        return "none";
    return static_cast<const FakeProgram*>(program)->Name;
}

class RecordingShaderDevice : public IShaderDevice {
public:
    using Register = std::array<float, 4>;

    void SetVertexProgram(ShaderProgram* program) override
    {
        VertexProgram = program;
        Log.push_back("VS " + ProgramName(program));
    }
    void SetPixelProgram(ShaderProgram* program) override
    {
        PixelProgram = program;
        Log.push_back("PS " + ProgramName(program));
    }
    void SetVertexConstants(uint32_t first, const float* values, uint32_t registers) override
    {
        Store(Vertex, "c", first, values, registers);
    }
    void SetPixelConstants(uint32_t first, const float* values, uint32_t registers) override
    {
        Store(Pixel, "p", first, values, registers);
    }

    ShaderProgram* VertexProgram = nullptr;
    ShaderProgram* PixelProgram = nullptr;
    std::map<uint32_t, Register> Vertex;
    std::map<uint32_t, Register> Pixel;
    // "VS name", "PS name", and "c21" / "p11" for each register written.
    std::vector<std::string> Log;

private:
    void Store(std::map<uint32_t, Register>& file, const char* prefix, uint32_t first, const float* values,
               uint32_t registers)
    {
        for (uint32_t i = 0; i < registers; ++i) {
            file[first + i] = {values[4 * i], values[4 * i + 1], values[4 * i + 2], values[4 * i + 3]};
            Log.push_back(prefix + std::to_string(first + i));
        }
    }
};

// Installs a recording device for the life of the object.
class ScopedRecordingDevice {
public:
    ScopedRecordingDevice() { SetShaderDevice(&Device); }
    ~ScopedRecordingDevice() { SetShaderDevice(nullptr); }
    ScopedRecordingDevice(const ScopedRecordingDevice&) = delete;
    ScopedRecordingDevice& operator=(const ScopedRecordingDevice&) = delete;

    RecordingShaderDevice Device;
};
