#pragma once
// The texts of a train type that the train lists, the train window and the
// purchase window show: its display name in the current language and the
// text of its class. The texts are owned by the type catalogue and the
// language texts; callers copy what they keep.
#include <cstdint>

// The type's name: empty for an id without a record; in Japanese the
// record's own name; in other languages the language text before the type's
// first description text, or the record's Latin-letter name for a type
// without language texts (also when the language table holds no text there).
const char16_t* GetTrainTypeName(int32_t typeId);

// The class text (g_TrainClassNames) of the type's class; empty for an id
// without a record or a class outside 0..8.
const char16_t* GetTrainClassName(int32_t typeId);

