#pragma once
#include "math/VectorTypes.h"
#include "render/XFileWriter.h"

#include <string>

class GenModelTextures;

// A structure type that carries aircraft-warning lights, as a model of its
// is built: the type, its footprint and height, and its lights in the
// model's space (the catalogue's fixed lists).
struct LitStructureShape {
    int Category = 0;
    int Index = 0;
    // Half the footprint across (x) and along (z), and the height of the
    // type's levels.
    float HalfX = 0.0f;
    float HalfZ = 0.0f;
    float Height = 0.0f;
    const Vector3* Lights = nullptr;
    int LightCount = 0;
};

// The model of a lit structure type, shaped so that every light stands on
// it: on the corners and edges of a tower's shaft, on a roof's parapet, on
// the corners of the platforms of a tapering tower and on its mast.
XWriteFile MakeLitStructure(const std::string& name, int package, const LitStructureShape& shape, bool low,
                            GenModelTextures& textures);
