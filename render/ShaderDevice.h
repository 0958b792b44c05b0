#pragma once
// What the shader sets and the constant routines of the renderer need of the
// graphics layer: programs made by name, and a device on which programs are
// set and constant registers loaded. The graphics layer implements both; until
// a device is installed, a built-in one ignores every call.
#include <cstdint>
#include <memory>
#include <string_view>

// A vertex or pixel program made by a program source. Whoever holds it owns
// it; destroying it releases the program.
class ShaderProgram {
public:
    virtual ~ShaderProgram() = default;
};

enum class ShaderProgramKind : uint8_t { Vertex, Pixel };

// Makes programs from the named entries of the shader archive.
class IShaderProgramSource {
public:
    virtual ~IShaderProgramSource() = default;
    // The program of the entry `name`, or null when the entry is missing or
    // the device refuses it.
    virtual std::unique_ptr<ShaderProgram> CreateProgram(ShaderProgramKind kind, std::string_view name) = 0;
};

// The device side: current programs and float4 constant registers.
class IShaderDevice {
public:
    virtual ~IShaderDevice() = default;
    // Null puts back fixed-function processing.
    virtual void SetVertexProgram(ShaderProgram* program) = 0;
    virtual void SetPixelProgram(ShaderProgram* program) = 0;
    // Loads `registers` float4 registers from `first` with 4 x registers
    // floats.
    virtual void SetVertexConstants(uint32_t first, const float* values, uint32_t registers) = 0;
    virtual void SetPixelConstants(uint32_t first, const float* values, uint32_t registers) = 0;
};

// Installs the device; nullptr puts the built-in one back.
void SetShaderDevice(IShaderDevice* device);
IShaderDevice& GetShaderDevice();

// One float4 register of the current device.
void SetVertexShaderConstant4(uint32_t reg, const float* values);
void SetPixelShaderConstant4(uint32_t reg, const float* values);
