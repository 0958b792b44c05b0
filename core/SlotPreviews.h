#pragma once
#include "core/GameSections.h"

#include <cstdint>

constexpr int kSlotCount = 113; // slot numbers 0..112

// What the save-slot pages show of a slot's file: copies of its game header
// section, read at start-up and after every save or delete.
struct SlotPreviewRecord {
    int32_t Present; // 1 when the slot has a file
    int32_t Damaged; // 1 when the file is there but cannot be used
    int32_t ScenarioId;
    int32_t NewGameFlag;
    int32_t ScenarioWords[2];
    int32_t MilestoneWord; // 1 when the money was locked (the cash went negative)
    char16_t GameName[kGameNameUnits];
    char16_t CityName[kGameNameUnits];
    char16_t CompanyName[kGameNameUnits];
    char16_t Description[kGameDescriptionUnits];
    HeaderGameDate StartDate;
    HeaderGameDate SaveDate;
    HeaderLocalTime RealStart;
    HeaderLocalTime RealSave;
    int64_t SavedCash;
    int32_t MilestoneDisplayWord; // 1 once the cash had reached one trillion yen
    int32_t GoalState;
    int32_t GoalCounters[3];
    int32_t GoalGrade;
    int32_t SaveCompleteMark;
    int32_t WizardWord;
    int32_t TrainBlockX[60]; // -1: no train
    int32_t TrainBlockY[60];
    uint8_t MapPicture[256 * 256];
    uint8_t PreviewBlock[3200];
};

extern SlotPreviewRecord g_SlotPreviews[kSlotCount];

// Absent: flags and header words 0, names empty, no train marks.
void ClearSlotPreview(int slot);
// Fills the slot's record from a game header section (133,664 bytes). A
// section without the save-complete mark leaves the record cleared, present
// and damaged. Names are always terminated.
void FillSlotPreview(const uint8_t* section, int slot);
