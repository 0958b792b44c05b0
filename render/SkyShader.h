#pragma once
// The programs of the sky pass: the sky and cloud domes and the star dome,
// for the full and the simple render path.
#include "render/BaseShader.h"

class CSkyShader : public CBaseShader {
public:
    // Slots, in load order.
    enum Program : uint8_t {
        kSkyVS,        // "SkyVS.bin"
        kStarVS,       // "StarVS.bin"
        kSkySimpleVS,  // "SkySimpleVS.bin"
        kStarSimpleVS, // "StarSimpleVS.bin"
        kSkyPS,        // "SkyPS.bin"
        kStarPS,       // "StarPS.bin"
        kProgramCount
    };

    ~CSkyShader() override;
    const ShaderRuntimeClass* GetRuntimeClass() const override;
    int Create(IShaderProgramSource* source) override;
    void Release() override;

    ShaderProgram* GetProgram(Program program) const { return m_Programs[program].get(); }

private:
    std::unique_ptr<ShaderProgram> m_Programs[kProgramCount];
};
