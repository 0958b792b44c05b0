/*
 * Keeps the dialog's choices between the display hardware and the settings record. Open lists the
 * adapters and modes, loads the record and derives the selections from it, so it has to run before
 * the handlers. The handlers change the selections and may raise ApplyEnabled, which stays raised,
 * even if the user undoes the change, until OnApply or another Open lowers it. ApplySettings then
 * copies the selections into the record and writes it key by key. Selections are indexes into the
 * sorted mode lists and the available multisample rows, with -1 for none.
 */
#include "configtool/DovrinConfigLogic.h"

#include "platform/PlatCodePage.h"
#include "platform/PlatPath.h"
#include "settings/AppProfile.h"
#include "settings/AppProfileEditor.h"

#include <algorithm>
#include <cstdio>

namespace {

// The refresh rate has to match exactly: on a 60 Hz desktop a 59 Hz mode is left out.
bool IsListedMode(const DisplayMode& mode, uint32_t desktopRefresh)
{
    return mode.RefreshRate == desktopRefresh && IsSupportedResolution(mode.Width, mode.Height);
}

} // namespace

// Builds a text key whose string order is the numeric order: depth first, then width, then height.
// The padding makes this work, as a space sorts before a digit: "16 640 480" comes before "161024
// 768". The fields hold four digits, so the order relies on sizes up to 9999. A format other than
// the two known ones gives an empty key, which sorts first.
std::string FormatModeSortKey(const DisplayMode& mode)
{
    int depth = 0;
    if (mode.Format == kDisplayFormatR5G6B5)
        depth = 16;
    else if (mode.Format == kDisplayFormatX8R8G8B8)
        depth = 32;
    else
        return std::string();
    char key[32];
    std::snprintf(key, sizeof key, "%2d%4d%4d", depth, static_cast<int>(mode.Width), static_cast<int>(mode.Height));
    return key;
}

// Gives text such as "1024 x 768 x 32". Anything but R5G6B5 is shown as 32 bits, which fits the
// mode lists because they are filled from just two formats.
std::u16string FormatModeText(const DisplayMode& mode)
{
    char text[48];
    std::snprintf(text, sizeof text, "%d x %d x %d", static_cast<int>(mode.Width), static_cast<int>(mode.Height),
                  mode.Format == kDisplayFormatR5G6B5 ? 16 : 32);
    return PlatUtf8ToUtf16(text);
}

CDovrinConfigLogic::CDovrinConfigLogic(CDVNAppProfileEditor& profile)
    : m_Profile(profile)
{
    m_MultiSample[0].Type = 0;
    m_MultiSample[0].Label = u"なし";
    // Types run 0, 2, 3 and so on: row 1 gets type 2 and a label starting with "2". No row has
    // type 1, so a row's index is not its type.
    for (int i = 1; i < kMultiSampleRowCount; ++i) {
        m_MultiSample[i].Type = i + 1;
        m_MultiSample[i].Label = PlatUtf8ToUtf16(std::to_string(i + 1)) + u"サンプル";
    }
}

CDovrinConfigLogic::~CDovrinConfigLogic() = default;

// Returns false only when no display object could be created; the adapter list is then empty. True
// does not promise an adapter or a mode, so callers still have to check the lists.
bool CDovrinConfigLogic::EnumerateAdapters()
{
    m_Adapters.clear();
    m_HaveDesktop = false;
    m_Display = CreateDisplayAdapters();
    if (!m_Display)
        return false;
    const uint32_t count = m_Display->GetAdapterCount();
    m_Adapters.resize(count);
    for (uint32_t a = 0; a < count; ++a)
        m_Adapters[a].Description = m_Display->GetAdapterDescription(a);
    EnumerateDisplayModes();
    for (AdapterInfo& adapter : m_Adapters) {
        // Sorting has to be finished before any selection is made, since selections are indexes
        // into these lists. Modes with equal keys keep the order they were enumerated in.
        std::stable_sort(adapter.Modes.begin(), adapter.Modes.end(), [](const DisplayMode& a, const DisplayMode& b) {
            return FormatModeSortKey(a) < FormatModeSortKey(b);
        });
    }
    return true;
}

