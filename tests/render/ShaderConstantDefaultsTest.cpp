/*
 * Starts a recording device, installs it as the shader device, sets the default constants and
 * expects pixel constant 23 to begin with 1.
 */
#include "render/ShaderConstantDefaults.h"

#include "render/ArchiveShaderPrograms.h"

#include "GLRenderHarness.h"

#include <gtest/gtest.h>

namespace {

TEST(ShaderConstantDefaultsTest, EventObjectsStartOpaque)
{
    GLRenderHarness harness;
    ASSERT_NO_FATAL_FAILURE(harness.Start(1024, 768, GfxBackendKind::Recording));
    InstallGfxShaderDevice();
    SetDefaultShaderConstants();
    EXPECT_EQ(g_pD3DDevice->State().PixelConstants[23][0], 1.0f);
    SetShaderDevice(nullptr);
}

} // namespace
