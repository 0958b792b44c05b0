#pragma once
#include <cstdint>

#include "core/GameSections.h"

struct SlotPreviewRecord;

// The texts the slot list and the slot panel share: the labels of the file
// pages (window 39's texts), dates that are left blank while unset, the
// notice of a damaged slot, and the two flags that tint a slot's box.

constexpr int kSlotTextGameName = 10;
constexpr int kSlotTextCityName = 11;
constexpr int kSlotTextStart = 12;
constexpr int kSlotTextStop = 13;
constexpr int kSlotTextFunds = 14;
constexpr int kSlotTextBegun = 15;
constexpr int kSlotTextSaved = 16;
constexpr int kSlotTextDamaged = 20;
constexpr int kSlotTextUnusable = 21;

// Label `item` of window 39 in the small interface text at screen (x, y).
void DrawSlotLabel(int x, int y, int item, int alpha);
// A game date and time without seconds; nothing while its year is 0.
void DrawSlotGameDate(int x, int y, const HeaderGameDate& date, int alpha);
// A real date and time with seconds; nothing while its year is 0.
void DrawSlotLocalTime(int x, int y, const HeaderLocalTime& time, int alpha);
// "The data is damaged" and "this data cannot be used" at y + 4 and y + 20.
void DrawSlotDamageNotice(int x, int y, int alpha);

// The money was locked (the cash went negative) when the slot was saved.
bool SlotMoneyLocked(const SlotPreviewRecord& record);
// The company's cash had reached one trillion yen when the slot was saved.
bool SlotTrillionReached(const SlotPreviewRecord& record);
