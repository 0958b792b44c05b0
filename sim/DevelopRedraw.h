#pragma once
// The development's request that the map scene be rebuilt after it changed
// what stands on the map.

// Raises the scene's development flag (bit 0 of ObjectSceneFlag) and, with
// structures, its structure flag too (bit 0 of StructureSceneFlag), for
// changes that reach the structures and track; nothing without a scene.
void RequestDevelopRedraw(bool structures = false);
