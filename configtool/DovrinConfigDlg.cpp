/*
 * Shows the settings dialog and passes what the user does to m_Logic, which holds the state. The
 * controls are built from the table of DovrinConfigControls, then measured and placed at one
 * common scale. Most event handlers call the matching method of m_Logic and then ShowState, which
 * copies the whole state back into the controls; the slider handlers and OK do less. The
 * constructor's order matters: placing needs the created controls, and ShowState needs both the
 * controls and the opened logic. m_ById finds a control by its table id, even where its window
 * carries another id.
 */
#include "configtool/DovrinConfigDlg.h"

#include "configtool/DovrinConfigArt.h"
#include "configtool/DovrinConfigLayout.h"
#include "configtool/WxText.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/display.h>
#include <wx/fontenum.h>
#include <wx/iconbndl.h>
#include <wx/image.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>

namespace {

using Kind = DovrinConfigControlKind;
using Page = DovrinConfigPage;

// Copies the interleaved RGBA bytes into the two separate planes wxImage keeps, three bytes of
// colour and one of alpha a pixel.
wxImage ImageOf(const ArtImage& art)
{
    // The false skips clearing the pixels, since the loop below writes every one. The alpha plane
    // does not exist until InitAlpha, so that call has to come before GetAlpha.
    wxImage image(art.Width, art.Height, false);
    image.InitAlpha();
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    for (size_t i = 0, n = static_cast<size_t>(art.Width) * art.Height; i < n; ++i) {
        rgb[i * 3 + 0] = art.Rgba[i * 4 + 0];
        rgb[i * 3 + 1] = art.Rgba[i * 4 + 1];
        rgb[i * 3 + 2] = art.Rgba[i * 4 + 2];
        alpha[i] = art.Rgba[i * 4 + 3];
    }
    return image;
}

// The dialog's face: a Japanese UI face where one is installed, so that the
// Latin and the Japanese texts match; else the desktop's own.
wxFont DialogFont(const wxFont& base)
{
    wxFont font = base;
    font.SetPointSize(kDovrinConfigFontPoints);
    // The faces are in order of preference and the first one installed wins; with none of them the
    // base face stays, only at the dialog's point size.
    for (const char* face : {"IPAPGothic", "IPAGothic", "Noto Sans CJK JP", "VL PGothic", "TakaoPGothic"}) {
        if (wxFontEnumerator::IsValidFacename(face)) {
            font.SetFaceName(face);
            break;
        }
    }
    return font;
}

// OK and Cancel take the toolkit's own ids, so that Enter, Escape and the
// close box behave as everywhere else.
wxWindowID WindowId(int id)
{
    if (id == kIdOk)
        return wxID_OK;
    if (id == kIdCancel)
        return wxID_CANCEL;
    // Other controls keep their table id as window id, which is what the Bind calls in
    // CreateControls rely on.
    return id;
}

} // namespace

CDovrinConfigDlg::CDovrinConfigDlg(CDVNAppProfileEditor& profile, wxWindow* parent)
    : wxDialog(parent, wxID_ANY, WxText(kDovrinConfigCaption), wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxMINIMIZE_BOX),
      m_Logic(profile)
{
    // Set before any control exists, because children take over the dialog's font when they are
    // created and PlaceControls relies on their best sizes in that font.
    SetFont(DialogFont(GetFont()));
    wxIconBundle icons;
    // Each size is drawn on its own rather than scaled from one bitmap, so the small icon keeps
    // smooth edges.
    for (int size : {16, 32, 48}) {
        wxIcon icon;
        icon.CopyFromBitmap(wxBitmap(ImageOf(DrawConfigIcon(size))));
        icons.AddIcon(icon);
    }
    SetIcons(icons);

    const wxRect screen = wxDisplay(0u).GetGeometry();
    m_Logic.SetFallbackScreenSize(screen.width, screen.height);
    // Opened before the controls are made: CreateControls reads the adapters from m_Logic once,
    // and ShowState does not refill that list.
    m_Logic.Open();

    CreateControls();
    PlaceControls();
    ShowState();
    Centre();
}

CDovrinConfigDlg::~CDovrinConfigDlg() = default;

