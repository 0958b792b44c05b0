/*
 * Looks up Latin spacing in constant tables: a fixed advance for a character in a table font slot,
 * and two small class numbers for a printable ASCII character as a member of a pair. Advances are
 * indexed by slot, counted from the first table slot, and then by character. The further
 * characters take two steps, a search for their position in a sorted code list and then a lookup
 * with that position. Pair classes are the same for every slot; they are written as strings of
 * characters and spread into flat arrays on first use.
 */
#include "render/BitmapFontAdvances.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kTableSlots = kLastTableFontSlot - kFirstTableFontSlot + 1;

// Slots 3 to 6, codes U+0020 to U+007E.
constexpr uint8_t kAsciiAdvances[kTableSlots][95] = {
    {
        16, 10, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 10, 22, 12, 22,
        24, 24, 26, 26, 26, 26, 24, 24, 26, 22, 22, 22, 22, 22, 22, 22,
        22, 29, 28, 26, 29, 22, 24, 30, 28, 20, 19, 28, 22, 30, 29, 30,
        26, 30, 28, 26, 26, 29, 30, 44, 31, 28, 26, 22, 22, 22, 22, 22,
        22, 22, 24, 22, 24, 23, 14, 24, 25, 10, 12, 24, 11, 36, 25, 23,
        25, 24, 18, 22, 16, 22, 24, 34, 26, 24, 24, 22, 22, 22, 22,
    },
    {
        6, 5, 7, 14, 10, 20, 15, 3, 7, 7, 10, 12, 5, 7, 4, 10,
        12, 9, 11, 10, 12, 11, 12, 11, 12, 12, 4, 5, 13, 13, 13, 9,
        18, 13, 12, 13, 13, 12, 12, 15, 12, 7, 8, 13, 10, 16, 14, 15,
        11, 15, 12, 13, 12, 13, 15, 19, 13, 13, 13, 6, 10, 6, 14, 14,
        5, 10, 10, 9, 10, 11, 8, 10, 10, 4, 7, 11, 4, 17, 11, 11,
        10, 10, 8, 9, 8, 10, 11, 15, 11, 11, 10, 10, 6, 10, 14,
    },
    {
        4, 5, 6, 11, 9, 16, 12, 2, 6, 6, 8, 10, 4, 6, 4, 8,
        9, 7, 9, 9, 10, 9, 9, 9, 9, 9, 6, 7, 11, 11, 11, 8,
        15, 10, 10, 11, 11, 10, 9, 11, 11, 6, 7, 11, 9, 12, 11, 13,
        10, 12, 10, 9, 9, 11, 11, 16, 12, 10, 10, 7, 8, 7, 11, 10,
        6, 9, 9, 8, 9, 9, 7, 9, 9, 4, 5, 9, 3, 14, 9, 9,
        9, 9, 6, 8, 6, 9, 8, 12, 8, 8, 8, 9, 6, 9, 11,
    },
    {
        3, 3, 5, 10, 8, 14, 11, 2, 5, 5, 8, 10, 4, 6, 4, 7,
        8, 7, 8, 8, 9, 8, 8, 8, 8, 8, 5, 6, 10, 10, 10, 7,
        13, 10, 9, 9, 10, 9, 8, 11, 9, 4, 6, 9, 8, 11, 9, 10,
        8, 10, 8, 9, 9, 10, 10, 14, 10, 9, 9, 7, 7, 7, 10, 10,
        4, 8, 8, 7, 8, 7, 6, 8, 8, 2, 5, 8, 2, 12, 8, 8,
        8, 8, 6, 7, 6, 8, 7, 10, 8, 7, 8, 8, 5, 8, 10,
    },
};

// In ascending order.
constexpr char16_t kExtraCodes[64] = {
    0x00A1, 0x00A3, 0x00AB, 0x00B0, 0x00BB, 0x00BF, 0x00C0, 0x00C1,
    0x00C2, 0x00C4, 0x00C6, 0x00C7, 0x00C8, 0x00C9, 0x00CA, 0x00CB,
    0x00CC, 0x00CD, 0x00CE, 0x00CF, 0x00D1, 0x00D2, 0x00D3, 0x00D4,
    0x00D6, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DF, 0x00E0, 0x00E1,
    0x00E2, 0x00E4, 0x00E6, 0x00E7, 0x00E8, 0x00E9, 0x00EA, 0x00EB,
    0x00EC, 0x00ED, 0x00EE, 0x00EF, 0x00F1, 0x00F2, 0x00F3, 0x00F4,
    0x00F6, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x0152, 0x0153, 0x2019,
    0x201C, 0x201D, 0x201E, 0x2026, 0x20A3, 0x20A4, 0x20A7, 0x20AC,
};

