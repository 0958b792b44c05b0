// Train cars, full path, while the cursor box is shown.
#include "StructCursorPS.glsl"
