#pragma once

// Scrolling the purchase window's list of train types (g_TrainTypeList) so
// that a type stands where the player looks for it, and the small answers
// about the selected type that the purchase window asks. The window shows
// g_TypeListRows rows from the list's first row.
#include <string>

// Makes the selected train's type the list's selected type and, when its
// row is not shown, scrolls the list so that it stands in the middle, as
// far as the list's ends allow. Nothing while the selected train's slot is
// free or its type is unknown or not offered.
void ShowSelectedTrainTypeInList();
// Scrolls the list so that the selected type stands in the middle of the
// shown rows, as far as the list's ends allow. Nothing while the selected
// type is unknown or not offered.
void CentreTypeListOnSelectedType();
// The selected type's minimum number of cars; -1 when the type is unknown.
int GetSelectedTypeMinCars();
// The selected type's display text; empty when the type is unknown.
std::u16string GetSelectedTypeName();
