#pragma once
// A device object owning one effect, with a Begin and End that nest: only
// the outermost Begin begins the effect and only the matching End ends it.
#include "Common/CDirect3DDeviceObject.h"
#include "platform/GfxEffect.h"

#include <cstdint>
#include <memory>
#include <string>

class CD3DXEffect : public CDirect3DDeviceObject {
public:
    // Nesting depth 0, then appends itself.
    void Register() override;
    // Releases the effect and unlinks itself.
    void Unregister() override;
    const char* GetClassName() const override { return "CD3DXEffect"; }
    void OnLostDevice() override;
    void OnResetDevice() override;
    virtual void Begin();
    virtual void End();

    // Makes the effect from its text (the stand-in of the effect compiler);
    // false with the compiler's messages in `errors` on failure.
    bool CreateEffect(const char* text, size_t length, std::string* errors = nullptr);
    GfxEffect* GetEffect() const { return m_pEffect.get(); }

    GfxEffect::Handle m_hTechnique = nullptr;
    int32_t m_BeginDepth = 0;
    std::unique_ptr<GfxEffect> m_pEffect;
};
