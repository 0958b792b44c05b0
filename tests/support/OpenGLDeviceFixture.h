#pragma once
// An OpenGL device of the display for tests that look at its pixels: a
// 64 x 48 windowed back buffer, made for each test and dropped after it, with
// the display adapters' provider put back.
#include "platform/GfxSystem.h"
#include "platform/SdlDisplayAdapters.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

class OpenGLDeviceFixture : public ::testing::Test {
protected:
    static constexpr uint32_t kWidth = 64;
    static constexpr uint32_t kHeight = 48;

    void SetUp() override
    {
        m_Previous = SetDisplayAdaptersFactory(nullptr);
        InstallSdlDisplayAdapters();
        m_System = GfxSystem::Create(GfxBackendKind::OpenGL);
        ASSERT_NE(m_System, nullptr);
        GfxPresentParameters pp;
        pp.BackBufferWidth = kWidth;
        pp.BackBufferHeight = kHeight;
        pp.BackBufferFormat = kFmtX8R8G8B8;
        pp.BackBufferCount = 1;
        pp.SwapEffect = kSwapDiscard;
        pp.Windowed = true;
        pp.PresentationInterval = kPresentIntervalImmediate;
        ASSERT_EQ(m_System->CreateDevice(0, nullptr, kCreateMultithreaded | kCreateHardwareVertexProcessing, &pp,
                                         &m_Device),
                  kGfxOk);
    }
    void TearDown() override
    {
        m_Device.reset();
        m_System.reset();
        SetDisplayAdaptersFactory(m_Previous);
    }

    // Pixel (x, y) of the back buffer as 0xRRGGBB, read now (in the context
    // of the calling thread, which waits for its own drawing); 0xFFFFFFFF
    // when the back buffer cannot be read at its size.
    uint32_t ReadPixel(uint32_t x, uint32_t y)
    {
        std::vector<uint8_t> pixels;
        uint32_t w = 0, h = 0;
        EXPECT_TRUE(m_Device->ReadBackBuffer(&pixels, &w, &h));
        if (w != kWidth || h != kHeight)
            return 0xFFFFFFFFu;
        return PixelOf(pixels, x, y);
    }
    static uint32_t PixelOf(const std::vector<uint8_t>& pixels, uint32_t x, uint32_t y)
    {
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * kWidth + x) * 4];
        return (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
    }

    DisplayAdaptersFactory m_Previous;
    std::unique_ptr<GfxSystem> m_System;
    std::unique_ptr<GfxDevice> m_Device;
};