// The returned window belongs to its parent, which deletes it; the dialog keeps plain pointers and
// must not delete them.
wxWindow* CDovrinConfigDlg::CreateControl(const DovrinConfigControl& c, wxWindow* parent)
{
    const wxString text = WxText(c.Text);
    const wxWindowID id = WindowId(c.Id);
    switch (c.Kind) {
    case Kind::Label:
        return new wxStaticText(parent, id, text);
    case Kind::DropDown:
        return new wxChoice(parent, id);
    case Kind::Radio: {
        // Each label's pair is a group of its own; the first of a pair opens it.
        const bool first = c.Id == kIdTextureLow || c.Id == kIdMipmapOff || c.Id == kIdQualityStandard;
        // A button without wxRB_GROUP joins the group opened before it, so the table has to list
        // each pair together with its opener first. Quality opens with the standard button, the
        // other two pairs with the low or off one.
        return new wxRadioButton(parent, id, text, wxDefaultPosition, wxDefaultSize, first ? wxRB_GROUP : 0);
    }
    case Kind::CheckBox:
        return new wxCheckBox(parent, id, text);
    // The title must already have been created, so the table has to list it before its box;
    // otherwise `at` throws.
    case Kind::GroupBox:
        // The full-screen box is the group's title, as its on/off switch.
        return new wxStaticBox(parent, id, m_ById.at(c.LabelControl));
    case Kind::Slider:
        // Both sliders start at their minimum; ShowState sets the real position once everything is
        // placed.
        if (c.Id == kIdMusic) {
            auto* slider = new wxSlider(parent, id, kMusicSliderMin, kMusicSliderMin, kMusicSliderMax,
                                        wxDefaultPosition, wxDefaultSize, wxSL_HORIZONTAL | wxSL_AUTOTICKS);
            slider->SetTickFreq(kMusicSliderTick);
            return slider;
        } else {
            auto* slider = new wxSlider(parent, id, kEffectSliderMin, kEffectSliderMin, kEffectSliderMax,
                                        wxDefaultPosition, wxDefaultSize, wxSL_HORIZONTAL | wxSL_AUTOTICKS);
            slider->SetTickFreq(kEffectSliderTick);
            return slider;
        }
    // The bitmap stays empty until PlaceControls knows the scale and can draw the banner at its
    // final size.
    case Kind::Picture:
        return new wxStaticBitmap(parent, id, wxNullBitmap);
    case Kind::Button:
        return new wxButton(parent, id, text);
    // The tab control is made by CreateControls itself, which skips its table entry.
    case Kind::Tab:
        break;
    }
    return nullptr;
}

void CDovrinConfigDlg::CreateControls()
{
    m_Tab = new wxNotebook(this, kIdTab);
    m_Pages[0] = new wxPanel(m_Tab, wxID_ANY);
    m_Pages[1] = new wxPanel(m_Tab, wxID_ANY);
    m_Tab->AddPage(m_Pages[0], WxText(kDovrinConfigGraphicsPage), true);
    m_Tab->AddPage(m_Pages[1], WxText(kDovrinConfigSoundPage), false);
    m_ById[kIdTab] = m_Tab;

    // Windows are created in table order, which also sets the order in which the Tab key visits
    // them.
    for (const DovrinConfigControl& c : DovrinConfigControls()) {
        if (c.Kind == Kind::Tab)
            continue;
        std::vector<wxWindow*> parents;
        switch (c.Page) {
        case Page::Dialog:
            parents = {this};
            break;
        case Page::Graphics:
            parents = {m_Pages[0]};
            break;
        case Page::Sound:
            parents = {m_Pages[1]};
            break;
        case Page::Both:
            parents = {m_Pages[0], m_Pages[1]};
            break;
        }
        for (wxWindow* parent : parents) {
            wxWindow* window = CreateControl(c, parent);
            // The table entry is kept by address, so the table has to outlive the dialog.
            m_Made.emplace_back(&c, window);
            // emplace keeps the first window of an id. For a control on both pages m_ById
            // therefore knows only the graphics page's copy, while m_Made holds both and
            // PlaceControls places each.
            m_ById.emplace(c.Id, window);
        }
    }

    // The casts are unchecked and trust that the table gives these ids the matching kind.
    m_AdapterList = static_cast<wxChoice*>(m_ById.at(kIdAdapter));
    m_ResolutionList = static_cast<wxChoice*>(m_ById.at(kIdResolution));
    m_MultiSampleList = static_cast<wxChoice*>(m_ById.at(kIdMultiSample));
    m_FullScreen = static_cast<wxCheckBox*>(m_ById.at(kIdFullScreen));
    m_Apply = static_cast<wxButton*>(m_ById.at(kIdApply));
    static_cast<wxButton*>(m_ById.at(kIdOk))->SetDefault();

    // The adapters are added in the logic's order, so a list index can be passed to and from
    // m_Logic unchanged.
    for (const AdapterInfo& adapter : m_Logic.Adapters())
        m_AdapterList->Append(wxString::FromUTF8(adapter.Description));

    // These events travel up from the control through its page and the notebook, so one binding on
    // the dialog, narrowed by id, is enough.
    Bind(wxEVT_CHOICE, &CDovrinConfigDlg::OnAdapter, this, kIdAdapter);
    Bind(wxEVT_CHOICE, &CDovrinConfigDlg::OnResolution, this, kIdResolution);
    Bind(wxEVT_CHOICE, &CDovrinConfigDlg::OnMultiSample, this, kIdMultiSample);
    Bind(wxEVT_CHECKBOX, &CDovrinConfigDlg::OnFullScreen, this, kIdFullScreen);
    Bind(wxEVT_CHECKBOX, &CDovrinConfigDlg::OnSoftwareMixing, this, kIdSoftwareMixing);
    for (int id : {kIdTextureLow, kIdTextureStandard, kIdMipmapOff, kIdMipmapOn, kIdQualityStandard, kIdQualityHigh})
        Bind(wxEVT_RADIOBUTTON, &CDovrinConfigDlg::OnRadio, this, id);
    // A slider reports twice: continuously while it moves and once when the change is complete.
    for (int id : {kIdMusic, kIdEffect}) {
        Bind(wxEVT_SLIDER, &CDovrinConfigDlg::OnSliderMoved, this, id);
        Bind(wxEVT_SCROLL_CHANGED, &CDovrinConfigDlg::OnSliderReleased, this, id);
    }
    Bind(wxEVT_BUTTON, &CDovrinConfigDlg::OnApply, this, kIdApply);
    // Bound by the toolkit's id because WindowId replaced the table's. Cancel has no binding, so
    // wxDialog's own handling closes the dialog without a call to m_Logic.
    Bind(wxEVT_BUTTON, &CDovrinConfigDlg::OnOk, this, wxID_OK);
    Bind(wxEVT_BUTTON, &CDovrinConfigDlg::OnReset, this, kIdReset);
}

