/*
 * Saves and loads the property state through one table of fields, which ties each global to its
 * offset in the section. Loading checks the raw bytes first and copies them into the globals only
 * when the check passes. A new field needs an entry in the table and, if its values are used as
 * indexes or divisors, a test in ValidatePropertySection.
 */
#include "sim/PropertySection.h"

#include "core/GameSections.h"
#include "sim/AreaStats.h"
#include "sim/LandPrice.h"
#include "sim/PropertyTable.h"
#include "sim/SimTicks.h"
#include "sim/StructPriceTable.h"
#include "world/StructMap.h"

#include <cstring>

namespace {

constexpr int kSectionMaxLevel = 15;

// Copies the bytes because the image need not be aligned for a 32-bit read.
int32_t ReadSectionWord(const uint8_t* p)
{
    int32_t v;
    std::memcpy(&v, p, sizeof(v));
    return v;
}

// A kind a record may carry: the kinds the property test accepts.
bool IsRecordKind(int kind)
{
    // Kind 40 has no category, so it has to be admitted by number.
    return GetPropertyCategory(kind) >= 0 || kind == 40;
}

constexpr SectionField kPropertySectionFields[] = {
    SectionFieldAt(kPropertyRecordsOffset, g_PropertyTable),
    SectionFieldAt(kLandPricesOffset, g_LandPriceTable),
    SectionFieldAt(kYearlyValueOffset, g_YearlyValue),
    SectionFieldAt(kAreaPoolsOffset, g_AreaStats.Pools),
    SectionFieldAt(kPropertyPassOffset, g_PropertyPass),
    SectionFieldAt(kFacilityBalancesOffset, g_FacilityBalances),
};

constexpr SectionLayout kPropertySectionLayout = MakeSectionLayout(kPropertySectionFields, kPropertySectionSize);

} // namespace

const SectionLayout& PropertySectionLayout() { return kPropertySectionLayout; }

bool SavePropertySection(uint8_t* dest)
{
    WriteSectionLayout(kPropertySectionLayout, dest);
    return true;
}

bool LoadPropertySection(const uint8_t* bytes, uint64_t size)
{
    // The full 64-bit size is compared before it is narrowed to size_t, so a huge size cannot wrap
    // to the right one.
    if (bytes == nullptr || size != kPropertySectionSize ||
        ValidatePropertySection(bytes, static_cast<size_t>(size)) != PropertySectionError::Valid)
        return false;
    return ReadSectionLayout(kPropertySectionLayout, bytes, size);
}

PropertySectionError ValidatePropertySection(const uint8_t* bytes, size_t size, size_t* badItem)
{
    if (bytes == nullptr || size != kPropertySectionSize)
        return PropertySectionError::WrongSize;
    // The only place that writes badItem; for WrongSize and Valid the caller's value stays as it
    // was.
    const auto fail = [&](PropertySectionError e, size_t item) {
        if (badItem)
            *badItem = item;
        return e;
    };
    for (size_t i = 0; i < kPropertyCellCount; ++i) {
        PropertyRecord r;
        std::memcpy(&r, bytes + kPropertyRecordsOffset + i * sizeof(PropertyRecord), sizeof(r));
        if (r.Present > 1)
            return fail(PropertySectionError::BadPresentFlag, i);
        // Tested for empty records too. Zero passes, since CalcPropertyPrice raises it to 1 before
        // dividing.
        if (r.YearsHeld > kPropertyYearsCap)
            return fail(PropertySectionError::BadYears, i);
        // The remaining fields mean nothing in an empty record and are not checked.
        if (!r.Present)
            continue;
        // Kind and index choose the price record the pass and the
        // appraisal read.
        if (!IsRecordKind(r.Kind))
            return fail(PropertySectionError::BadKind, i);
        // The signed index needs both bounds; the upper one is the same for all kinds.
        if (r.Index < 0 || r.Index >= kItemSubCount)
            return fail(PropertySectionError::BadIndex, i);
        if (r.Direction > 3)
            return fail(PropertySectionError::BadDirection, i);
        if (r.Level > kSectionMaxLevel)
            return fail(PropertySectionError::BadLevel, i);
    }
    for (size_t b = 0; b < kAreaBlockCount; ++b)
        if (ReadSectionWord(bytes + kAreaPoolsOffset + b * 4) < 0)
            return fail(PropertySectionError::NegativePool, b);
    // The pass state begins with its two cursor words, x and then y.
    const int32_t cx = ReadSectionWord(bytes + kPropertyPassOffset);
    const int32_t cy = ReadSectionWord(bytes + kPropertyPassOffset + 4);
    if (cx < 0 || cx >= kPropertySide || cy < 0 || cy >= kPropertySide)
        return fail(PropertySectionError::BadCursor, 0);
    return PropertySectionError::Valid;
}
