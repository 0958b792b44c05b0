/*
 * Decides after each frame whether a picture is due, and parses the texts that give the times. Due
 * takes flight times off the front of a sorted list, and holds the title picture back until a
 * flight has been seen. Times a flight did not reach stay in the list, so Done remains false until
 * a later flight takes them.
 */
#include "app/RunScreenshotPlan.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr int32_t kRunShotFlightStep = 8;

std::string RunShotTrim(const std::string& text)
{
    size_t begin = 0, end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return text.substr(begin, end - begin);
}

} // namespace

CRunScreenshotPlan::CRunScreenshotPlan(std::string base, std::vector<int64_t> flightMs, std::optional<int64_t> titleMs)
    : m_Base(std::move(base)), m_FlightMs(std::move(flightMs)), m_TitleMs(titleMs)
{
    // std::unique drops only neighbouring duplicates, so the sort comes first: 20000,5000,5000
    // becomes 5000,20000.
    std::sort(m_FlightMs.begin(), m_FlightMs.end());
    m_FlightMs.erase(std::unique(m_FlightMs.begin(), m_FlightMs.end()), m_FlightMs.end());
}

std::string CRunScreenshotPlan::Due(const RunScreenshotClocks& clocks)
{
    const bool inFlight = clocks.RunOpen && clocks.RunStep == kRunShotFlightStep;
    if (inFlight) {
        m_SawFlight = true;
        // With 5000 and 5010 left and the clock at 5016, this frame yields 5000 and the next
        // flight frame 5010. The name carries the planned time, not the clock's.
        if (!m_FlightMs.empty() && clocks.SequenceClock >= m_FlightMs.front()) {
            const int64_t ms = m_FlightMs.front();
            m_FlightMs.erase(m_FlightMs.begin());
            return m_Base + "-flight-" + std::to_string(ms) + ".png";
        }
        return {};
    }
    if (m_TitleMs && m_SawFlight && clocks.TitleOpen && !clocks.MeasuringOpen && clocks.TitleClock >= *m_TitleMs) {
        m_TitleMs.reset();
        return m_Base + "-title.png";
    }
    return {};
}

bool CRunScreenshotPlan::Done() const
{
    return m_FlightMs.empty() && !m_TitleMs;
}

std::optional<int64_t> ParseMilliseconds(const std::string& text)
{
    const std::string word = RunShotTrim(text);
    // Twelve digits give at most 999999999999, so the sum below cannot overflow.
    if (word.empty() || word.size() > 12)
        return std::nullopt;
    int64_t value = 0;
    for (char c : word) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<std::vector<int64_t>> ParseMillisecondList(const std::string& text)
{
    std::vector<int64_t> values;
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        const std::optional<int64_t> value =
            ParseMilliseconds(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        // One bad item rejects the whole list, and an empty one counts as bad: "5000," fails on
        // the text after its comma.
        if (!value)
            return std::nullopt;
        values.push_back(*value);
        if (comma == std::string::npos)
            return values;
        start = comma + 1;
    }
}

std::string ScreenshotBaseName(const std::string& path)
{
    constexpr const char* kEnding = ".png";
    constexpr size_t kEndingLength = 4;
    // The match is case-sensitive and needs something before the ending: "shot.png" gives "shot",
    // while "shot.PNG" and a bare ".png" stay whole.
    if (path.size() > kEndingLength && path.compare(path.size() - kEndingLength, kEndingLength, kEnding) == 0)
        return path.substr(0, path.size() - kEndingLength);
    return path;
}
