#pragma once
// The commands of the building-under-construction window (7), which only
// map construction opens: the stage slider and the up and down buttons set
// how far the high-rise or super-high-rise building picked on the map has
// risen, one construction stage at a time; the close button closes the
// window. The stages are the construction sites' (world/ConstructionManager.h).

// Interface parts and commands of the window.
constexpr int kConstructionStageSliderPart = 138;
constexpr int kConstructionStageUpPart = 142;
constexpr int kConstructionStageDownPart = 143;
// The pixels of slider travel per stage.
constexpr int kConstructionStageSliderStep = 14;

// Window 7's commands, only while it is open in map construction. True
// when the command acted and the frame's dispatch ends there (the buttons
// and the wheel over the slider also clear the frame's input; the close
// command closes the window); false lets the dispatch go on (a drag of the
// slider, which is not a command).
bool HandleConstructionStageCommand(int command);
