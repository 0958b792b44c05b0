#pragma once
// The sky of the sample data: the domes the sky pass draws round the eye
// ("sky_star", "sky01", "sky02", "sky01_cloudy", "sky02_cloudy") and their
// textures: a star field, fair-weather clouds, thin high cloud, a high
// overcast and low broken cloud. The cloud textures are white to grey with
// the cloud in the alpha, so that the background gradient of the time of
// day shows between the clouds; the star texture is black with the stars in
// colour and alpha, added to the sky.
#include "GenModelTextures.h"
#include "GenTga.h"

#include "render/XFileWriter.h"

#include <string>

// The dome of a sky model row (its textures recorded in `textures`).
XWriteFile MakeSkyModel(const std::string& name, GenModelTextures& textures);

// The picture of a sky texture; false when `name` is none of them.
bool PaintSkyTexture(const std::string& name, GenImage* image);
