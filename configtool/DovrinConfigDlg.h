#pragma once
#include "configtool/DovrinConfigLogic.h"

#include <wx/dialog.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

class CDVNAppProfileEditor;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxCommandEvent;
class wxNotebook;
class wxScrollEvent;
class wxSlider;
class wxWindow;
struct DovrinConfigControl;

// The settings dialog: two pages (graphics and sound) over the buttons OK,
// Cancel, Apply and Reset. Opening it loads (creating or repairing)
// Dovrin.ini; Apply and OK write every key, Cancel and the close box write
// nothing. What it offers and decides is CDovrinConfigLogic's; the dialog
// shows that state and passes the user's actions on.
class CDovrinConfigDlg : public wxDialog {
public:
    CDovrinConfigDlg(CDVNAppProfileEditor& profile, wxWindow* parent = nullptr);
    ~CDovrinConfigDlg() override;

    // Shows the dialog in front of every other window (a second start of the
    // program asks for it).
    void BringToFront();

    const CDovrinConfigLogic& Logic() const { return m_Logic; }
    wxNotebook* Tab() const { return m_Tab; }
    // The scale from the design layout to this dialog's pixels.
    double LayoutScale() const { return m_Scale; }

private:
    void CreateControls();
    wxWindow* CreateControl(const DovrinConfigControl& control, wxWindow* parent);
    void PlaceControls();
    void ShowState();

    void OnAdapter(wxCommandEvent& event);
    void OnResolution(wxCommandEvent& event);
    void OnMultiSample(wxCommandEvent& event);
    void OnFullScreen(wxCommandEvent& event);
    void OnRadio(wxCommandEvent& event);
    void OnSoftwareMixing(wxCommandEvent& event);
    void OnSliderMoved(wxCommandEvent& event);
    void OnSliderReleased(wxScrollEvent& event);
    void OnApply(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);
    void OnReset(wxCommandEvent& event);

    CDovrinConfigLogic m_Logic;
    double m_Scale = 1.0;
    wxNotebook* m_Tab = nullptr;
    wxWindow* m_Pages[2] = {nullptr, nullptr};
    wxChoice* m_AdapterList = nullptr;
    wxChoice* m_ResolutionList = nullptr;
    wxChoice* m_MultiSampleList = nullptr;
    wxCheckBox* m_FullScreen = nullptr;
    wxButton* m_Apply = nullptr;
    // Every control made from the layout, with the window that shows it (two
    // windows for the picture, one on each page).
    std::vector<std::pair<const DovrinConfigControl*, wxWindow*>> m_Made;
    std::map<int, wxWindow*> m_ById;
    std::vector<std::u16string> m_ShownResolutions;
    std::vector<std::u16string> m_ShownMultiSamples;
};