void CDovrinConfigDlg::PlaceControls()
{
    // One scale for the whole layout: at least the screen's own, and enough
    // for this toolkit's drop-down lists to fit the rows they were given.
    const int dropHeight = m_AdapterList->GetBestSize().y;
    // Converting 1000 units instead of one keeps the fraction of the screen's scale, such as 1.25.
    // The second term makes a table row at least one pixel higher than a drop-down list.
    double scale = std::max(FromDIP(1000) / 1000.0, (dropHeight + 1.0) / kDovrinConfigDropDownPitch);
    // Rounds up to the next twentieth, so 1.27 becomes 1.3. The tiny subtraction keeps an exact
    // 1.25 from being lifted to 1.3 by a floating-point remainder.
    scale = std::ceil(scale * 20.0 - 1e-9) / 20.0;
    m_Scale = scale;
    auto px = [scale](double design) { return static_cast<int>(std::lround(design * scale)); };

    // Controls that a group box holds as its title are placed by the box.
    std::vector<int> titles;
    for (const DovrinConfigControl& c : DovrinConfigControls())
        if (c.Kind == Kind::GroupBox)
            titles.push_back(c.LabelControl);

    // Buttons wait until the tab control has its final size, because they are placed below it.
    std::vector<std::pair<const DovrinConfigControl*, wxWindow*>> buttons;
    for (const auto& [c, window] : m_Made) {
        if (c->Kind == Kind::Button) {
            buttons.emplace_back(c, window);
            continue;
        }
        if (std::find(titles.begin(), titles.end(), c->Id) != titles.end())
            continue;
        // Page controls are placed relative to the page area.
        const int ox = c->Page == Page::Dialog ? 0 : kDovrinConfigPageX;
        const int oy = c->Page == Page::Dialog ? 0 : kDovrinConfigPageY;
        const wxSize best = window->GetBestSize();
        // Controls are centred on their table row, as the toolkit's heights differ from the
        // table's. At scale 1.5 a page row at 20 with height 12 has its centre at pixel 39, and a
        // control 21 pixels high starts at 29.
        const int rowCentre = px(c->Y - oy + c->Height / 2.0);
        switch (c->Kind) {
        case Kind::Label:
        case Kind::Radio:
        case Kind::CheckBox:
            // Texts take the width they need rather than the table's, so a wider font does not cut
            // them off.
            window->SetSize(px(c->X - ox), rowCentre - best.y / 2, best.x, best.y);
            break;
        case Kind::DropDown:
        case Kind::Slider:
            window->SetSize(px(c->X - ox), rowCentre - best.y / 2, px(c->Width), best.y);
            break;
        case Kind::GroupBox: {
            const DovrinConfigControl* title = FindDovrinConfigControl(c->LabelControl);
            const int titleHeight = m_ById.at(c->LabelControl)->GetBestSize().y;
            // The box starts where its title does, with the title centred on its own row, while
            // its bottom stays where the table puts it. A top of 20 and a bottom of 120 give a
            // height of 100.
            const int top = px(title->Y - oy + title->Height / 2.0) - titleHeight / 2;
            window->SetSize(px(c->X - ox), top, px(c->Width), px(c->Y - oy + c->Height) - top);
            break;
        }
        case Kind::Picture: {
            const int w = px(c->Width);
            const int h = px(c->Height);
            static_cast<wxStaticBitmap*>(window)->SetBitmap(wxBitmap(ImageOf(DrawConfigBanner(w, h))));
            window->SetSize(px(c->X - ox), px(c->Y - oy), w, h);
            break;
        }
        case Kind::Tab:
        case Kind::Button:
            break;
        }
    }

    const DovrinConfigControl* tab = FindDovrinConfigControl(kIdTab);
    // With the pages' minimum set, the notebook's best size covers them plus its own tabs and
    // borders; it may come out larger than the table's size, and then the larger one is used.
    for (wxWindow* page : m_Pages)
        page->SetMinSize(wxSize(px(kDovrinConfigPageWidth), px(kDovrinConfigPageHeight)));
    const wxSize tabBest = m_Tab->GetBestSize();
    m_Tab->SetSize(px(tab->X), px(tab->Y), std::max(tabBest.x, px(tab->Width)), std::max(tabBest.y, px(tab->Height)));
    const wxRect tabRect = m_Tab->GetRect();

    // The buttons keep their distance below the tab control.
    int right = tabRect.GetRight() + 1;
    // wxRect counts its last pixel as inside: a rectangle at 10 with height 100 has its bottom at
    // 109, and the 1 gives the first free row, 110.
    int bottom = tabRect.GetBottom() + 1;
    for (const auto& [c, window] : buttons) {
        const wxSize best = window->GetBestSize();
        const int w = std::max(best.x, px(c->Width));
        const int h = std::max(best.y, px(c->Height));
        // Only the distance to the tab control comes from the table, so a notebook that grew
        // pushes the buttons down instead of being covered by them.
        const int y = tabRect.GetBottom() + 1 + px(c->Y - (tab->Y + tab->Height));
        window->SetSize(px(c->X), y, w, h);
        right = std::max(right, px(c->X) + w);
        bottom = std::max(bottom, y + h);
    }
    // The margins right of and below this button in the table are added to the furthest edges
    // actually reached.
    const DovrinConfigControl* lastButton = FindDovrinConfigControl(kIdReset);
    SetClientSize(right + px(kDovrinConfigClientWidth - (lastButton->X + lastButton->Width)),
                  bottom + px(kDovrinConfigClientHeight - (lastButton->Y + lastButton->Height)));
}

