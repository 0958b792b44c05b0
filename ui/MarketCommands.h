#pragma once
// The commands of the market windows (26 stock exchange, 27 bank, 28 real
// estate) while one of them is the active window: the three tabs that
// switch between them in place, the close key, and each window's own
// dealings.
//
// Stock exchange: the buy and sell modes, choosing a listed company in the
// list (its rows and its scroll bar), the order-size list, and the order
// itself. Choosing sell mode or another company makes the sell order the
// whole holding; with the commentary option (65) on, the company's
// commentary goes to the comment window.
//
// Bank: the loan term, choosing a loan in the list, the list of loan
// amounts, borrowing and repaying. Outside map construction a loan is
// refused when the loans would pass 60 % of the total assets net of the
// loans; all 50 loan records in use refuse it too.
//
// Real estate: the category, choosing a property in the list, showing it
// on the map and selling it (80 % of its appraised price credited, 8 %
// charged as a fee; material factories are not sold here).
//
// Every dealing is refused once the game is over.

// The dispatch's step for the active windows 26 to 28. True when the
// command acted and the frame's dispatch ends there.
bool HandleMarketWindowCommand(int command);

// A row (command 512 + k) of the order-size list of the stock exchange or
// of the loan-amount list of the bank while it is open: the row's value is
// taken and the list closes. True when the row was taken; any other command
// leaves the list open and the dispatch goes on.
bool HandleMarketGuideRow(int command);

// With the commentary option (65) on, the selected company's commentary
// (its description, or its name when it has none) goes to the comment
// window. The commands call it when a company or a mode is chosen; so does
// the opening of the stock exchange.
void PostSelectedStockCommentary();

// The block the camera looks at to show the selected property of the
// real-estate list: the middle of the property's footprint, at the
// property's level. All three are 0 when the selection names no entry.
void GetSelectedPropertyBlock(int* x, int* y, int* level);
