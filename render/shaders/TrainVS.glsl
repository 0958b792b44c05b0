// Train cars above the ground, full path: lit as the structures.
#include "StructVS.glsl"
