#pragma once
// The shader set family: one object per kind of geometry, holding the
// programs it loads by name from the shader archive. A set is constructed
// empty; Create fills its program slots in a fixed load order and stops at
// the first program that cannot be made (the programs made so far stay in
// their slots); Release empties every slot; destruction releases. Programs
// are not default-pool resources, so the sets survive a device reset.
#include "render/ShaderDevice.h"

#include <cstddef>
#include <cstdint>
#include <memory>

// The run-time class record of a set: its class name.
struct ShaderRuntimeClass {
    const char* ClassName;
};

// One program of a set's load order: its kind, its archive entry and the
// slot it goes to.
struct ShaderProgramEntry {
    ShaderProgramKind Kind;
    const char* Name;
    uint8_t Slot;
};

class CBaseShader {
public:
    CBaseShader() = default;
    virtual ~CBaseShader() = default;
    CBaseShader(const CBaseShader&) = delete;
    CBaseShader& operator=(const CBaseShader&) = delete;

    virtual const ShaderRuntimeClass* GetRuntimeClass() const;
    // Makes the set's programs from `source`: 1 when every one was made,
    // else 0. The base set has none and answers 1.
    virtual int Create(IShaderProgramSource* source);
    // Releases every program and empties its slot.
    virtual void Release();

protected:
    // Makes the programs of `order` into `slots` one after the other; 0 at
    // the first one that cannot be made (no source: none can).
    static int CreatePrograms(IShaderProgramSource* source, const ShaderProgramEntry* order, size_t count,
                              std::unique_ptr<ShaderProgram>* slots);
    static void ReleasePrograms(std::unique_ptr<ShaderProgram>* slots, size_t count);
};

// Created and released with the renderer's own objects; nothing draws with
// them.
class CDepthShader : public CBaseShader {
public:
    ~CDepthShader() override;
    const ShaderRuntimeClass* GetRuntimeClass() const override;
};

class CDefaultPostRenderShader : public CBaseShader {
public:
    ~CDefaultPostRenderShader() override;
    const ShaderRuntimeClass* GetRuntimeClass() const override;
};
