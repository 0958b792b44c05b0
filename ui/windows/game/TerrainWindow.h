#pragma once
// Window 17, terrain editing: under the menu bar, three mode buttons (raise
// and lower vertices, level, new map) and the controls of the chosen mode.
// Raise and lower shows the undo box and the undo history slider, then the
// highest-level box, the two level sliders side by side and the
// lowest-level box. Level shows the undo controls, the level box and its
// slider. New map shows the three choices and the button that asks for the
// confirmation; while the confirmation (window 48) is open it stands where
// that button was. The window keeps no state: it shows the settings of
// ui/TerrainEditSettings.h and world/TerrainQueries.h, and the command
// handler (ui/TerrainCommands.h) makes the controls work.
#include <cstdint>

// Interface parts of the window.
constexpr int kTerrainModePart = 288;        // + mode (288, 289, 290)
constexpr int kTerrainUndoBoxPart = 291;
constexpr int kTerrainUndoSliderPart = 292;
constexpr int kTerrainMaxBoxPart = 293;
constexpr int kTerrainMaxSliderPart = 294;
constexpr int kTerrainMinBoxPart = 295;
constexpr int kTerrainMinSliderPart = 296;
constexpr int kTerrainLevelBoxPart = 297;
constexpr int kTerrainLevelSliderPart = 298;
constexpr int kTerrainInitChoicePart = 299;  // + choice (299, 300, 301)
constexpr int kTerrainInitActionPart = 305;
// The hit areas that keep the pointer's clicks off the map: the mode
// buttons, the undo controls, the mode's controls and the lowest-level box.
constexpr int kTerrainModeAreaPart = 286;
constexpr int kTerrainUndoAreaPart = 285;
constexpr int kTerrainControlsAreaPart = 284;
constexpr int kTerrainMinBoxAreaPart = 283;

// Geometry shared with the command handler: the level sliders' cells are 14
// pixels high, the undo slider's cells 12 pixels wide, and the undo slider
// has 20 of them.
constexpr int kTerrainLevelCellHeight = 14;
constexpr int kTerrainUndoCellWidth = 12;
constexpr int kTerrainUndoCells = 20;

// One box of the window: its label item, the number it shows, or the text
// that stands in its place (null when the number shows).
struct TerrainBoxView {
    int Part = 0;
    int LabelItem = 0;
    int64_t Number = 0;
    const char16_t* Text = nullptr;
};

// One level slider: the handle's level (-1: no handle) and the highest
// level drawn as allowed (levels 2 up to it).
struct TerrainSliderView {
    int Part = 0;
    int Value = -1;
    int High = -1;
};

// What the window shows for the current settings.
struct TerrainWindowView {
    int Mode = 0;        // the mode whose controls show (-1: none)
    int SelectedMode = -1; // the mode button drawn selected
    // Undo controls (modes 0 and 1): the position shown and the cells drawn
    // bright (the stored steps).
    bool ShowsUndo = false;
    int UndoPosition = 0;
    int UndoBrightCells = 0;
    // Mode 0: the highest-level and lowest-level boxes and sliders. Mode 1:
    // the level box and its slider in the first of each.
    TerrainBoxView Boxes[2];
    TerrainSliderView Sliders[2];
    int BoxCount = 0;
    int SliderCount = 0;
    // Mode 2: the selected choice and the action button's label item
    // (shown while the confirmation is closed).
    int SelectedChoice = -1;
    int ActionItem = 0;
    bool ShowsAction = false;
};

// The view of the current settings, as the next frame draws it.
TerrainWindowView GetTerrainWindowView();

// One frame of window 17: places the window under the menu bar, draws the
// frame, the mode buttons and the current mode's controls, and registers
// the window's hit areas; in the new-map mode with the confirmation open it
// moves window 48 to where the action button was.
void DrawTerrainWindow(int x, int y, int alpha);