void CDovrinConfigLogic::EnumerateDisplayModes()
{
    // Only modes at the desktop's refresh rate are offered: the benchmark
    // accepts no other. Without a readable desktop nothing can be offered.
    m_HaveDesktop = m_Display->GetAdapterDisplayMode(0, &m_Desktop);
    // The adapters stay listed with empty mode lists, so an adapter can still be chosen while its
    // resolution is -1.
    if (!m_HaveDesktop)
        return;
    for (uint32_t a = 0; a < m_Adapters.size(); ++a) {
        std::vector<DisplayMode>& modes = m_Adapters[a].Modes;
        for (int32_t format : {kDisplayFormatR5G6B5, kDisplayFormatX8R8G8B8}) {
            const uint32_t count = m_Display->GetAdapterModeCount(a, format);
            for (uint32_t i = 0; i < count; ++i) {
                DisplayMode mode;
                if (!m_Display->EnumAdapterModes(a, format, i, &mode))
                    continue;
                // Stores the format that was asked for, so the sort key and the later comparisons
                // with the record see one of the two known values.
                mode.Format = format;
                if (IsListedMode(mode, m_Desktop.RefreshRate))
                    modes.push_back(mode);
            }
        }
    }
}

// Returns null for an index outside either list, so callers can pass -1 for "nothing selected".
// The pointer refers into the mode list and is valid until the adapters are enumerated again.
const DisplayMode* CDovrinConfigLogic::ModeAt(int adapter, int resolution) const
{
    if (adapter < 0 || adapter >= static_cast<int>(m_Adapters.size()))
        return nullptr;
    const std::vector<DisplayMode>& modes = m_Adapters[adapter].Modes;
    if (resolution < 0 || resolution >= static_cast<int>(modes.size()))
        return nullptr;
    return &modes[resolution];
}

const std::vector<DisplayMode>& CDovrinConfigLogic::ResolutionModes() const
{
    // Static because the function returns a reference, which must outlive the call.
    static const std::vector<DisplayMode> none;
    if (SelectedAdapter < 0 || SelectedAdapter >= static_cast<int>(m_Adapters.size()))
        return none;
    return m_Adapters[SelectedAdapter].Modes;
}

// Texts are in the order of the mode list, so a row number in the drop-down is the index
// OnResolutionSelected expects.
std::vector<std::u16string> CDovrinConfigLogic::ResolutionTexts() const
{
    std::vector<std::u16string> texts;
    for (const DisplayMode& mode : ResolutionModes())
        texts.push_back(FormatModeText(mode));
    return texts;
}

// Rows that are not available are skipped, so a position in this list is not a row index;
// GetSelectedMultiSampleType converts it back.
std::vector<std::u16string> CDovrinConfigLogic::MultiSampleLabels() const
{
    std::vector<std::u16string> labels;
    for (const MultiSampleEntry& row : m_MultiSample)
        if (row.Available)
            labels.push_back(row.Label);
    return labels;
}

// Returns -1 when the adapter has no modes, and 0, the first mode, when none matches the record.
// The refresh rate is not compared, as the listed modes share the desktop's.
int CDovrinConfigLogic::FindRecordMode(int adapter) const
{
    if (adapter < 0 || adapter >= static_cast<int>(m_Adapters.size()) || m_Adapters[adapter].Modes.empty())
        return -1;
    const std::vector<DisplayMode>& modes = m_Adapters[adapter].Modes;
    for (size_t i = 0; i < modes.size(); ++i) {
        if (modes[i].Format == m_Profile.Format && static_cast<int32_t>(modes[i].Width) == m_Profile.DeviceWidth &&
            static_cast<int32_t>(modes[i].Height) == m_Profile.DeviceHeight)
            return static_cast<int>(i);
    }
    return 0;
}

// Any non-zero flag counts as set, and Window is inverted into FullScreen. The record itself is
// not changed here, so an out-of-range volume stays in it until the settings are applied.
void CDovrinConfigLogic::ShowRecordOptions()
{
    TextureStandard = m_Profile.TextureLevel != 0;
    MipmapOn = m_Profile.Mipmap != 0;
    QualityStandard = m_Profile.Simple != 0;
    FullScreen = m_Profile.Window == 0;
    // The sliders hold their own ranges; a stored value outside is shown at
    // the nearer end.
    MusicPosition = std::clamp<int>(m_Profile.Bgm, kMusicSliderMin, kMusicSliderMax);
    EffectPosition = std::clamp<int>(m_Profile.Effect, kEffectSliderMin, kEffectSliderMax);
    SoftwareMixing = m_Profile.LocSoftware != 0;
}

