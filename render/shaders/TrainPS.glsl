// Train cars, full path: as the structures, windows lit by the car's light
// at night.
#include "StructPS.glsl"
