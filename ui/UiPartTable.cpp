// The built-in table of the 670 interface parts.
//
// How the table was authored: the part ids, owner windows, sizes and
// pictures come from the ids that the interface and window-content code
// names (the menu bar's plates, buttons and icons, the panels of windows 2
// to 8, the list arrows and thumbs, the drop-down rows 512..571, the plates,
// frames, slice bars, title logo layers, run captions and event pictures at
// 616..669). Parts that nothing names take the owner window of the nearest
// named part below them and the record of their family: a clickable hit
// area without a picture (the widget draws its plate and label). The
// fixed figures the input code relies on hold: 534 parts of kind 2, 105 of
// kind 1 and 31 of kind 4 (the terrain window's four hit areas among them); press type 4 for
// parts 1 and 2, press type 3 for
// 27 thumbs and drag handles, press type 2 for the 29 auto-repeat arrows
// (108..129, 142, 143, 468..470, 574, 575); click sound 2 on 240 buttons and
// 3 on the command plate 631. Every picture index names an entry of the
// interface texture table, and every part's rectangle at its layout
// position fits a 1280 x 720 screen.
#include "ui/UiPartTable.h"

#include <array>
#include <cstddef>

namespace {

// A run of parts that share a record.
struct UiPartFamily {
    int First, Last;
    uint8_t Owner;
    uint8_t Kind;
    int32_t Texture; // picture of the first part; Step moves it along the run
    int32_t TextureStep;
    int32_t Width, Height;
};

// Owner windows and pictures by runs of part ids, in ascending order.
constexpr UiPartFamily kUiPartFamilies[] = {
    {0, 0, 0, 2, 0, 0, 0, 0},          // no part
    {1, 2, 0, 4, 0, 0, 1280, 720},      // 1 the 3D map view, 2 the map view under the tools
    {3, 3, 1, 1, 1, 0, 16, 16},         // AM mark
    {4, 4, 1, 1, 2, 0, 16, 16},         // PM mark
    {5, 5, 1, 2, 0, 0, 64, 16},         // clock area (a blocker, no picture)
    {6, 6, 1, 2, 29, 0, 40, 40},        // clock dial
    {7, 7, 1, 1, 30, 0, 40, 40},        // clock dial highlight
    {8, 8, 1, 2, 3, 0, 15, 13},         // game-speed slider thumb
    {9, 9, 1, 2, 0, 0, 64, 24},         // game-speed slider bar (a hit area; the bar is drawn as cells)
    {10, 10, 3, 4, 0, 0, 90, 256},      // camera grip area (no picture)
    {11, 11, 3, 4, 31, 0, 166, 86},     // camera heading ring
    {12, 12, 3, 4, 32, 0, 166, 86},     // camera tilt handle
    {13, 13, 3, 4, 47, 0, 22, 21},      // camera zoom knob
    {14, 14, 1, 1, 7, 0, 16, 128},      // shading strip of the text boxes
    {15, 15, 36, 1, 67, 0, 16, 16},     // grade star
    {16, 16, 1, 2, 0, 0, 64, 24},       // menu bar area (a blocker, no picture)
    {17, 20, 1, 1, 68, 1, 64, 64},      // menu plates: blue, red, green, yellow
    {21, 32, 1, 2, 72, 1, 64, 64},      // the twelve menu buttons
    {33, 44, 1, 2, 84, 1, 48, 48},      // their icons
    {45, 48, 1, 1, 105, 1, 512, 64},    // wide window plates: blue, red, green, yellow
    {49, 50, 1, 1, 109, 1, 64, 512},    // tall side-panel plates: blue, red
    {51, 55, 1, 1, 111, 1, 64, 64},     // side plates
    {56, 67, 1, 1, 116, 1, 128, 32},    // menu window title plates (46 + window 10..21)
    {68, 69, 1, 1, 9, 0, 64, 64},       // menu frame corners
    {70, 70, 2, 1, 33, 0, 320, 320},    // satellite map compass ring (a quarter, drawn four times)
    {71, 71, 2, 4, 34, 0, 158, 158},    // satellite map shadow (drawn twice its size), the map's hit area (turning)
    {72, 72, 2, 2, 0, 0, 64, 16},       // satellite map close button (drawn by the panel frame)
    {73, 76, 2, 4, 48, 0, 28, 26},      // map turning handles
    {77, 77, 2, 2, 39, 0, 256, 16},
    {78, 78, 1, 4, 0, 0, 480, 48},      // tool bar area (blocks the map)
    {79, 87, 1, 2, 96, 1, 48, 48},      // tool buttons
    {88, 88, 4, 4, 36, 0, 256, 256},    // height cut panel area
    {89, 89, 4, 4, 39, 0, 53, 256},
    {90, 91, 4, 2, 0, 0, 53, 17},
    {92, 92, 4, 2, 61, 0, 16, 16},      // height cut switches: cut off (stop), cut on (ok)
    {93, 93, 4, 2, 51, 0, 16, 16},
    {94, 97, 4, 2, 0, 0, 64, 17},
    {98, 98, 5, 4, 37, 0, 310, 48},     // train tracking panel areas
    {99, 99, 5, 4, 39, 0, 256, 64},
    {100, 100, 5, 4, 39, 0, 256, 64},
    {101, 101, 8, 2, 38, 0, 64, 32},
    {102, 102, 12, 2, 0, 0, 64, 17},
    {103, 105, 5, 2, 61, 1, 16, 16},    // camera mode switches: free (stop), track (chase), cab (window)
    {106, 106, 12, 2, 0, 0, 64, 17},
    {107, 107, 12, 2, 0, 0, 17, 200},   // train list scroll bar
    {108, 108, 12, 2, 59, 0, 16, 16},   // its arrows
    {109, 109, 12, 2, 60, 0, 16, 16},
    {110, 129, 12, 2, 0, 0, 240, 17},   // train list rows
    {130, 130, 12, 4, 0, 0, 240, 340},  // train window body
    {131, 131, 6, 4, 0, 0, 252, 160},   // timer panel area
    {132, 132, 6, 2, 0, 0, 252, 17},    // calendar header (back to this month)
    {133, 134, 6, 2, 40, 0, 19, 20},    // its arrows: previous month (drawn mirrored), next month
    {135, 135, 6, 4, 0, 0, 32, 32},     // timer drag handle
    {136, 137, 6, 1, 0, 0, 64, 17},
    {138, 138, 4, 2, 0, 0, 64, 17},
    {139, 139, 4, 2, 0, 0, 64, 17},
    {140, 140, 8, 4, 0, 0, 13, 128},    // target list scroll area
    {141, 141, 8, 1, 0, 0, 64, 17},
    {142, 143, 7, 2, 59, 1, 16, 16},    // building adjustment buttons: up, down
    {144, 145, 7, 1, 0, 0, 64, 17},
    {146, 146, 8, 1, 39, 0, 256, 16},   // row plate (the panel bar, stretched across the panel)
    {147, 149, 8, 1, 0, 0, 64, 17},
    {150, 151, 9, 2, 0, 0, 160, 24},    // re-measure and exit
    {152, 155, 9, 1, 0, 0, 64, 17},
    {156, 167, 10, 2, 0, 0, 200, 17},   // file menu and file pages
    {168, 177, 36, 2, 0, 0, 320, 24},   // slot list rows
    {178, 181, 11, 2, 0, 0, 120, 17},   // report tabs (the header of windows 22 to 25)
    {182, 182, 22, 2, 0, 0, 120, 17},
    {183, 183, 22, 2, 0, 0, 236, 17},   // city name field
    {184, 184, 22, 1, 7, 0, 180, 170},  // the light square behind the industry radar (the text boxes' shading, stretched)
    {185, 185, 22, 2, 0, 0, 120, 17},
    {186, 186, 23, 2, 0, 0, 236, 17},   // company name field
    {187, 188, 23, 2, 0, 0, 120, 17},
    {189, 190, 25, 2, 40, 0, 19, 20},   // balance sheet: previous year (drawn mirrored), next year (the calendar's arrows)
    {191, 191, 12, 4, 0, 0, 296, 340},  // train window: its area while a train is placed (keeps clicks off the map)
    {192, 192, 12, 2, 0, 0, 120, 17},
    {193, 195, 12, 2, 4, 1, 16, 16},    // running-state lamps of the train cells: sign01..sign03
    {196, 219, 12, 2, 0, 0, 120, 17},
    {220, 227, 13, 2, 0, 0, 120, 17},   // diagram window
    {228, 238, 14, 2, 0, 0, 120, 17},   // rail laying
    {239, 240, 15, 2, 0, 0, 120, 17},   // station facilities
    {241, 256, 16, 2, 0, 0, 120, 17},   // construction
    {257, 258, 18, 2, 0, 0, 120, 17},
    {259, 282, 16, 2, 0, 0, 120, 17},
    {283, 286, 17, 4, 0, 0, 120, 17},   // terrain editing: the window's hit areas (they keep clicks off the map)
    {287, 306, 17, 2, 0, 0, 120, 17},   // terrain editing
    {307, 311, 18, 2, 0, 0, 120, 17},   // line project
    {312, 314, 19, 2, 0, 0, 120, 17},   // market tabs (the header of windows 26 to 28)
    {315, 315, 26, 2, 0, 0, 120, 17},
    {316, 316, 26, 2, 0, 0, 190, 15},   // stock exchange: order size field
    {317, 321, 26, 2, 0, 0, 120, 17},
    {322, 322, 27, 2, 0, 0, 190, 15},   // bank: loan amount field
    {323, 327, 27, 2, 0, 0, 120, 17},
    {328, 343, 28, 2, 0, 0, 120, 17},   // real estate
    {344, 353, 20, 2, 0, 0, 120, 17},   // options: category buttons
    {354, 354, 20, 2, 8, 0, 16, 16},    // the option check mark
    {355, 355, 20, 2, 0, 0, 120, 17},
    {356, 362, 21, 2, 0, 0, 120, 17},   // help
    {363, 396, 30, 2, 0, 0, 120, 17},   // timetable detail
    {397, 404, 31, 2, 0, 0, 120, 17},   // point settings: the boxes and buttons drawn where window 31 stands
    {405, 406, 29, 2, 0, 0, 120, 17},
    {407, 425, 30, 2, 0, 0, 120, 17},
    {426, 432, 33, 2, 0, 0, 120, 17},   // point wizard
    {433, 443, 34, 2, 0, 0, 120, 17},   // station wizard: its boxes drawn where window 34 stands
    {444, 444, 35, 2, 0, 0, 80, 15},    // train purchase: the car-count box
    {445, 446, 35, 2, 0, 0, 120, 17},
    {447, 456, 42, 2, 0, 0, 120, 17},   // register-new-game page
    {457, 457, 4, 1, 53, 0, 16, 16},    // option button pictures
    {458, 458, 4, 1, 8, 0, 16, 16},
    {459, 460, 4, 2, 0, 0, 120, 17},
    {461, 461, 48, 2, 51, 0, 16, 16},   // confirmation: yes
    {462, 462, 20, 2, 50, 0, 16, 16},   // delete / reset (shared by the options and the confirmation)
    {463, 463, 20, 2, 0, 0, 120, 17},
    {464, 464, 48, 2, 49, 0, 16, 16},   // confirmation: no
    {465, 465, 29, 2, 46, 0, 16, 16},   // window close button
    {466, 466, 29, 2, 0, 0, 120, 17},
    {467, 467, 12, 2, 0, 0, 17, 200},   // generic list scroll bar
    {468, 468, 12, 2, 59, 0, 16, 16},   // generic list arrows
    {469, 469, 12, 2, 60, 0, 16, 16},
    {470, 470, 12, 2, 61, 0, 16, 16},
    {471, 500, 20, 2, 0, 0, 240, 17},   // list rows
    {501, 506, 20, 2, 0, 0, 120, 17},
    {507, 507, 14, 4, 40, 0, 19, 20},   // slider handle
    {508, 508, 14, 4, 41, 0, 13, 32},   // level selector handle
    {509, 509, 12, 4, 66, 0, 256, 17},  // train cell plate (drawn at the cell's size)
    {510, 510, 64, 2, 51, 0, 16, 16},   // quit confirmation: yes (the confirmation's mark)
    {511, 511, 64, 2, 49, 0, 16, 16},   // quit confirmation: cancel
    {512, 571, 61, 2, 0, 0, 240, 17},   // drop-down rows
    {572, 573, 61, 4, 0, 0, 17, 200},   // drop-down scroll thumb areas
    {574, 574, 61, 2, 59, 0, 16, 16},   // drop-down arrows
    {575, 575, 61, 2, 60, 0, 16, 16},
    {576, 615, 61, 2, 0, 0, 120, 17},
    {616, 618, 13, 1, 10, 1, 64, 32},   // data panel backgrounds
    {619, 619, 13, 1, 13, 0, 256, 17},  // the lists' header strip
    {620, 620, 9, 1, 21, 0, 256, 17},   // text button plate
    {621, 621, 10, 1, 22, 0, 256, 17},  // selected plate
    {622, 622, 10, 1, 66, 0, 256, 17},  // hover highlight
    {623, 625, 29, 1, 14, 1, 256, 17},  // plates
    {626, 626, 1, 1, 17, 0, 256, 17},   // title band
    {627, 628, 1, 1, 18, 1, 256, 17},
    {629, 629, 1, 1, 9, 0, 256, 32},    // box frame
    {630, 630, 54, 1, 128, 0, 256, 128},
    {631, 631, 60, 1, 20, 0, 128, 24},  // command plate (the loading banner's)
    {632, 634, 9, 1, 23, 1, 64, 17},    // slice bar style 0: left cap, middle, right cap
    {635, 637, 9, 1, 26, 1, 64, 17},    // style 1
    {638, 638, 9, 1, 151, 0, 1024, 256}, // title logo
    {639, 640, 9, 1, 152, 1, 1024, 64}, // upper strip (game, map construction)
    {641, 642, 9, 1, 154, 1, 1024, 64}, // lower strip
    {643, 646, 59, 1, 156, 1, 512, 128}, // run captions
    {647, 647, 54, 1, 129, 0, 256, 128},
    {648, 665, 54, 1, 130, 1, 256, 128}, // event pictures
    {666, 668, 54, 1, 148, 1, 256, 128}, // staff, railway, copyright
    {669, 669, 54, 1, 67, 0, 16, 16},
};

// The slice bars' middle pieces are 16 wide.
constexpr bool IsSliceMiddle(int part)
{
    return part == 633 || part == 636;
}

constexpr bool IsAutoRepeatArrow(int part)
{
    return (part >= 108 && part <= 129) || part == 142 || part == 143 || (part >= 468 && part <= 470) ||
           part == 574 || part == 575;
}

// Scroll thumbs, dials, the speed slider and drag handles: fire on press,
// then held.
constexpr bool IsDragPart(int part)
{
    constexpr int kDragParts[] = {8,   9,   10,  11,  12,  13,  71,  73,  74,  75,  76,  107, 135, 138,
                                  140, 292, 294, 296, 298, 309, 467, 507, 508, 509, 572, 573, 615};
    for (int p : kDragParts)
        if (p == part)
            return true;
    return false;
}

constexpr std::array<UiPart, kUiPartCount> BuildUiPartTable()
{
    std::array<UiPart, kUiPartCount> table{};
    for (const UiPartFamily& family : kUiPartFamilies)
        for (int id = family.First; id <= family.Last; ++id) {
            UiPart& p = table[static_cast<size_t>(id)];
            p.Kind = family.Kind;
            p.OwnerWindow = family.Owner;
            p.LabelItem = -1;
            p.Texture = family.Texture + family.TextureStep * (id - family.First);
            p.Width = IsSliceMiddle(id) ? 16 : family.Width;
            p.Height = family.Height;
        }
    // Button looks of the widget kit: the drop-down rows light up as rows,
    // the option buttons are flat.
    for (int id = 512; id <= 571; ++id)
        table[static_cast<size_t>(id)].Style = 1;
    for (int id = 344; id <= 355; ++id)
        if (id != 354)
            table[static_cast<size_t>(id)].Style = 9;
    // The register page's name, description, capital, date and weather
    // fields, the train purchase's car-count box and the bank's loan amount
    // field are framed boxes.
    for (int id = 447; id <= 455; ++id)
        table[static_cast<size_t>(id)].Style = 6;
    table[444].Style = 6;
    // The city and company name fields, the stock exchange's order size and
    // the bank's loan amount carry their text in dark letters.
    for (int id : {183, 186, 316, 322})
        table[static_cast<size_t>(id)].Style = 6;
    for (int id = 0; id < kUiPartCount; ++id) {
        UiPart& p = table[static_cast<size_t>(id)];
        if (p.Kind == kUiPartClickable) {
            p.HoverHighlight = 1;
            p.SelectedHighlight = 1;
        }
        if (id == 1 || id == 2)
            p.PressType = 4;
        else if (IsDragPart(id))
            p.PressType = 3;
        else if (IsAutoRepeatArrow(id))
            p.PressType = 2;
    }
    // The tool buttons grow while the pointer rests on them.
    for (int id = 79; id <= 87; ++id)
        table[static_cast<size_t>(id)].HoverZoom = 1;
    // Click sounds: the buttons of the windows from the title screen on (the
    // first 240 clickable parts from 150, the drop-down rows aside) click;
    // the command plate has a sound of its own.
    int clicking = 0;
    for (int id = 150; id < kUiPartCount && clicking < 240; ++id) {
        UiPart& p = table[static_cast<size_t>(id)];
        if (p.Kind == kUiPartClickable && (id < 512 || id > 571)) {
            p.ClickSound = 2;
            ++clicking;
        }
    }
    table[631].ClickSound = 3;
    return table;
}

constexpr std::array<UiPart, kUiPartCount> kUiPartTable = BuildUiPartTable();

struct UiPartTableLoader {
    UiPartTableLoader()
    {
        for (int id = 0; id < kUiPartCount; ++id)
            g_UiParts[id] = kUiPartTable[static_cast<size_t>(id)];
    }
};

} // namespace

UiPart g_UiParts[kUiPartCount];

namespace {
const UiPartTableLoader s_UiPartTableLoader;
} // namespace

const UiPart& GetUiPartDefault(int part)
{
    return kUiPartTable[static_cast<size_t>(part >= 0 && part < kUiPartCount ? part : 0)];
}
