/*
 * Holds the shared loading and releasing of program slots, and the two sets that add no programs
 * of their own. A set passes its load order to CreatePrograms and its slots to ReleasePrograms.
 */
#include "render/BaseShader.h"

const ShaderRuntimeClass* CBaseShader::GetRuntimeClass() const
{
    static const ShaderRuntimeClass runtimeClass{"CBaseShader"};
    return &runtimeClass;
}

int CBaseShader::Create(IShaderProgramSource*)
{
    return 1;
}

void CBaseShader::Release() {}

int CBaseShader::CreatePrograms(IShaderProgramSource* source, const ShaderProgramEntry* order, size_t count,
                                std::unique_ptr<ShaderProgram>* slots)
{
    if (source == nullptr)
        return 0;
    for (size_t i = 0; i < count; ++i) {
        std::unique_ptr<ShaderProgram> program = source->CreateProgram(order[i].Kind, order[i].Name);
        if (!program)
            return 0;
        // Assigning drops a program already in that slot. The slot number is not checked against
        // the array's size.
        slots[order[i].Slot] = std::move(program);
    }
    return 1;
}

void CBaseShader::ReleasePrograms(std::unique_ptr<ShaderProgram>* slots, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        slots[i].reset();
}

CDepthShader::~CDepthShader()
{
    // The base destructor releases nothing, and within a destructor this call reaches no override
    // of a further derived class.
    Release();
}

const ShaderRuntimeClass* CDepthShader::GetRuntimeClass() const
{
    static const ShaderRuntimeClass runtimeClass{"CDepthShader"};
    return &runtimeClass;
}

CDefaultPostRenderShader::~CDefaultPostRenderShader()
{
    Release();
}

const ShaderRuntimeClass* CDefaultPostRenderShader::GetRuntimeClass() const
{
    static const ShaderRuntimeClass runtimeClass{"CDefaultPostRenderShader"};
    return &runtimeClass;
}
