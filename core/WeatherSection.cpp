/*
 * Maps the weather and night show globals to fixed byte offsets of one save section. Saving and
 * loading go through the same layout, so the two cannot disagree on where a field lies; loading
 * also checks the kinds and puts the old state back if one is out of range.
 */
#include "core/WeatherSection.h"

#include "core/GameSections.h"
#include "core/Weather.h"

namespace {

// The offsets are the save format: moving one misreads existing saves. Plan fills bytes 100 to 195
// and the night show 204 to 255.
constexpr SectionField kWeatherSectionFields[] = {
    SectionFieldAt(0, g_Weather.NewestPick),
    SectionFieldAt(4, g_Weather.Kind),
    SectionFieldAt(8, g_Weather.SnowCoverMs),
    SectionFieldAt(16, g_Weather.CloudMs),
    SectionFieldAt(24, g_Weather.TimerMs),
    SectionFieldAt(72, g_Weather.WeatherBase),
    SectionFieldAt(76, g_DisplayedTemperature),
    SectionFieldAt(80, g_Weather.PhaseOffset),
    SectionFieldAt(84, g_Weather.PeriodA),
    SectionFieldAt(88, g_Weather.PeriodB),
    SectionFieldAt(92, g_Weather.PeriodC),
    SectionFieldAt(96, g_Weather.Deviation),
    SectionFieldAt(100, g_Weather.Plan),
    SectionFieldAt(204, g_NightShow),
};

constexpr SectionLayout kWeatherSectionLayout = MakeSectionLayout(kWeatherSectionFields, kWeatherSectionSize);

} // namespace

const SectionLayout& WeatherSectionLayout() { return kWeatherSectionLayout; }

bool SaveWeatherSection(uint8_t* dest)
{
    WriteSectionLayout(kWeatherSectionLayout, dest);
    return true;
}

bool LoadWeatherSection(const uint8_t* bytes, uint64_t size)
{
    // The kinds are used as indexes: a section with a kind outside 0..3 is
    // refused and the weather stays as it was.
    const WeatherState weather = g_Weather;
    // The layout reads straight into the globals, so the kinds can be checked only after the old
    // values are overwritten; these copies undo that.
    const int32_t temperature = g_DisplayedTemperature;
    const NightShowState nightShow = g_NightShow;
    if (!ReadSectionLayout(kWeatherSectionLayout, bytes, size))
        return false;
    bool valid = IsWeatherKind(g_Weather.Kind) && IsWeatherKind(g_Weather.NewestPick);
    for (int32_t kind : g_Weather.Plan)
        valid = valid && IsWeatherKind(kind);
    if (valid)
        return true;
    g_Weather = weather;
    g_DisplayedTemperature = temperature;
    g_NightShow = nightShow;
    return false;
}