// Safe to call from the event handlers: setting a selection or value from code sends no event in
// these wxWidgets controls, so it does not call them again.
void CDovrinConfigDlg::ShowState()
{
    m_AdapterList->SetSelection(m_Logic.SelectedAdapter >= 0 ? m_Logic.SelectedAdapter : wxNOT_FOUND);

    std::vector<std::u16string> resolutions = m_Logic.ResolutionTexts();
    // The list is refilled only when its texts changed. Clearing also drops the selection, which
    // is why that is set afterwards in either case.
    if (resolutions != m_ShownResolutions) {
        m_ResolutionList->Clear();
        for (const std::u16string& text : resolutions)
            m_ResolutionList->Append(WxText(text));
        m_ShownResolutions = std::move(resolutions);
    }
    m_ResolutionList->SetSelection(m_Logic.SelectedResolution >= 0 ? m_Logic.SelectedResolution : wxNOT_FOUND);

    std::vector<std::u16string> samples = m_Logic.MultiSampleLabels();
    if (samples != m_ShownMultiSamples) {
        m_MultiSampleList->Clear();
        for (const std::u16string& label : samples)
            m_MultiSampleList->Append(WxText(label));
        m_ShownMultiSamples = std::move(samples);
    }
    m_MultiSampleList->SetSelection(m_Logic.MultiSampleSelection >= 0 ? m_Logic.MultiSampleSelection : wxNOT_FOUND);

    // The resolution only matters in full screen.
    m_FullScreen->SetValue(m_Logic.FullScreen);
    m_ById.at(kIdResolutionLabel)->Enable(m_Logic.FullScreen);
    m_ResolutionList->Enable(m_Logic.FullScreen);

    // Checking one button clears the other of its group, so only the chosen one is set.
    auto check = [this](int id) { static_cast<wxRadioButton*>(m_ById.at(id))->SetValue(true); };
    check(m_Logic.TextureStandard ? kIdTextureStandard : kIdTextureLow);
    check(m_Logic.MipmapOn ? kIdMipmapOn : kIdMipmapOff);
    check(m_Logic.QualityStandard ? kIdQualityStandard : kIdQualityHigh);

    static_cast<wxSlider*>(m_ById.at(kIdMusic))->SetValue(m_Logic.MusicPosition);
    static_cast<wxSlider*>(m_ById.at(kIdEffect))->SetValue(m_Logic.EffectPosition);
    static_cast<wxCheckBox*>(m_ById.at(kIdSoftwareMixing))->SetValue(m_Logic.SoftwareMixing);

    m_Apply->Enable(m_Logic.ApplyEnabled);
}