// The record is loaded and shown even when no display object exists; the return value only reports
// that case.
bool CDovrinConfigLogic::Open()
{
    const bool haveDisplay = EnumerateAdapters();
    m_Profile.Load();

    // A stored adapter that is not there any more becomes the first one. With
    // no adapter listed at all nothing can be judged and the record stays.
    if (!m_Adapters.empty()) {
        // With two adapters a stored 2 is out of range and becomes 0. This repair is written at
        // once, without waiting for Apply.
        if (m_Profile.Adapter < 0 || m_Profile.Adapter >= static_cast<int32_t>(m_Adapters.size())) {
            m_Profile.Adapter = 0;
            m_Profile.WriteAdapter();
        }
        SelectedAdapter = m_Profile.Adapter;
    } else {
        SelectedAdapter = -1;
    }
    SelectedResolution = FindRecordMode(SelectedAdapter);

    // Must be set before FillMultiSampleList, which looks for this type among the available rows.
    SelectedMultiSampleType = m_Profile.MultiSampleType;
    ShowRecordOptions();
    FillMultiSampleList(SelectedResolution, SelectedAdapter, m_Profile.Window != 0);
    ApplyEnabled = false;
    return haveDisplay;
}

// Keeps the current resolution across a change of adapter where the new one lists the same format
// and size; otherwise the first mode is selected, or -1 if there is none. SelectedAdapter must
// still name the old adapter here, because the previous mode is looked up through it.
void CDovrinConfigLogic::FillResolutionList(int adapter)
{
    const DisplayMode* previous = ModeAt(SelectedAdapter, SelectedResolution);
    const DisplayMode remembered = previous ? *previous : DisplayMode{};
    SelectedResolution = -1;
    if (adapter < 0 || adapter >= static_cast<int>(m_Adapters.size()) || m_Adapters[adapter].Modes.empty())
        return;
    const std::vector<DisplayMode>& modes = m_Adapters[adapter].Modes;
    SelectedResolution = 0;
    if (!previous)
        return;
    for (size_t i = 0; i < modes.size(); ++i) {
        if (modes[i].Format == remembered.Format && modes[i].Width == remembered.Width &&
            modes[i].Height == remembered.Height) {
            SelectedResolution = static_cast<int>(i);
            return;
        }
    }
}

// Asks the adapter which sample types it supports for this format and window mode, then finds the
// list position of the remembered type. It takes its inputs as arguments because some callers have
// not yet stored the new selection.
void CDovrinConfigLogic::FillMultiSampleList(int resolution, int adapter, bool windowed)
{
    for (MultiSampleEntry& row : m_MultiSample)
        row.Available = false;
    MultiSampleSelection = -1;

    // Without a listed mode the format the record keeps is the one asked for.
    const DisplayMode* mode = ModeAt(adapter, resolution);
    const int32_t format = mode ? mode->Format : m_Profile.Format;
    if (m_Display && adapter >= 0 && adapter < static_cast<int>(m_Adapters.size())) {
        for (MultiSampleEntry& row : m_MultiSample)
            row.Available =
                m_Display->CheckDeviceMultiSampleType(static_cast<uint32_t>(adapter), format, windowed, row.Type);
    }

    // Counts available rows only: with types 0, 2 and 4 available and 4 remembered, the selection
    // becomes 2.
    int listed = 0;
    for (const MultiSampleEntry& row : m_MultiSample) {
        if (!row.Available)
            continue;
        if (row.Type == SelectedMultiSampleType) {
            MultiSampleSelection = listed;
            return;
        }
        ++listed;
    }
    // The remembered type is not available. It is dropped to 0, so returning to a mode that
    // supports it does not bring it back.
    MultiSampleSelection = listed > 0 ? 0 : -1;
    SelectedMultiSampleType = 0;
}

// Reverses the count made in FillMultiSampleList: selection 2 with types 0, 2 and 4 available
// gives type 4. No selection gives 0.
int32_t CDovrinConfigLogic::GetSelectedMultiSampleType() const
{
    if (MultiSampleSelection < 0)
        return 0;
    int listed = 0;
    for (const MultiSampleEntry& row : m_MultiSample) {
        if (!row.Available)
            continue;
        if (listed == MultiSampleSelection)
            return row.Type;
        ++listed;
    }
    return 0;
}

void CDovrinConfigLogic::OnAdapterSelected(int index)
{
    if (index == SelectedAdapter || index < 0 || index >= static_cast<int>(m_Adapters.size()))
        return;
    ApplyEnabled = true;
    FillResolutionList(index);
    FillMultiSampleList(SelectedResolution, index, !FullScreen);
    // Set last, since FillResolutionList reads the old mode through the previous value.
    SelectedAdapter = index;
}

