#pragma once
// The construction preview of the running frame: the item a construction
// window asks to see, drawn into the preview render target of the graphics
// library object before the scene.
#include "ui/BuildItemPreview.h"

#include <cstdint>

class GfxDevice;

// The model table row a request other than the footprint one (category 40)
// draws: the catalogue's model of (category, item); for a station
// (category 5) 10, 20 or 30 more for variant 1, 2 or 3 and 5 more above
// level 5. -1 when the catalogue gives the item no model.
int32_t ConstructionPreviewModelRow(const BuildPreviewRequest& request);

// Lets the window update its request, then draws it with the preview's own
// camera (the request's pitch and distance, over its target) and light:
// category 40 as its footprint model over every cell of the item's
// footprint, category 6 from the rail models, any other from the structure
// models. The model row drawn goes back into the request's ModelIndex (-1
// when none was drawn). The alpha test, its reference and the viewport are
// as before afterwards. A request whose category is 0 draws nothing.
void RenderConstructionPreview(GfxDevice& device, const BuildPreviewRequest& request);
