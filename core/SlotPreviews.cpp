/*
 * Keeps one preview record per slot and fills it from raw game header bytes at fixed offsets.
 * FillSlotPreview tests the save-complete mark before it copies a field into the record. Slots out
 * of range are ignored, but the caller must supply a full-length section, because only null is
 * checked.
 */
#include "core/SlotPreviews.h"

#include <cstring>

SlotPreviewRecord g_SlotPreviews[kSlotCount];

namespace {

bool IsSlot(int slot)
{
    return slot >= 0 && slot < kSlotCount;
}

// Copies sizeof(field) bytes, so a field's type in the record fixes how much is read; memcpy puts
// no alignment demand on the offset.
template <typename T>
void CopyAt(T& field, const uint8_t* section, uint32_t offset)
{
    std::memcpy(&field, section + offset, sizeof(field));
}

template <size_t N>
void Terminate(char16_t (&name)[N])
{
    name[N - 1] = 0;
}

} // namespace

void ClearSlotPreview(int slot)
{
    if (!IsSlot(slot))
        return;
    SlotPreviewRecord& record = g_SlotPreviews[slot];
    std::memset(&record, 0, sizeof(record));
    // Bytes of 0xFF make each 32-bit entry -1.
    std::memset(record.TrainBlockX, 0xFF, sizeof(record.TrainBlockX));
    std::memset(record.TrainBlockY, 0xFF, sizeof(record.TrainBlockY));
}

void FillSlotPreview(const uint8_t* section, int slot)
{
    if (!IsSlot(slot) || section == nullptr)
        return;
    SlotPreviewRecord& record = g_SlotPreviews[slot];
    int32_t mark = 0;
    CopyAt(mark, section, kHeaderSaveCompleteOffset);
    if (mark != 1) {
        ClearSlotPreview(slot);
        record.Present = 1;
        record.Damaged = 1;
        return;
    }
    // Every field is overwritten below, so no clear is needed first; a field added to the record
    // needs its own copy here.
    record.Present = 1;
    record.Damaged = 0;
    CopyAt(record.ScenarioId, section, kHeaderScenarioIdOffset);
    CopyAt(record.NewGameFlag, section, 4);
    CopyAt(record.ScenarioWords, section, 8);
    CopyAt(record.MilestoneWord, section, 16);
    CopyAt(record.GameName, section, 20);
    CopyAt(record.CityName, section, 148);
    CopyAt(record.CompanyName, section, 276);
    CopyAt(record.Description, section, 404);
    CopyAt(record.StartDate, section, 1428);
    CopyAt(record.SaveDate, section, 1448);
    CopyAt(record.RealStart, section, 1468);
    CopyAt(record.RealSave, section, 1492);
    CopyAt(record.SavedCash, section, 1516);
    CopyAt(record.MilestoneDisplayWord, section, 1548);
    CopyAt(record.GoalState, section, 1560);
    CopyAt(record.GoalCounters, section, 1564);
    CopyAt(record.GoalGrade, section, 1576);
    CopyAt(record.SaveCompleteMark, section, kHeaderSaveCompleteOffset);
    CopyAt(record.WizardWord, section, 1644);
    // 60 entries of 4 bytes take 240, so this block ends at 1888, where TrainBlockY starts.
    CopyAt(record.TrainBlockX, section, 1648);
    CopyAt(record.TrainBlockY, section, 1888);
    CopyAt(record.MapPicture, section, 2672);
    CopyAt(record.PreviewBlock, section, 92208);
    // The last unit is overwritten, since the file's bytes may lack a terminator.
    Terminate(record.GameName);
    Terminate(record.CityName);
    Terminate(record.CompanyName);
    Terminate(record.Description);
}
