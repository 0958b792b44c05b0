// The star dome, full path: as the sky domes.
#include "SkyVS.glsl"
