#pragma once
#include "platform/DisplayAdapters.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CDVNAppProfileEditor;

// One display adapter as the settings dialog lists it: its description and
// the display modes the benchmark can use on it, in list order.
struct AdapterInfo {
    std::string Description;
    std::vector<DisplayMode> Modes;
};

// A row of the multisample list: the raw type, whether the adapter offers it
// for the chosen mode, and the text shown.
struct MultiSampleEntry {
    int32_t Type = 0;
    bool Available = false;
    std::u16string Label;
};

constexpr int kMultiSampleRowCount = 16;

// Slider ranges and tick spacing of the two volume controls.
constexpr int kMusicSliderMin = 55;
constexpr int kMusicSliderMax = 85;
constexpr int kMusicSliderTick = 6;
constexpr int kEffectSliderMin = 85;
constexpr int kEffectSliderMax = 100;
constexpr int kEffectSliderTick = 3;

// "%2d%4d%4d" of the colour depth (16 for format 23, 32 for format 22), the
// width and the height; empty for any other format. Sorted as text it puts
// every 16-bit mode before every 32-bit mode, each by width then height.
std::string FormatModeSortKey(const DisplayMode& mode);

// The resolution list's text of a mode: "1280 x 720 x 32".
std::u16string FormatModeText(const DisplayMode& mode);

// Everything the settings dialog decides, without the window: the adapters
// and modes it offers, what each control holds, when Apply is enabled, and
// what Apply and OK write. The dialog window shows this state and forwards
// each user action to the matching handler; tests drive it the same way.
//
// Selections follow the lists: SelectedAdapter indexes Adapters() (-1 when
// there is none), SelectedResolution the selected adapter's modes (-1 when
// it has none), MultiSampleSelection the available multisample rows.
class CDovrinConfigLogic {
public:
    explicit CDovrinConfigLogic(CDVNAppProfileEditor& profile);
    ~CDovrinConfigLogic();
    CDovrinConfigLogic(const CDovrinConfigLogic&) = delete;
    CDovrinConfigLogic& operator=(const CDovrinConfigLogic&) = delete;

    // Opens the dialog's state: enumerates the adapters, loads (creating or
    // repairing) Dovrin.ini and sets every control from the record. Without
    // any display hardware the lists stay empty but the file's settings are
    // still shown. Returns false when the display hardware could not be
    // reached.
    bool Open();

    // Adapters, their descriptions and modes; false without display hardware.
    bool EnumerateAdapters();

    // Handlers of the user's actions. None writes the file; each enables
    // Apply as the stored record and the previous state require.
    void OnAdapterSelected(int index);
    void OnResolutionSelected(int index);
    void OnFullScreenClicked(bool checked);
    void OnMultiSampleSelected(int listIndex);
    void OnTextureLow();
    void OnTextureStandard();
    void OnMipmapOff();
    void OnMipmapOn();
    void OnQualityStandard();
    void OnQualityHigh();
    // The slider moved (any position while it is dragged, no Apply test).
    void OnMusicMoved(int position);
    void OnEffectMoved(int position);
    // The slider was let go at `position`.
    void OnMusicReleased(int position);
    void OnEffectReleased(int position);
    void OnSoftwareMixingClicked(bool checked);
    // Every setting back to its default, in the dialog only.
    void OnReset();
    // Writes every key, reloads the record and disables Apply.
    void OnApply();
    // Writes every key; the dialog then closes.
    void OnOk();

    // Refills the resolution list with `adapter`'s modes, keeping the mode
    // that was selected when the new adapter lists it.
    void FillResolutionList(int adapter);
    // Refills the multisample list for the mode at `resolution` of `adapter`
    // and selects the selected type, or the first row (type 0) when the mode
    // does not offer it.
    void FillMultiSampleList(int resolution, int adapter, bool windowed);
    int32_t GetSelectedMultiSampleType() const;
    // Writes every key from the dialog's state; with `reload` the record is
    // read back from the file.
    void ApplySettings(bool reload);

    // The primary screen's size, used to centre the benchmark's window when
    // no adapter reports its desktop.
    void SetFallbackScreenSize(int width, int height);

    // What the dialog shows.
    const std::vector<AdapterInfo>& Adapters() const { return m_Adapters; }
    // The modes of the selected adapter (empty when there is none).
    const std::vector<DisplayMode>& ResolutionModes() const;
    std::vector<std::u16string> ResolutionTexts() const;
    std::vector<std::u16string> MultiSampleLabels() const;
    const std::array<MultiSampleEntry, kMultiSampleRowCount>& MultiSampleRows() const { return m_MultiSample; }

    int SelectedAdapter = -1;
    int SelectedResolution = -1;
    int32_t SelectedMultiSampleType = 0;
    int MultiSampleSelection = -1;
    bool FullScreen = false;      // 1008 checked
    bool TextureStandard = true;  // 1015 checked, else 1014
    bool MipmapOn = true;         // 1017 checked, else 1016
    bool QualityStandard = true;  // 1033 checked, else 1034
    int MusicPosition = 73;       // 1020
    int EffectPosition = 100;     // 1024
    bool SoftwareMixing = false;  // 1035 checked
    bool ApplyEnabled = false;    // 1003 enabled

private:
    const DisplayMode* ModeAt(int adapter, int resolution) const;
    void EnumerateDisplayModes();
    // Index of the mode of `adapter` with the record's format and device
    // size; 0 when none matches, -1 when the adapter has no mode.
    int FindRecordMode(int adapter) const;
    // Every control but the lists from the record.
    void ShowRecordOptions();
    void CentreScreenSize(int* width, int* height) const;

    CDVNAppProfileEditor& m_Profile;
    std::unique_ptr<IDisplayAdapters> m_Display;
    std::vector<AdapterInfo> m_Adapters;
    std::array<MultiSampleEntry, kMultiSampleRowCount> m_MultiSample;
    bool m_HaveDesktop = false;
    DisplayMode m_Desktop;
    int m_FallbackScreenWidth = 0;
    int m_FallbackScreenHeight = 0;
};
