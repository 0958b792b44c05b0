#pragma once
// Window 29, point detail: at the bottom right of the screen, the day of
// the point picked on the map as a grid of 24 hour rows by 60 minute
// columns, with a cell at every minute at which the point sends the
// selected train onto the branch. Over it short-lived marks where a
// selected train has just passed the point (red, blue while the diagram
// wizard runs), fading with their lifetime, and the time marker. The
// window only shows; it closes itself once the point has no schedule any
// more (its piece removed).

constexpr int kPointDetailWidth = 522;
constexpr int kPointDetailHeight = 426;

// One frame of window 29 at opacity `alpha`; the position passed is not
// used (the window keeps to the screen's bottom right corner).
void DrawPointDetailWindow(int x, int y, int alpha);
