#pragma once

// Scrolling the purchase window's list of train types (g_TrainTypeList) so
// that a type stands where the player looks for it. The window shows
// g_TypeListRows rows from the list's first row.

// Scrolls the list so that the selected type stands in the middle of the
// shown rows, as far as the list's ends allow. Nothing while the selected
// type is unknown or not offered.
void CentreTypeListOnSelectedType();
