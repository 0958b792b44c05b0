#pragma once
// Window 12, the train roster: under the menu bar, the scrollable list of
// the company's train slots, the information box of the selected train and
// the buttons for it. With no train in the selected slot the window offers
// the purchase; for a train on the track it offers reversing and removing
// it; for a train that has been bought but not yet placed it offers selling
// it and the placement controls: the build cursor follows the pointer, the
// train's picture stands over a dark backdrop and the level slider chooses
// the height at which a click on the map lays it. The confirmation window
// (48) stands where the buttons would be and replaces them while it is open.
// The window keeps no state of its own: the list is the train lists'
// (g_TrainListTop, g_TrainListRows, g_TrainListLength), the selection
// g_SelectedTrain, the level g_BuildLevelSetting.
#include <cstdint>

// Interface parts of the window.
constexpr int kTrainWindowReversePart = 197;
constexpr int kTrainWindowSellPart = 198;
constexpr int kTrainWindowRemovePart = 199;
constexpr int kTrainWindowLevelPart = 196;
constexpr int kTrainWindowAreaPart = 191;      // keeps clicks over the window off the map while placing

// The row height of the list and the width of a row.
constexpr int kTrainWindowRowHeight = 33;
constexpr int kTrainWindowRowWidth = 272;

// Which buttons the window offers for the selected slot.
enum class TrainWindowButtons {
    Buy,           // no train in the selected slot
    ReverseRemove, // the train runs on the track
    SellPlace,     // bought, waiting to be placed: sell, and the placement controls
};

// What the window shows this frame, positions below the window's origin.
struct TrainWindowView {
    int Rows = 6;                 // visible list rows
    TrainWindowButtons Buttons = TrainWindowButtons::Buy;
    // The information box (only with a train in the selected slot).
    bool HasTrain = false;
    int32_t TypeId = -1;
    bool OnTrack = false;
    int BoxTop = 0;               // the box's top (the list's bottom when there is no box)
    int BoxRows = 0;              // 6 on the track, 3 waiting, 0 without a train
    int FirstBoxItem = 0;         // 1 for passenger trains, 8 for freight trains
    int NameShift = 0;            // the type name stands this much further right
    int Cars = 0;
    int Capacity = 0;             // of the formation (-1 for a type the catalogue lacks)
    int Load = 0;                 // passengers or freight aboard (on the track)
    int64_t DayRevenue = 0;       // since midnight (on the track)
    int64_t DayCosts = 0;
    // The buttons: the first at ButtonTop, the second (remove) 18 below it.
    int ButtonTop = 0;
    bool ButtonsShown = true;     // false while the confirmation window is open
    // The placement controls (SellPlace): the picture's backdrop top, the
    // slider's level, its highest level and the ground mark.
    int PlacementTop = 0;
    int SliderLevel = 0;
    int SliderHigh = 0;
    int GroundMark = -1;
};

// The view of the current state, as the next frame draws it (changes
// nothing).
TrainWindowView GetTrainWindowView();

// How much further right a type name stands so that a closing bracket or a
// full stop at the end of its first 20 characters does not crowd the box's
// edge: 7 after ")", 14 after a full-width ")" or full stop, else 0.
int TrainNameShift(const char16_t* name);

// One frame of window 12: places the window under the menu bar, draws the
// list, the information box and the buttons of the selected slot, places
// the confirmation window where the buttons stand, and while a bought train
// waits for placement moves the build cursor with the pointer, sets the
// build level and registers the hit area that keeps the map from the
// window's clicks.
void DrawTrainWindow(int x, int y, int alpha);
