#pragma once
// The texts of a train type for the windows: its display text and the place
// of its texts in the language texts.
#include "trains/TrainCatalogueRecord.h"

#include <cstdint>
#include <string>

// Index of the type's first description text in the language texts, or 0 for
// a type without texts. Each type with texts owns 8 consecutive texts: t - 1
// its short name, t..t+6 its description lines.
int GetTrainNameTextIndex(int32_t typeId);

// The display text of a type: for a type with language texts, text t in the
// current language, then the texts t+1..t+6 each after a line feed, stopping
// at the first empty one; for a type without texts its description in
// language 0 and empty text in the others; empty for a null record. The
// language texts come from g_GameHooks.GetLanguageText (empty texts while it
// is not installed).
std::u16string GetTrainDisplayName(const TrainTypeRecord* record);
