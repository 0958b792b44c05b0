/*
 * Draws the loading picture in a loop on a worker thread until the stop event is set. Start, on
 * the main thread, creates the thread's context and lends it the window before the thread begins;
 * ThreadMain binds that context, loads the two textures, draws and presents, and unbinds at the
 * end. The destructor joins the thread before it takes the window back.
 */
#include "app/BootThread.h"

#include "math/MatrixMath.h"
#include "platform/GfxDevice.h"
#include "platform/GfxSprite.h"
#include "platform/PlatClock.h"
#include "render/TextureLoaders.h"
#include "math/ScalarMath.h"

namespace {

constexpr uint32_t kOpaqueBlack = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;
// Where the logo and the spinner go, from the middle of the screen.
constexpr int32_t kLogoLeft = -256;
constexpr int32_t kLogoTop = -70;
constexpr int32_t kBootSpinnerLeft = 219;
constexpr int32_t kBootSpinnerTop = -66;
constexpr float kSpinnerCentre = 16.0f;

} // namespace

CBootThread::CBootThread(GfxDevice* device, int32_t clientWidth, int32_t clientHeight)
    : m_Device(device), m_ClientWidth(clientWidth), m_ClientHeight(clientHeight)
{
}

CBootThread::~CBootThread()
{
    // The base destructor would stop the thread too late: the context destroyed below, and this
    // class's members, are in use until the join.
    Stop(this, false);
    if (m_Device && m_Context) {
        m_Device->LendWindow(nullptr);
        m_Device->DestroyThreadContext(m_Context);
        m_Context = nullptr;
    }
}

bool CBootThread::Start()
{
    if (!m_Device)
        return false;
    m_Context = m_Device->CreateThreadContext();
    if (!m_Context)
        return false;
    m_Device->LendWindow(m_Context);
    // If this fails, the context and the loan remain until the destructor undoes them.
    return CreateThread();
}

bool CBootThread::ThreadMain()
{
    if (!m_Device->BindThreadContext(m_Context))
        return true;
    GfxTexture* logo = nullptr;
    GfxTexture* spinner = nullptr;
    GfxImageInfo info;
    const bool loaded = LoadTextureFromFile(kFmtA8R8G8B8, 1, &logo, kLogoFile, &info, kPoolManaged) &&
                        LoadTextureFromFile(kFmtA8R8G8B8, 1, &spinner, kSpinnerFile, &info, kPoolManaged);
    if (loaded) {
        // The sprite's block ends before the context is unbound, so it is destroyed with the
        // context still bound.
        GfxSprite sprite(m_Device);
        int32_t angle = 360;
        while (!WaitForStop(0)) {
            if (!m_Lost.load()) {
                Draw(sprite, logo, spinner, angle);
                // Only a device that is lost stops the drawing; a frame that
                // could not be shown otherwise is tried again next time.
                if (GfxSucceeded(m_Device->Present(nullptr, nullptr)))
                    m_FramesDrawn.fetch_add(1);
                else if (m_Device->TestCooperativeLevel() != kGfxOk)
                    m_Lost.store(true);
            }
            // Counts down from 360 by 7: after 51 steps the angle is 3, and the next gives -4,
            // which wraps to 356. It advances while the device is lost as well.
            angle -= kSpinnerStepDegrees;
            if (angle < 0)
                angle += 360;
            PlatSleepMs(kFrameMs);
        }
    }
    GfxSafeRelease(logo);
    GfxSafeRelease(spinner);
    m_Device->UnbindThreadContext();
    return true;
}

void CBootThread::Draw(GfxSprite& sprite, GfxTexture* logo, GfxTexture* spinner, int32_t angle)
{
    m_Device->Clear(0, nullptr, kClearTarget, kOpaqueBlack, 1.0f, 0);
    if (GfxFailed(m_Device->BeginScene()))
        return;
    if (GfxSucceeded(sprite.Begin(GfxSprite::kAlphaBlend))) {
        const Matrix4 identity = Matrix4::Identity();
        sprite.SetTransform(&identity.m[0][0]);
        // On a 1024 by 768 client the logo is placed at (256, 314) and the spinner at (731, 318).
        const float logoPosition[2] = {static_cast<float>(m_ClientWidth / 2 + kLogoLeft),
                                       static_cast<float>(m_ClientHeight / 2 + kLogoTop)};
        sprite.Draw(logo, nullptr, nullptr, logoPosition, kWhite);

        const Vector2 centre{kSpinnerCentre, kSpinnerCentre};
        const Vector2 translation{static_cast<float>(m_ClientWidth / 2 + kBootSpinnerLeft),
                                  static_cast<float>(m_ClientHeight / 2 + kBootSpinnerTop)};
        const Matrix4 turn = MatrixTransformation2D(nullptr, 0.0f, nullptr, &centre,
                                                    static_cast<float>(angle) * kPi / 180.0f, &translation);
        sprite.SetTransform(&turn.m[0][0]);
        // No position is passed, as the matrix already holds the translation.
        sprite.Draw(spinner, nullptr, nullptr, nullptr, kWhite);
        sprite.End();
    }
    m_Device->EndScene();
}