void CDovrinConfigLogic::OnResolutionSelected(int index)
{
    if (index == SelectedResolution)
        return;
    const DisplayMode* mode = ModeAt(SelectedAdapter, index);
    if (!mode)
        return;
    ApplyEnabled = true;
    const DisplayMode* old = ModeAt(SelectedAdapter, SelectedResolution);
    // The support query depends on the format, not on the size, so going from 640 x 480 to 1024 x
    // 768 at the same depth keeps the multisample list.
    if (!old || old->Format != mode->Format)
        FillMultiSampleList(index, SelectedAdapter, !FullScreen);
    SelectedResolution = index;
}

// Support is queried separately for windowed and full-screen use, so the multisample list is
// rebuilt on each click and its selection may fall back.
void CDovrinConfigLogic::OnFullScreenClicked(bool checked)
{
    FullScreen = checked;
    if (!checked != (m_Profile.Window != 0))
        ApplyEnabled = true;
    FillMultiSampleList(SelectedResolution, SelectedAdapter, !checked);
}

void CDovrinConfigLogic::OnMultiSampleSelected(int listIndex)
{
    // The index comes from the visible list, so it is checked against the number of available
    // rows, not the size of the table.
    const int listed = static_cast<int>(std::count_if(m_MultiSample.begin(), m_MultiSample.end(),
                                                      [](const MultiSampleEntry& row) { return row.Available; }));
    if (listIndex < 0 || listIndex >= listed)
        return;
    MultiSampleSelection = listIndex;
    const int32_t type = GetSelectedMultiSampleType();
    if (type != SelectedMultiSampleType) {
        ApplyEnabled = true;
        SelectedMultiSampleType = type;
    }
}

void CDovrinConfigLogic::OnTextureLow()
{
    TextureStandard = false;
    if (m_Profile.TextureLevel == 1)
        ApplyEnabled = true;
}

void CDovrinConfigLogic::OnTextureStandard()
{
    TextureStandard = true;
    if (m_Profile.TextureLevel == 0)
        ApplyEnabled = true;
}

void CDovrinConfigLogic::OnMipmapOff()
{
    MipmapOn = false;
    if (m_Profile.Mipmap != 0)
        ApplyEnabled = true;
}

void CDovrinConfigLogic::OnMipmapOn()
{
    MipmapOn = true;
    if (m_Profile.Mipmap == 0)
        ApplyEnabled = true;
}

// Simple runs opposite to quality: standard is stored as 1 and high as 0.
void CDovrinConfigLogic::OnQualityStandard()
{
    QualityStandard = true;
    if (m_Profile.Simple == 0)
        ApplyEnabled = true;
}

void CDovrinConfigLogic::OnQualityHigh()
{
    QualityStandard = false;
    if (m_Profile.Simple != 0)
        ApplyEnabled = true;
}

// Follows the slider without touching ApplyEnabled; that is decided on release.
void CDovrinConfigLogic::OnMusicMoved(int position)
{
    MusicPosition = std::clamp(position, kMusicSliderMin, kMusicSliderMax);
}

void CDovrinConfigLogic::OnEffectMoved(int position)
{
    EffectPosition = std::clamp(position, kEffectSliderMin, kEffectSliderMax);
}

void CDovrinConfigLogic::OnMusicReleased(int position)
{
    // Clamps first, so the comparison uses the value that would be stored. If the record holds a
    // value outside the slider's range, any release raises ApplyEnabled.
    OnMusicMoved(position);
    if (MusicPosition != m_Profile.Bgm)
        ApplyEnabled = true;
}

void CDovrinConfigLogic::OnEffectReleased(int position)
{
    OnEffectMoved(position);
    if (EffectPosition != m_Profile.Effect)
        ApplyEnabled = true;
}

void CDovrinConfigLogic::OnSoftwareMixingClicked(bool checked)
{
    SoftwareMixing = checked;
    if (checked != (m_Profile.LocSoftware != 0))
        ApplyEnabled = true;
}