void CDovrinConfigDlg::BringToFront()
{
    // A minimized window has to be restored first; raising it alone would leave it minimized.
    if (IsIconized())
        Iconize(false);
    Show();
    Raise();
}

void CDovrinConfigDlg::OnAdapter(wxCommandEvent& event)
{
    // The whole state is shown again after the call, since a new adapter can change the
    // resolutions and sample choices on offer.
    m_Logic.OnAdapterSelected(event.GetSelection());
    ShowState();
}

void CDovrinConfigDlg::OnResolution(wxCommandEvent& event)
{
    m_Logic.OnResolutionSelected(event.GetSelection());
    ShowState();
}

void CDovrinConfigDlg::OnMultiSample(wxCommandEvent& event)
{
    m_Logic.OnMultiSampleSelected(event.GetSelection());
    ShowState();
}

void CDovrinConfigDlg::OnFullScreen(wxCommandEvent& event)
{
    m_Logic.OnFullScreenClicked(event.IsChecked());
    ShowState();
}

void CDovrinConfigDlg::OnRadio(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case kIdTextureLow:
        m_Logic.OnTextureLow();
        break;
    case kIdTextureStandard:
        m_Logic.OnTextureStandard();
        break;
    case kIdMipmapOff:
        m_Logic.OnMipmapOff();
        break;
    case kIdMipmapOn:
        m_Logic.OnMipmapOn();
        break;
    case kIdQualityStandard:
        m_Logic.OnQualityStandard();
        break;
    case kIdQualityHigh:
        m_Logic.OnQualityHigh();
        break;
    default:
        // An unknown id changes nothing, so there is nothing to show.
        return;
    }
    ShowState();
}

void CDovrinConfigDlg::OnSoftwareMixing(wxCommandEvent& event)
{
    m_Logic.OnSoftwareMixingClicked(event.IsChecked());
    ShowState();
}

void CDovrinConfigDlg::OnSliderMoved(wxCommandEvent& event)
{
    // While the slider moves only the logic is told; the Apply button follows on release.
    if (event.GetId() == kIdMusic)
        m_Logic.OnMusicMoved(event.GetInt());
    else
        m_Logic.OnEffectMoved(event.GetInt());
}

void CDovrinConfigDlg::OnSliderReleased(wxScrollEvent& event)
{
    if (event.GetId() == kIdMusic)
        m_Logic.OnMusicReleased(event.GetPosition());
    else
        m_Logic.OnEffectReleased(event.GetPosition());
    // Only the button is refreshed here, as the slider already stands where the user left it.
    m_Apply->Enable(m_Logic.ApplyEnabled);
}

void CDovrinConfigDlg::OnApply(wxCommandEvent&)
{
    m_Logic.OnApply();
    ShowState();
}

void CDovrinConfigDlg::OnOk(wxCommandEvent&)
{
    m_Logic.OnOk();
    // Ends the ShowModal call that runs the dialog, so it is valid only while the dialog is shown
    // modally. Apply, in contrast, leaves it open.
    EndModal(wxID_OK);
}

void CDovrinConfigDlg::OnReset(wxCommandEvent&)
{
    // The dialog stays open and shows the values the logic holds after the reset.
    m_Logic.OnReset();
    ShowState();
}
