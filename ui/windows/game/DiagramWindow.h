#pragma once
// Window 13, diagram manual setting and wizard: the entry to the diagram
// wizard. Before the wizard runs the player picks the wizard train from the
// train list and starts the wizard; while it runs the window shows the
// wizard train, the buttons that apply or interrupt the wizard's settings
// and, with game option 60, the table of the stops the wizard has recorded,
// kept above the screen's lower edge. The window stands under the menu bar
// and places the confirmation, warning and wizard step windows it hosts.
#include <array>
#include <string>

// Interface parts of the window.
constexpr int kDiagramTrainRowPart = 221;  // the selected train's row (never acts)
constexpr int kDiagramStartPart = 226;     // start, later apply
constexpr int kDiagramInterruptPart = 227;

enum class DiagramWindowMode { Selection, Running, Other };

// One row of the stop table as the next frame draws it.
struct DiagramStopRowView {
    bool Plate = true;          // every row has its plate and hit rectangle
    bool Current = false;       // the current entry: the selected plate
    bool Content = false;       // an entry in use: order number and more
    int Order = 0;              // 0..999
    bool Placeholders = true;   // dashes in place of name, platform, time and action
    bool PassMark = false;      // action 1: a mark in place of the arrival time
    std::u16string Station;     // the station's name
    int Platform = 0;           // 0..4
    int Hour = 0, Minute = 0;
    int Action = 0;             // 0..7
};

// What the window shows this frame, in window-relative pixels.
struct DiagramWindowView {
    DiagramWindowMode Mode = DiagramWindowMode::Other;
    int Rows = 0;                 // train list rows n
    bool TrainUsable = false;     // the selected train is valid and on the track
    int FrameWidth = 0;           // S(250)
    int TitleBoxWidth = 0;        // selection: S(250), 1.5 times for language 4; running: S(310)
    int TrainRowTop = 0;          // the selected train's row
    bool StartPending = false;    // window 63 stands where the start button would
    bool StartButton = false;
    int StartTop = 0;             // start button (selection) or apply button (running)
    int ButtonWidth = 0;          // S(300) selection, S(310) running
    bool Interrupt = false;
    int InterruptTop = 0;
    bool Apply = false;
    int StepWindowsTop = 0;       // windows 33 and 34 stand here (running)
    // The stop table (running view with option 60).
    bool Table = false;
    int TableTop = 0;
    int TableRows = 0;            // R
    std::array<int, 5> ColumnWidths{};
    std::array<int, 4> ColumnStarts{}; // B1..B4
    int TableWidth = 0;           // T
    int ScrollTotal = 0;
    int ScrollPosition = 0;
};

// The view of the current state, with the window at its place under the
// menu bar.
DiagramWindowView GetDiagramWindowView();
// The view's stop table row j (0..R - 1).
DiagramStopRowView GetDiagramStopRowView(const DiagramWindowView& view, int row);

// One frame of window 13 at opacity `alpha`: places the window and the
// windows it hosts, draws the view and registers its parts.
void DrawDiagramWindow(int x, int y, int alpha);
