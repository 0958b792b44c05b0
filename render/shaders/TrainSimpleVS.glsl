// Train cars above the ground, simple path.
#include "StructSimpleVS.glsl"
