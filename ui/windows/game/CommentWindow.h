#pragma once

// Window 53, the comment window: a free text posted by the game (a stock's
// or a train type's commentary) in a text box, with the face of the advisor
// who comments, at the position its opener gave the window.
void DrawCommentWindow(int x, int y, int alpha);
