// The listed companies of the sample language table.
#include "GenCompanyProfiles.h"

#include "ui/LanguageTexts.h"

#include <iterator>

namespace {

constexpr size_t kCompanyFirstRow = 620;
constexpr size_t kCompanyRowsEach = 8;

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
            if (TextUnits(text) == 0 || TextUnits(text) >= kLanguageCellUnits)
                return false;
    }
    return true;
}
static_assert(ProfilesFit(), "a company text is empty or longer than its cell");

} // namespace

void PutCompanyProfileRows(std::vector<std::vector<std::u16string>>& rows)
{
    for (size_t c = 0; c < std::size(kGenCompanyProfiles); ++c) {
        const GenCompanyProfile& p = kGenCompanyProfiles[c];
        const size_t first = kCompanyFirstRow + kCompanyRowsEach * c;
        if (rows.size() < first + kCompanyRowsEach)
            rows.resize(first + kCompanyRowsEach);
        rows[first] = {g_CompanyProfiles[c].Name, p.EnglishName};
        rows[first + 1] = {p.JapaneseDescription, p.EnglishDescription};
    }
}
