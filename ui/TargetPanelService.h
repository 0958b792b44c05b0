#pragma once
// What the game set-up asks of the object panels after a load: the
// highlight of the structure that an open panel shows. The point panels
// (windows 29, 31 and the point wizard 33) show the selected track cell,
// the station panels (30, 32 and the station wizard 34) the selected
// station cell, and the building-under-construction window (7) the cell of
// the last cursor pick.

// Highlights the owner of the position the first open panel shows, in the
// order point, station, cursor pick; nothing when none is open or the
// position holds no structure. The caller has cleared the highlight.
void RestorePanelHighlight();
