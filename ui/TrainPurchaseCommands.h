#pragma once
// The commands of the train purchase window (35) while it is the active
// window: choosing a type in the list (its rows and its scroll bar), the
// formation drop-down and its list, the sort order, the purchase itself,
// and the two ways back (to the train window, or closing both windows).
//
// The purchase buys the chosen type in the chosen formation length for
// every marked train slot that is free, charging each train's price to the
// company; it is refused after the game is over, for a type not offered
// for purchase, for a high-speed type before its line is open (and always
// in map construction), and when the company cannot pay for all the trains.

// The dispatch's step for the active window 35. True when the command
// acted and the frame's dispatch ends there.
bool HandleTrainPurchaseCommand(int command);

// A row (command 512 + k) of the formation list while it is open from the
// drop-down box: the chosen type's formation length becomes its shortest
// formation + k and the list closes. True when the row was taken; any other
// command leaves the list open and the dispatch goes on.
bool HandleTrainPurchaseGuideRow(int command);

// With the commentary option (66) on, the chosen type's display text goes
// to the comment window. The commands call it when a type is chosen; so do
// the opening of window 35 and the tracking panel when they choose one.
void PostSelectedTypeCommentary();
