#pragma once
// The cells of the language table that a text of several lines fills.
#include "ui/LanguageTexts.h"

#include <algorithm>
#include <string>
#include <vector>

// A text's lines, split at its line feeds, up to the first empty one and at
// most `count`, each cut to a cell.
inline std::vector<std::u16string> LanguageCellLines(const std::u16string& text, size_t count)
{
    std::vector<std::u16string> lines;
    size_t start = 0;
    while (lines.size() < count && start < text.size()) {
        const size_t end = std::min(text.find(u'\n', start), text.size());
        if (end == start)
            break;
        lines.push_back(text.substr(start, std::min<size_t>(end - start, kLanguageTextUnits - 1)));
        start = end + 1;
    }
    return lines;
}
