/*
 * Draws the shared slot labels, dates and damage notice, and tests two flag words of a slot's
 * preview.
 */
#include "ui/windows/game/SlotTexts.h"

#include "core/SlotPreviews.h"
#include "ui/LanguageTexts.h"
#include "ui/UiNumbers.h"
#include "ui/UiText.h"
#include "core/GameWindowIds.h"

namespace {

constexpr int kSlotLabelSize = 4;

} // namespace

void DrawSlotLabel(int x, int y, int item, int alpha)
{
    DrawWindowText(x, y, kSlotLabelSize, alpha, kTextDarkColour, 0, GetWindowText(kFileOpenPage, item));
}

void DrawSlotGameDate(int x, int y, const HeaderGameDate& date, int alpha)
{
    if (date.Year > 0)
        DrawTimeWithoutSeconds(x, y, date.Year, date.Month, date.Day, date.Hour, date.Minute, 0, alpha,
                               kTextDarkColour);
}

void DrawSlotLocalTime(int x, int y, const HeaderLocalTime& time, int alpha)
{
    // A year of 0 means the time was never set.
    if (time.Year > 0)
        DrawTime(x, y, time.Year, time.Month, time.Day, time.Hour, time.Minute, time.Second, 0, alpha,
                 kTextDarkColour);
}

void DrawSlotDamageNotice(int x, int y, int alpha)
{
    // The offsets match the first two text lines of a list row.
    DrawSlotLabel(x, y + 4, kSlotTextDamaged, alpha);
    DrawSlotLabel(x, y + 20, kSlotTextUnusable, alpha);
}

bool SlotMoneyLocked(const SlotPreviewRecord& record)
{
    // Any nonzero value counts as locked. The similarly named MilestoneDisplayWord is the trillion
    // flag, so mixing them up would swap the tints.
    return record.MilestoneWord != 0;
}

bool SlotTrillionReached(const SlotPreviewRecord& record)
{
    return record.MilestoneDisplayWord != 0;
}