// Puts the defaults into the record and derives the selections again, as Open does. The handlers
// compare with these defaults from then on, so ApplyEnabled is raised outright.
void CDovrinConfigLogic::OnReset()
{
    m_Profile.SetDefaults();
    // std::clamp needs its upper bound not below the lower one; with no adapters the bounds would
    // be 0 and -1, hence the separate test.
    SelectedAdapter = m_Adapters.empty() ? -1 : std::clamp<int>(m_Profile.Adapter, 0, int(m_Adapters.size()) - 1);
    SelectedResolution = FindRecordMode(SelectedAdapter);
    SelectedMultiSampleType = m_Profile.MultiSampleType;
    ShowRecordOptions();
    // Has to follow ShowRecordOptions, which sets FullScreen from the defaults.
    FillMultiSampleList(SelectedResolution, SelectedAdapter, !FullScreen);
    ApplyEnabled = true;
}

// Reloads the record after writing, so later handlers compare with what the file holds.
void CDovrinConfigLogic::OnApply()
{
    ApplySettings(true);
    ApplyEnabled = false;
}

void CDovrinConfigLogic::OnOk()
{
    ApplySettings(false);
}

// Supplies the size used for centring when the desktop mode could not be read, so it has to be set
// before settings are applied.
void CDovrinConfigLogic::SetFallbackScreenSize(int width, int height)
{
    m_FallbackScreenWidth = width;
    m_FallbackScreenHeight = height;
}

void CDovrinConfigLogic::CentreScreenSize(int* width, int* height) const
{
    // The benchmark places its window on adapter 0's desktop, in the same
    // pixels as the desktop mode reports.
    if (m_HaveDesktop) {
        *width = static_cast<int>(m_Desktop.Width);
        *height = static_cast<int>(m_Desktop.Height);
    } else {
        *width = m_FallbackScreenWidth;
        *height = m_FallbackScreenHeight;
    }
}

// Copies each selection into the record and writes its key, whether or not it changed. A missing
// file is created with defaults first, before any single key is written.
void CDovrinConfigLogic::ApplySettings(bool reload)
{
    if (!PlatFileExists(m_Profile.GetPath()))
        m_Profile.CreateDefaultFile();

    // Without an adapter the selection is -1, which must not reach the record; the stored number
    // is written back instead.
    if (SelectedAdapter >= 0)
        m_Profile.Adapter = SelectedAdapter;
    m_Profile.WriteAdapter();

    // With no mode listed (no adapter, or none of its modes usable) the
    // record's format and size stay as they are.
    if (const DisplayMode* mode = ModeAt(SelectedAdapter, SelectedResolution)) {
        m_Profile.Format = mode->Format;
        m_Profile.DeviceWidth = static_cast<int32_t>(mode->Width);
        m_Profile.DeviceHeight = static_cast<int32_t>(mode->Height);
    }
    m_Profile.WriteFormat();
    m_Profile.WriteDeviceSize(m_Profile.DeviceWidth, m_Profile.DeviceHeight);

    m_Profile.Window = FullScreen ? 0 : 1;
    m_Profile.WriteWindow();
    m_Profile.WriteWindowSize(m_Profile.Width, m_Profile.Height);

    // Takes the type from the selected list row, so only a type the adapter reported as supported,
    // or 0, is stored.
    m_Profile.MultiSampleType = GetSelectedMultiSampleType();
    m_Profile.WriteMultiSampleType(m_Profile.MultiSampleType);

    int screenWidth = 0, screenHeight = 0;
    CentreScreenSize(&screenWidth, &screenHeight);
    // Centres the window: a 640 wide window on a 1920 wide desktop gets 960 - 320 = 640. A window
    // larger than the desktop would give a negative position, so it is held at 0 and its top-left
    // corner stays on the desktop.
    m_Profile.PosX = std::max(0, screenWidth / 2 - m_Profile.Width / 2);
    m_Profile.PosY = std::max(0, screenHeight / 2 - m_Profile.Height / 2);
    m_Profile.WritePosition(m_Profile.PosX, m_Profile.PosY);

    m_Profile.TextureLevel = TextureStandard ? 1 : 0;
    m_Profile.WriteTextureLevel();
    m_Profile.Mipmap = MipmapOn ? 1 : 0;
    m_Profile.WriteMipmap();
    m_Profile.Simple = QualityStandard ? 1 : 0;
    m_Profile.WriteSimple();
    m_Profile.Bgm = MusicPosition;
    m_Profile.WriteBgm();
    m_Profile.Effect = EffectPosition;
    m_Profile.WriteEffect();
    m_Profile.LocSoftware = SoftwareMixing ? 1 : 0;
    m_Profile.WriteLocSoftware();

    if (reload)
        m_Profile.Load();
}