// Slots 3 to 6, in the order of kExtraCodes.
constexpr uint8_t kExtraAdvances[kTableSlots][64] = {
    {
        16, 22, 22, 22, 22, 22, 28, 28, 28, 28, 38, 26, 24, 24, 24, 24,
        16, 16, 16, 16, 28, 30, 30, 30, 30, 26, 26, 26, 26, 22, 22, 22,
        22, 22, 38, 20, 22, 22, 22, 22, 12, 12, 12, 12, 22, 24, 24, 24,
        24, 22, 22, 22, 22, 40, 40, 16, 22, 22, 22, 40, 22, 22, 46, 26,
    },
    {
        8, 11, 11, 11, 11, 11, 14, 14, 14, 14, 19, 13, 12, 12, 12, 12,
        8, 8, 8, 8, 14, 15, 15, 15, 15, 13, 13, 13, 13, 11, 11, 11,
        11, 11, 19, 10, 11, 11, 11, 11, 7, 7, 7, 7, 11, 11, 11, 11,
        11, 11, 11, 11, 11, 20, 20, 8, 11, 11, 11, 20, 11, 11, 23, 13,
    },
    {
        7, 10, 10, 10, 10, 10, 12, 12, 12, 12, 16, 11, 10, 10, 10, 10,
        7, 7, 7, 7, 12, 13, 13, 13, 13, 13, 13, 13, 13, 10, 10, 10,
        10, 10, 15, 9, 10, 10, 10, 10, 6, 6, 6, 6, 10, 10, 10, 10,
        10, 10, 10, 10, 10, 17, 17, 7, 10, 10, 10, 17, 10, 10, 20, 11,
    },
    {
        6, 9, 9, 9, 9, 9, 11, 11, 11, 11, 14, 10, 9, 9, 9, 9,
        6, 6, 6, 6, 10, 10, 10, 10, 10, 10, 10, 10, 10, 9, 9, 9,
        9, 9, 14, 8, 9, 9, 9, 9, 5, 5, 5, 5, 9, 9, 9, 9,
        9, 9, 9, 9, 9, 15, 15, 6, 9, 9, 9, 15, 9, 9, 17, 10,
    },
};

struct PairClassRow {
    uint8_t Left;
    uint8_t Right;
    const char* Codes;
};

// Each of the 95 printable ASCII codes stands in exactly one row, so the order of the rows does
// not matter. A code left out would silently keep class 0 on both sides. For example, 'T' has left
// class 3 and right class 2.
constexpr PairClassRow kPairClassRows[] = {
    {0, 0, "!1HIMNUilmnu|"},
    {0, 1, "BDEFKPR[k"},
    {0, 3, "Lbhpr"},
    {1, 0, "J]j"},
    {1, 1, " \"#$%&'()*+,-./023456789:;<=>?@CGOQSXZ\\^_`aft{}~"},
    {2, 0, "dgq"},
    {2, 3, "Acesovwxyz"},
    {3, 2, "TVWY"},
};

struct PairClasses {
    std::array<uint8_t, 95> Left{};
    std::array<uint8_t, 95> Right{};
    PairClasses()
    {
        for (const auto& row : kPairClassRows) {
            for (const char* p = row.Codes; *p; ++p) {
                // The index is the distance from the space: 'A' (0x41) goes to entry 33. The
                // strings may therefore hold only U+0020 to U+007E.
                Left[static_cast<size_t>(*p - 0x20)] = row.Left;
                Right[static_cast<size_t>(*p - 0x20)] = row.Right;
            }
        }
    }
};

const PairClasses& Classes()
{
    // Built by the first call and kept until the program ends. The language makes this first
    // construction happen once even when threads call together.
    static const PairClasses classes;
    return classes;
}

} // namespace

int FindExtraAdvanceCode(char16_t code)
{
    const char16_t* end = kExtraCodes + 64;
    const char16_t* it = std::lower_bound(kExtraCodes, end, code);
    // The end test must come first, because a code above U+20AC yields `end`, which cannot be
    // read. A code in a gap stops at the next larger one: U+00A2 finds U+00A3 at position 1,
    // differs from it and gives -1.
    return it != end && *it == code ? static_cast<int>(it - kExtraCodes) : -1;
}

int GetAsciiTableAdvance(int slot, char16_t code)
{
    // Slot 4 with 'A' reads row 1, entry 33, which is 13. The caller must have checked the slot
    // and the code range first.
    return kAsciiAdvances[slot - kFirstTableFontSlot][code - 0x20];
}

int GetExtraTableAdvance(int slot, int index)
{
    // The index must be a result of FindExtraAdvanceCode other than -1. U+2019 has position 55, so
    // slot 3 gives 16.
    return kExtraAdvances[slot - kFirstTableFontSlot][index];
}

int GetPairLeftClass(char16_t code)
{
    // Same precondition as the ASCII advance: the code must lie in U+0020 to U+007E.
    return Classes().Left[static_cast<size_t>(code - 0x20)];
}

int GetPairRightClass(char16_t code)
{
    return Classes().Right[static_cast<size_t>(code - 0x20)];
}
