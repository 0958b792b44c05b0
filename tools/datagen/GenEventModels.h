#pragma once
// The event object models of "Data\special.bin": the airship with its
// propeller, the helicopter with its rotor, the seagull, the jet (gear up and
// down), Santa's sleigh, the ship, the container freighter and its four
// container loads, the UFO and its ring, the whale, the truck with its
// trailer and loads, the construction crane and its jib, the marker arrow
// and the two boxes. Sized for the city: a map cell is 20 units, a level 20
// units high; every craft faces -z (the way it moves at heading 0).
#include "GenGeometry.h"
#include "GenModelTextures.h"
#include "render/XFileWriter.h"

#include <string>

// A model of one mesh under a root frame (GenModels.cpp).
XWriteFile SingleMesh(const GenMesh& mesh, const std::string& name, const Matrix4* transform = nullptr);

// The model of event row `name` (the model name of the row), its textures
// recorded in `textures`.
XWriteFile MakeEventObject(const std::string& name, int package, GenModelTextures& textures);
