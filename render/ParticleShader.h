#pragma once
// The programs of the weather particles and the light points. The point
// sprites are drawn with the point-sprite vertex program and no pixel
// program.
#include "render/BaseShader.h"

class CParticleShader : public CBaseShader {
public:
    // Slots, in load order.
    enum Program : uint8_t {
        kPointSpriteVS,   // "PointSpriteVS.bin"
        kParticleLineVS,  // "ParticleLineVS.bin"
        kParticleLinePS,  // "ParticleLinePS.bin"
        kProgramCount
    };

    ~CParticleShader() override;
    const ShaderRuntimeClass* GetRuntimeClass() const override;
    int Create(IShaderProgramSource* source) override;
    void Release() override;

    ShaderProgram* GetProgram(Program program) const { return m_Programs[program].get(); }

private:
    std::unique_ptr<ShaderProgram> m_Programs[kProgramCount];
};
