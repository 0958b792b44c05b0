/*
 * Keeps the station records in step with the structure grid and answers questions about station
 * cells, platforms and trains. A query by cell first resolves the cell to its owner cell on the
 * grid, then matches that owner against the in-use records or compares it with the owners under
 * the trains' ends. Direction is not stored in a record: the geometry methods read it from the
 * owner cell, so they need the grid to be loaded. Saving copies the records out as raw bytes, and
 * loading validates such an image in full before it replaces the table and drops the train links.
 */
#include "world/StationTable.h"

#include "core/WorldPointers.h"
#include "world/StructMap.h"
#include "world/TrainPositions.h"

#include <bit>
#include <cmath>
#include <cstring>

// Load and save copy whole records with memcpy, so integers and name units would be byte-swapped
// on a big-endian machine.
static_assert(std::endian::native == std::endian::little, "section 15 is the records' memory image");

namespace {

constexpr char16_t kStationFreeName[] = u"Station";
// Divides a car end's coordinates down to grid cells: 70 becomes cell 2.
constexpr int kStationTrackUnitsPerCell = 32;

bool IsStationOwnerPlace(int x, int y, int level)
{
    return IsStructMapCell(x, y) && IsStructLevel(level);
}

const CStructMap* StationGrid()
{
    return g_pStructMap != nullptr && g_pStructMap->Allocated() ? g_pStructMap : nullptr;
}

// The direction byte of the record's owner cell; 0 when the grid or the
// cell is not there.
int StationOwnerDirection(const StationRecord& record)
{
    // A free record has owner -1 and takes this exit. The 0 it gets is also a real direction, so
    // callers can't tell the two apart.
    const CStructMap* grid = StationGrid();
    if (grid == nullptr || !IsStationOwnerPlace(record.OwnerX, record.OwnerY, record.OwnerLevel))
        return 0;
    return grid->Cell(record.OwnerLevel, record.OwnerX, record.OwnerY).Direction;
}

// The owner cell of (x, y, level) when it is a station cell (kind 5).
bool ResolveStationOwner(int x, int y, int level, int* ox, int* oy, int* olevel)
{
    const CStructMap* grid = StationGrid();
    if (grid == nullptr || !IsStationOwnerPlace(x, y, level))
        return false;
    // Rewrites level, x and y in place to the owner's. The sign test has to come before the grid
    // read below, and the outputs are written only on success.
    ResolveOwnerCell(grid, &level, &x, &y);
    if (x < 0 || y < 0 || level < 0)
        return false;
    if (grid->Cell(level, x, y).Kind != kKindStation)
        return false;
    *ox = x;
    *oy = y;
    *olevel = level;
    return true;
}

// The scan is bounded by the array, so a name with all 128 units in use and no zero gives false.
bool StationNameTerminated(const char16_t* name)
{
    for (int i = 0; i < kStationNameUnits; ++i)
        if (name[i] == 0)
            return true;
    return false;
}

} // namespace

CStationTable::CStationTable()
{
    // Kind and TrackCount have no initializer and the reset leaves them alone, so without this
    // they would hold indeterminate values that could reach a saved section.
    std::memset(static_cast<void*>(Records), 0, sizeof(Records));
    for (StationRecord& record : Records)
        ResetStationRecord(record);
    ClearAllTrainLinks();
}

void CStationTable::ResetStationRecord(StationRecord& record)
{
    record.Flags = 0;
    record.OwnerX = -1;
    record.OwnerY = -1;
    record.OwnerLevel = -1;
    record.OwnIndex = -1;
    // Zeroing first leaves no remains of a longer old name behind the new terminator; the whole
    // array is saved.
    std::memset(record.Name, 0, sizeof(record.Name));
    std::memcpy(record.Name, kStationFreeName, sizeof(kStationFreeName));
    // Clears 540 - 284 = 256 bytes, which takes in PlatformLength and the reserved bytes as well
    // as the counters.
    std::memset(reinterpret_cast<uint8_t*>(&record) + kStationCounterOffset, 0,
                sizeof(StationRecord) - kStationCounterOffset);
}

void CStationTable::InitStationTable()
{
    for (StationRecord& record : Records)
        ResetStationRecord(record);
}

int CStationTable::GetFreeStationCount() const
{
    int used = 0;
    for (const StationRecord& record : Records)
        if (record.InUse())
            ++used;
    return kStationCount - used;
}

// Matches the owner cell exactly; for another cell of the station use FindStationIndexAt, which
// resolves the owner first.
StationRecord* CStationTable::FindStationAt(int x, int y, int level)
{
    for (StationRecord& record : Records)
        if (record.InUse() && record.OwnerX == x && record.OwnerY == y && record.OwnerLevel == level)
            return &record;
    return nullptr;
}

const StationRecord* CStationTable::FindStationAt(int x, int y, int level) const
{
    // The cast only shares the scan, which writes nothing.
    return const_cast<CStationTable*>(this)->FindStationAt(x, y, level);
}

