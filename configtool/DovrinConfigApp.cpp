#include "configtool/DovrinConfigApp.h"

#include "configtool/DovrinConfigDlg.h"
#include "configtool/SingleInstance.h"
#include "platform/SdlDisplayAdapters.h"
#include "settings/AppProfileEditor.h"

#include <cstdlib>

namespace {

// The name every copy of the program shares for its single-instance lock.
const char kInstanceName[] = "Dovrin 環境設定";

} // namespace

CDovrinConfigApp::CDovrinConfigApp() = default;
CDovrinConfigApp::~CDovrinConfigApp() = default;

bool CDovrinConfigApp::OnInit()
{
    m_Instance = std::make_unique<CSingleInstance>(kInstanceName);
    if (!m_Instance->Acquire()) {
        m_OtherCopyRuns = true;
        m_Instance->SignalRunningCopy();
        return true;
    }
    m_Instance->Listen([this] { OnSecondStart(); });

    // The adapters are asked through the display layer, on this (the main)
    // thread. Its interrupt handling stays off: the toolkit's own applies.
    ::setenv("SDL_NO_SIGNAL_HANDLERS", "1", 0);
    InstallSdlDisplayAdapters();
    return true;
}

int CDovrinConfigApp::OnRun()
{
    if (m_OtherCopyRuns)
        return 0;
    CDovrinConfigDlg dialog(GetProfileEditor());
    m_Dialog = &dialog;
    SetTopWindow(&dialog);
    CallAfter([this] {
        if (m_Dialog)
            OnDialogShown(*m_Dialog);
    });
    dialog.ShowModal();
    m_Dialog = nullptr;
    SetTopWindow(nullptr);
    return 0;
}

int CDovrinConfigApp::OnExit()
{
    m_Instance.reset();
    return wxApp::OnExit();
}

void CDovrinConfigApp::OnDialogShown(CDovrinConfigDlg&)
{
}

void CDovrinConfigApp::OnSecondStart()
{
    if (m_Dialog)
        m_Dialog->BringToFront();
}
