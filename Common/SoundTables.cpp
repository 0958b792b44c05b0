/*
 * Constant tables that lead from a sound id to a track number and from a track number to a file
 * name.
 */
#include "Common/SoundTables.h"

// PlayBgm scans from the top and plays each row that matches, so an id listed twice would be
// played twice.
const SoundTableRow g_SoundTable[kSoundTableSize] = {
    {0, kSoundKindMusic, 0},   {1, kSoundKindMusic, 1},   {2, kSoundKindMusic, 2},   {3, kSoundKindMusic, 3},
    {4, kSoundKindMusic, 4},   {5, kSoundKindMusic, 5},   {6, kSoundKindMusic, 6},   {7, kSoundKindMusic, 7},
    {8, kSoundKindMusic, 8},   {9, kSoundKindMusic, 9},   {10, kSoundKindMusic, 10}, {11, kSoundKindMusic, 11},
    {12, kSoundKindMusic, 12}, {13, kSoundKindMusic, 13}, {14, kSoundKindMusic, 14}, {15, kSoundKindMusic, 15},
    {16, kSoundKindMusic, 16}, {17, kSoundKindMusic, 17}, {18, kSoundKindMusic, 18}, {19, kSoundKindMusic, 19},
    {20, kSoundKindMusic, 20}, {21, kSoundKindMusic, 21},
};

// Tracks 0, 1 and 4 have their own files; the other 19 share s1.bin.
const BgmTrackFile g_BgmTrackFiles[kBgmTrackCount] = {
    {0, "t1.bin"},  {1, "d1.bin"},  {2, "s1.bin"},  {3, "s1.bin"},  {4, "o1.bin"},  {5, "s1.bin"},
    {6, "s1.bin"},  {7, "s1.bin"},  {8, "s1.bin"},  {9, "s1.bin"},  {10, "s1.bin"}, {11, "s1.bin"},
    {12, "s1.bin"}, {13, "s1.bin"}, {14, "s1.bin"}, {15, "s1.bin"}, {16, "s1.bin"}, {17, "s1.bin"},
    {18, "s1.bin"}, {19, "s1.bin"}, {20, "s1.bin"}, {21, "s1.bin"},
};
