#pragma once
#include <cstdint>

// Game state that save sections 1 to 8 carry for the subsystems that own it
// (interface, world simulation, trains, terrain). Each block has the size and
// place its section gives it; its meaning belongs to its owner. When an owner
// is built into the program it takes its block over: it moves the member
// into its own records and points the section's layout entry
// (app/GameSections.cpp) at them.
struct GameStateBlocks {
    // Section 1: game header and scenario state (the event slots, routes and
    // scheduling words are the events', sim/EventSlot.h and sim/EventRoute.h;
    // the trains' cells at the last save are the map views',
    // ui/UiMapViews.h; the train camera's records and smoothing are the
    // train camera's, ui/TrainCamera.h).
    uint8_t PreviewBlock[3200];    // kept with the slot preview
    int32_t SystemRecordSideWords[2];
    int32_t StockDividendWords[8];

    // Section 2: date and clock (the clock records are in GameClockState.h,
    // the calendar's in core/Calendar.h).
    float SavedCameraTarget[3];
    int32_t ViewRotation;          // 0..3
    int32_t MarkerTimers[2];
    // 392: the business climate (sim/BusinessClimate.h).
    int32_t MilestoneRecords[2][52];
    float SavedCameraView[6];      // distance, yaw, pitch and three further view words
    float ViewPresets[18];
    // 928: the milestone tiers and project flags (sim/Accounts.h).
    uint8_t ClimateDisplay[176];   // four display words and their 40-word history
    uint8_t FollowCameraWords[20];

    // Section 3: interface and game state (the window records, the two
    // topmost-window ids and the message repeat guards are the interface's,
    // ui/GameWindows.h and ui/GameMessages.h; the tracked train's words are
    // the train camera's, ui/TrainCamera.h; the train marks are the
    // selection's, trains/TrainPoses.h).
    uint8_t ToolState[4796];       // build tool, pages, cursor, diagram views
    // Kept with the window records, in no section.
    int32_t WindowFlagWord;

    // Sections 5 and 6: stocks, loans and interest (sim/Stocks.h,
    // sim/Loans.h, sim/InterestRate.h).

    // Section 7: property and land prices (sim/PropertyTable.h,
    // sim/LandPrice.h, sim/AreaStats.h).

    // Section 8: the accounts (sim/Accounts.h).
};

extern GameStateBlocks g_GameStateBlocks;
