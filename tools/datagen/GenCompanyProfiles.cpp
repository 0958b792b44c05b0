// The listed companies of the sample language table.
#include "GenCompanyProfiles.h"

#include "ui/LanguageTexts.h"

#include <iterator>
#include <string>
#include <vector>

namespace {

static_assert(std::size(kGenCompanyProfiles) == kCompanyProfileCount, "one profile for every listed company");

constexpr size_t TextUnits(const char16_t* text)
{
    size_t n = 0;
    while (text[n] != 0)
        ++n;
    return n;
}

// Every text fits one cell, and every name the name buffer.
constexpr bool ProfilesFit()
{
    for (const GenCompanyProfile& p : kGenCompanyProfiles) {
        if (TextUnits(p.EnglishName) == 0 || TextUnits(p.EnglishName) >= kCompanyNameUnits)
            return false;
        for (const char16_t* text : {p.JapaneseDescription, p.EnglishDescription})
            if (TextUnits(text) == 0 || TextUnits(text) >= kLanguageTextUnits)
                return false;
    }
    return true;
}
static_assert(ProfilesFit(), "a company text is empty or longer than its cell");

// The widest line the comment window's box holds, in characters.
constexpr size_t kJapaneseLineUnits = 22;
constexpr size_t kEnglishLineUnits = 42;

// Japanese lines end after a full stop or comma once they are long enough,
// and never run past the width.
std::vector<std::u16string> BreakJapaneseLines(const char16_t* text)
{
    std::vector<std::u16string> lines(1);
    for (const char16_t* c = text; *c != 0; ++c) {
        if (lines.back().size() >= kJapaneseLineUnits)
            lines.emplace_back();
        lines.back() += *c;
        const bool stop = *c == u'。' || *c == u'、';
        if (stop && c[1] != 0 && lines.back().size() >= kJapaneseLineUnits / 2)
            lines.emplace_back();
    }
    return lines;
}

// English lines break between words.
std::vector<std::u16string> BreakEnglishLines(const char16_t* text)
{
    std::vector<std::u16string> lines(1);
    std::u16string word;
    auto place = [&lines](const std::u16string& w) {
        if (w.empty())
            return;
        if (!lines.back().empty() && lines.back().size() + 1 + w.size() > kEnglishLineUnits)
            lines.emplace_back();
        if (!lines.back().empty())
            lines.back() += u' ';
        lines.back() += w;
    };
    for (const char16_t* c = text; *c != 0; ++c) {
        if (*c == u' ') {
            place(word);
            word.clear();
        } else {
            word += *c;
        }
    }
    place(word);
    return lines;
}

} // namespace

void PutCompanyProfileRows(std::vector<std::vector<std::u16string>>& rows)
{
    for (size_t c = 0; c < std::size(kGenCompanyProfiles); ++c) {
        const GenCompanyProfile& p = kGenCompanyProfiles[c];
        const size_t rowsEach = static_cast<size_t>(kCompanyRowsEach);
        const size_t first = static_cast<size_t>(kCompanyFirstRow) + rowsEach * c;
        if (rows.size() < first + rowsEach)
            rows.resize(first + rowsEach);
        rows[first] = {g_CompanyProfiles[c].Name, p.EnglishName};
        // The comment window shows each row of a description as a line of
        // its own: the texts are broken into lines that fit its box.
        const std::vector<std::u16string> japanese = BreakJapaneseLines(p.JapaneseDescription);
        const std::vector<std::u16string> english = BreakEnglishLines(p.EnglishDescription);
        for (size_t line = 0; line + 1 < rowsEach; ++line) {
            rows[first + 1 + line] = {line < japanese.size() ? japanese[line] : std::u16string(),
                                      line < english.size() ? english[line] : std::u16string()};
        }
    }
}
