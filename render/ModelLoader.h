#pragma once
#include "render/ModelTexture.h"

#include <cstddef>
#include <string>

class CXModel;

// The texture side of one model load: where the resolver looks texture file
// names up. Built for the length of one load.
struct TextureResolveContext {
    // The table searched first (the current table of the graphics library
    // during the load); null for none.
    CTextureTable* TextureTable = nullptr;
    // Package searched next; -1 for none.
    int FallbackPackageIndex = -1;
    IModelTextureTables* Tables = nullptr;
    // Recorded for the caller; the resolver does not use it.
    std::string Directory;
};

// The texture resolver of model loads: the name is lower-cased and cut to
// the part after its last "\"; it is looked up in the context's table (the
// current one), then in the fallback package's table. Never creates a
// texture, so `owned` is 1 only when nothing was found without any table to
// search.
void ResolveModelTexture(void* context, const char* name, XTexture** texture, int* owned);

// Loads an X-file model held in memory with its textures resolved in a
// resource package (made the current table for the load; -1 for none) and a
// fallback package. The model records both indices. Returns the loader's
// result. This is what the graphics library's model loading does.
int LoadModelFromPackage(IModelTextureTables& tables, CXModel& model, int packageIndex, int fallbackPackageIndex,
                         const void* bytes, size_t size);
// The same with an explicit texture table (made current when given) and the
// fallback package 2 ("models\train\share"); package index -1. Used for the
// train models.
int LoadModelWithTextureTable(IModelTextureTables& tables, CXModel& model, CTextureTable* table, const void* bytes,
                              size_t size, const char* directory);