int CStationTable::FindStationIndexAt(int x, int y, int level) const
{
    int ox = 0, oy = 0, olevel = 0;
    if (!ResolveStationOwner(x, y, level, &ox, &oy, &olevel))
        return -1;
    // A kind-5 owner cell that no in-use record names still gives -1.
    const StationRecord* record = FindStationAt(ox, oy, olevel);
    return record ? static_cast<int>(record - Records) : -1;
}

int CStationTable::GetStationIndex(const StationRecord* record) const
{
    // Compares addresses and reads only the table's own slots, so a null or foreign pointer is
    // never dereferenced.
    for (int i = 0; i < kStationCount; ++i)
        if (&Records[i] == record)
            return Records[i].InUse() ? i : -1;
    return -1;
}

void CStationTable::ClearTrainLinksTo(int stationIndex)
{
    for (int train = 0; train < kStationLinkTrains; ++train) {
        if (TrainLinkStation[train] != stationIndex)
            continue;
        TrainLinkStation[train] = 0;
        TrainLinkWord[train] = 0;
        // Stamps are laid out by platform, then train, so one train's stamps lie in five separate
        // rows.
        for (auto& stamps : TrainLinkStamps)
            stamps[train] = 0;
    }
}

void CStationTable::ClearAllTrainLinks()
{
    std::memset(TrainLinkStation, 0, sizeof(TrainLinkStation));
    std::memset(TrainLinkWord, 0, sizeof(TrainLinkWord));
    std::memset(TrainLinkStamps, 0, sizeof(TrainLinkStamps));
}

// ---- Section 15 -----------------------------------------------------------

StationSectionError ValidateStationSection(const uint8_t* bytes, size_t size, int* badRecord)
{
    // The exact size keeps every record copy below within the image. This refusal leaves badRecord
    // unwritten, as there is no record to name.
    if (bytes == nullptr || size != kStationSectionSize)
        return StationSectionError::WrongSize;
    for (int i = 0; i < kStationCount; ++i) {
        StationRecord record;
        // Copied to a local because the byte image need not be aligned for a StationRecord.
        std::memcpy(&record, bytes + static_cast<size_t>(i) * sizeof(StationRecord), sizeof(StationRecord));
        StationSectionError error = StationSectionError::Valid;
        // The name is tested for free records too; the other tests apply only to records in use.
        // The first failing test decides the error: an owner off the map together with 6 tracks
        // reports BadOwner.
        if (!StationNameTerminated(record.Name))
            error = StationSectionError::NameUnterminated;
        else if (!record.InUse())
            error = StationSectionError::Valid;
        else if (!IsStationOwnerPlace(record.OwnerX, record.OwnerY, record.OwnerLevel))
            error = StationSectionError::BadOwner;
        else if (record.TrackCount < 1 || record.TrackCount > kStationPlatforms)
            error = StationSectionError::BadTrackCount;
        else if (record.PlatformLength != 5 && record.PlatformLength != 7)
            error = StationSectionError::BadPlatformLength;
        else if (record.OwnIndex != i)
            error = StationSectionError::BadIndex;
        if (error != StationSectionError::Valid) {
            if (badRecord)
                *badRecord = i;
            return error;
        }
    }
    return StationSectionError::Valid;
}

bool CStationTable::LoadStationSection(const uint8_t* source, size_t size)
{
    if (ValidateStationSection(source, size) != StationSectionError::Valid)
        return false;
    std::memcpy(static_cast<void*>(Records), source, kStationSectionSize);
    // The links hold indices into the table just replaced, so they would point at unrelated
    // stations.
    ClearAllTrainLinks();
    return true;
}

void CStationTable::SaveStationSection(uint8_t* dest) const
{
    std::memcpy(dest, static_cast<const void*>(Records), kStationSectionSize);
}

// ---- Platform geometry ------------------------------------------------------

int CStationTable::GetPlatformCellIndex(const StationRecord& record, int side, int x, int y) const
{
    // Only the coordinate along the platform is used, and it is not range-checked. With direction
    // 0, owner x 20 and length 5, side 1 gives 0 for x 20 and 4 for x 16; side 3 gives 4 and 0.
    const int d = StationOwnerDirection(record);
    if (d == 0 || d == 2) {
        if (side == 1)
            return record.OwnerX - x;
        if (side == 3)
            return record.PlatformLength - record.OwnerX + x - 1;
    } else {
        if (side == 0)
            return record.OwnerY - y;
        if (side == 2)
            return record.PlatformLength - record.OwnerY + y - 1;
    }
    return -1;
}

void CStationTable::GetPlatformExitCell(const StationRecord& record, int side, int* x, int* y) const
{
    // Only the coordinate along the platform is written, so the caller sets the other one
    // beforehand. With owner x 20 and length 5 the exits are x 21 on side 1 and x 15 on side 3.
    const int d = StationOwnerDirection(record);
    if (d == 0 || d == 2) {
        if (side == 1)
            *x = record.OwnerX + 1;
        else if (side == 3)
            *x = record.OwnerX - record.PlatformLength;
        else
            *x = -999;
    } else {
        if (side == 0)
            *y = record.OwnerY + 1;
        else if (side == 2)
            *y = record.OwnerY - record.PlatformLength;
        else
            *y = -999;
    }
}

