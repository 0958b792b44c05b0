#pragma once
// A scene makes its own input state and camera controller when it is made,
// and only the world's release takes the controller away again. A fixture
// that makes a scene holds one of these from before the scene is made to
// after it is gone: the ones the test found are set aside (so the scene
// does not delete them) and put back, and whatever the scene or the test
// left in their place is deleted.
#include "core/InputState.h"
#include "math/CameraControl.h"

class SceneMadeGlobals {
public:
    SceneMadeGlobals() : m_Control(g_pCameraControl), m_Input(g_pInputState)
    {
        g_pCameraControl = nullptr;
        g_pInputState = nullptr;
    }
    ~SceneMadeGlobals()
    {
        if (g_pCameraControl != m_Control)
            delete g_pCameraControl;
        if (g_pInputState != m_Input)
            delete g_pInputState;
        g_pCameraControl = m_Control;
        g_pInputState = m_Input;
    }
    SceneMadeGlobals(const SceneMadeGlobals&) = delete;
    SceneMadeGlobals& operator=(const SceneMadeGlobals&) = delete;

private:
    CCameraControl* m_Control;
    CInputState* m_Input;
};
