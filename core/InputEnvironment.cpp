/*
 * Keeps one program-wide pointer to the installed input environment, and implements the
 * environment that forwards cursor, client-area and keyboard reads to the platform translator.
 * Frame time and keyboard ownership come from two callbacks instead.
 */
#include "core/InputEnvironment.h"

#include "platform/PlatInput.h"
#include "platform/PlatInputTranslator.h"

#include <utility>

namespace {
IInputEnvironment* g_pInputEnvironment = nullptr;
}

IInputEnvironment* SetInputEnvironment(IInputEnvironment* environment)
{
    // Nothing is deleted here: the caller gets the old pointer back and can reinstall it later.
    return std::exchange(g_pInputEnvironment, environment);
}

IInputEnvironment* GetInputEnvironment()
{
    return g_pInputEnvironment;
}

CTranslatorInputEnvironment::CTranslatorInputEnvironment(PlatInputTranslator& input,
                                                         std::function<uint32_t()> frameDeltaMs,
                                                         std::function<bool()> keyboardForGame)
    : m_Input(input), m_FrameDeltaMs(std::move(frameDeltaMs)), m_KeyboardForGame(std::move(keyboardForGame))
{
}

bool CTranslatorInputEnvironment::GetCursorPos(InputPoint* point)
{
    // Locals take the result, so a failed read leaves the caller's point unchanged.
    int32_t x = 0;
    int32_t y = 0;
    if (!m_Input.GetCursorPos(&x, &y))
        return false;
    point->X = x;
    point->Y = y;
    return true;
}

InputRect CTranslatorInputEnvironment::GetClientRect()
{
    // Left and Top keep their default 0, so Right and Bottom are the client width and height.
    InputRect rect;
    m_Input.GetClientSize(&rect.Right, &rect.Bottom);
    return rect;
}

void CTranslatorInputEnvironment::GetKeyboardState(uint8_t keys[256])
{
    m_Input.ReadKeyboardStateForFrame(keys);
}

uint32_t CTranslatorInputEnvironment::GetDoubleClickTime()
{
    return kPlatDoubleClickTimeMs;
}

uint32_t CTranslatorInputEnvironment::GetFrameDeltaMs()
{
    // Calling an empty std::function throws, so a missing callback reads as 0 ms.
    return m_FrameDeltaMs ? m_FrameDeltaMs() : 0;
}

bool CTranslatorInputEnvironment::IsKeyboardForGame()
{
    return m_KeyboardForGame && m_KeyboardForGame();
}