int CStationTable::GetStationTrackOffset(int x, int y, int level, int* direction) const
{
    int ox = 0, oy = 0, olevel = 0;
    if (!ResolveStationOwner(x, y, level, &ox, &oy, &olevel))
        return -1;
    const StructCell& owner = g_pStructMap->Cell(olevel, ox, oy);
    const int d = owner.Direction;
    if (direction)
        *direction = d;
    // Understructure parts count as platform whichever cell is asked about; their index of 17 or
    // 18 is no track count.
    if (owner.Index == kStationUnderstructureLow || owner.Index == kStationUnderstructureHigh)
        return 0;
    // Whole stations have index 0..4 for 1..5 tracks. With 3 tracks and owner y 30, row 27 gives 3
    // for direction 0 but 0 for direction 2, whose platform lies opposite the owner.
    const int t = owner.Index + 1;
    switch (d) {
    case 0: return oy - y;
    case 1: return ox - x;
    case 2: return t - (oy - y);
    case 3: return t - (ox - x);
    default: return -1;
    }
}

int CStationTable::IsStationPlatformCell(int x, int y, int level) const
{
    return GetStationTrackOffset(x, y, level, nullptr) == 0 ? 1 : 0;
}

int CStationTable::IsStationFreeOfTrains(int x, int y, int level) const
{
    int ox = 0, oy = 0, olevel = 0;
    if (!ResolveStationOwner(x, y, level, &ox, &oy, &olevel))
        return 0;
    // Without train data no train can be found, so the station counts as free.
    if (g_pTrainOperation == nullptr || g_TrainPositionServices.ListCarEndPoints == nullptr)
        return 1;
    const CStructMap* grid = StationGrid();
    CarEndPoint ends[kCarEndPointCapacity];
    const int count = g_TrainPositionServices.ListCarEndPoints(ends);
    for (int i = 0; i < count; ++i) {
        int cx = static_cast<int>(ends[i].X) / kStationTrackUnitsPerCell;
        int cy = static_cast<int>(ends[i].Y) / kStationTrackUnitsPerCell;
        int cl = static_cast<int>(ends[i].Z) / kStationTrackUnitsPerCell;
        if (!IsStationOwnerPlace(cx, cy, cl))
            continue;
        // Resolving the car's cell to its owner lets a single comparison cover all cells of the
        // station.
        ResolveOwnerCell(grid, &cl, &cx, &cy);
        if (cx == ox && cy == oy && cl == olevel)
            return 0;
    }
    return 1;
}

int CStationTable::FindStationInRange(int* distance, int* x, int* y, int* level, int* arrivedAverage,
                                      int* index) const
{
    // The inputs double as outputs, so they are saved before a match overwrites them. The limit
    // stays the original one, which is why a later station within it replaces an earlier, nearer
    // one.
    const int limit = *distance;
    const int64_t px = *x, py = *y;
    int found = 0;
    for (int i = 0; i < kStationCount; ++i) {
        const StationRecord& record = Records[i];
        if (!record.InUse())
            continue;
        const int64_t dx = px - record.OwnerX, dy = py - record.OwnerY;
        // The distance is cut to a whole number before the test: 10.9 becomes 10, which passes a
        // limit of 11 but not 10. The 64-bit operands keep the squares from overflowing an int.
        const int d = static_cast<int>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
        if (d >= limit)
            continue;
        *distance = d;
        *x = record.OwnerX;
        *y = record.OwnerY;
        *level = record.OwnerLevel;
        // Summed in 64 bits so three large counts can't overflow; the average drops its fraction,
        // so 10, 11 and 13 give 11.
        const int64_t sum = static_cast<int64_t>(record.ArrivedHistory[0]) + record.ArrivedHistory[1] +
                            record.ArrivedHistory[2];
        *arrivedAverage = static_cast<int>(sum / 3);
        *index = i;
        found = 1;
    }
    return found;
}

void GetStationAreaRect(const StationRecord& record, int* x, int* y, int* width, int* depth, int* direction)
{
    const int d = StationOwnerDirection(record);
    *direction = d;
    const int t = record.TrackCount;
    // Any length but 5 counts as 7, including the 0 of a reset record.
    const int p = record.PlatformLength == 5 ? 5 : 7;
    // The owner is the corner of highest x and y, so the rectangle reaches back from it. Owner
    // (20, 30) with 2 tracks and length 5 gives corner (16, 28), 5 by 3, for direction 0 and
    // corner (18, 26), 3 by 5, for direction 1.
    if (d == 0 || d == 2) {
        *x = record.OwnerX - (p - 1);
        *y = record.OwnerY - t;
        *width = p;
        *depth = t + 1;
    } else {
        *x = record.OwnerX - t;
        *y = record.OwnerY - (p - 1);
        *width = t + 1;
        *depth = p;
    }
}
