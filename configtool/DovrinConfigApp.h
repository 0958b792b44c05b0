#pragma once
#include <wx/app.h>

#include <memory>

class CDovrinConfigDlg;
class CSingleInstance;

// The settings program: one copy per user, which shows the settings dialog
// and ends when it closes. A later start brings the running copy's dialog to
// the front and ends at once.
class CDovrinConfigApp : public wxApp {
public:
    CDovrinConfigApp();
    ~CDovrinConfigApp() override;

    bool OnInit() override;
    // Runs the dialog until it closes.
    int OnRun() override;
    int OnExit() override;

protected:
    // The dialog is on screen and waiting for the user.
    virtual void OnDialogShown(CDovrinConfigDlg& dialog);
    // A later start asked for the dialog.
    virtual void OnSecondStart();

    CDovrinConfigDlg* Dialog() const { return m_Dialog; }

private:
    std::unique_ptr<CSingleInstance> m_Instance;
    CDovrinConfigDlg* m_Dialog = nullptr;
    bool m_OtherCopyRuns = false;
};
