#pragma once
// Window dressing: the frames of the menu windows and the side panels, boxes
// of text rows on stretched plates, a framed box with scrolled text, the
// lists' vertical scroll bar and the segmented level selectors. Each call
// draws in the current frame and registers its clickable parts.
#include "ui/UiNumbers.h"

#include <cstdint>

// The plate part of menu window 10..21 (red while in map construction).
int GetMenuWindowPlatePart(int window);

void DrawWindowFrame(int window, int dx, int width, int alpha);
// Windows without a side-panel frame draw nothing.
void DrawPanelFrame(int window, int dx, int dy, int length, int alpha);
void DrawTitledTextBox(int window, int dx, int dy, int width, int rows, int firstItem, int alpha, int extraHeight,
                       int style);
void DrawTitledTextBoxFramed(int window, int dx, int dy, int width, int rows, int firstItem, int alpha,
                             int extraHeight);
// A one-row box with its label at the left and, at the right, the button's
// label or, where that is empty, the figure: an amount of money (in the
// language's currency unit and digit grouping) or a plain count (a level,
// a number of platforms or steps), which no currency divides.
enum class CostBoxFigure { Money, Count };
void DrawCostBox(int window, int dy, int width, const char16_t* label, int buttonPart, int buttonWidth,
                 const char16_t* buttonLabel, int64_t figure, CostBoxFigure kind, int alpha);
// The figure's text at the box's right edge x.
UiTextPieces LayoutCostBoxFigure(int x, int y, int64_t figure, CostBoxFigure kind, int alpha);
void DrawScrollingTextBox(int window, int x, int y, int width, int height, const char16_t* text, int lineOffset,
                          int alpha, uint32_t tint);

// The thumb of a scroll bar of the given height: length and offset from the
// track's top. A total of 0 or less has no thumb (Valid false).
struct ScrollThumb {
    bool Valid = false;
    int Length = 0;
    int Offset = 0;
};
ScrollThumb ComputeScrollThumb(int height, int position, int total, int visible);
void DrawScrollBar(int window, int trackPart, int upPart, int downPart, int x, int y, int height, int position,
                   int total, int visible, int alpha);
void DrawSlider(int window, int part, int x, int y, int width, int rowHeight, int count, int selected, int low,
                int high, int markLimit, int alpha, int wide);
void DrawSliderStandard(int window, int part, int x, int y, int width, int rowHeight, int selected, int high,
                        int markLimit, int alpha, int wide);
void DrawLevelRangeSlider(int dy, int selected, int limit, int alpha);
