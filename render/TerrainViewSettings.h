#pragma once
// The terrain's view settings as the options screen applies them: the
// height cut and the view height limit. Each change walks the visible
// terrain again with the scene's camera, follows with the track mask, and
// asks for the map scene and the renderer's visibility to be rebuilt.
#include <cstdint>

void SetTerrainDisplayMode(int32_t flag);
void SetViewHeightLimit(float limit);
