/*
 * Loads models from memory and matches their texture names with textures the tables already hold.
 * Each public loader makes its table current, runs the load through a shared helper and then puts
 * the remembered table back. The current table is the state that ties them together: the resolver
 * searches whichever table is current, so it must be set before the load starts.
 */
#include "render/ModelLoader.h"

#include "render/XModel.h"

namespace {

// The context lives on this stack frame, so the model's pointers to the resolver, the context and
// the tables are cleared after the load, failed or not. The package indices stay in the model.
int LoadWithContext(IModelTextureTables& tables, CXModel& model, CTextureTable* table, int packageIndex,
                    int fallbackPackageIndex, const void* bytes, size_t size, const char* directory)
{
    TextureResolveContext context;
    context.TextureTable = table;
    context.FallbackPackageIndex = fallbackPackageIndex;
    context.Tables = &tables;
    if (directory)
        context.Directory = directory;
    model.TextureResolver = ResolveModelTexture;
    model.LoadContext = &context;
    model.TextureTables = &tables;
    model.PackageIndex = packageIndex;
    model.FallbackPackageIndex = fallbackPackageIndex;
    const int result = model.LoadFromMemory(bytes, size);
    model.TextureResolver = nullptr;
    model.LoadContext = nullptr;
    model.TextureTables = nullptr;
    return result;
}

} // namespace

void ResolveModelTexture(void* context, const char* name, XTexture** texture, int* owned)
{
    auto* resolve = static_cast<TextureResolveContext*>(context);
    std::string file(name ? name : "");
    for (char& c : file)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    // Cutting the folder leaves the bare file name: "Tex\Wall.DDS" becomes "wall.dds". Only
    // backslashes count as separators.
    const size_t slash = file.rfind('\\');
    if (slash != std::string::npos)
        file.erase(0, slash + 1);

    *texture = nullptr;
    *owned = 1;
    if (!resolve || !resolve->Tables)
        return;
    IModelTextureTables& tables = *resolve->Tables;
    // The pointer only tells whether there is a first table; the search itself uses the current
    // one, which the loaders set to the same table. From here on the texture is not owned by the
    // model, even if nothing is found.
    if (resolve->TextureTable) {
        *owned = 0;
        if (XTexture* found = tables.FindTexture(tables.GetCurrentTextureTable(), file.c_str())) {
            *texture = found;
            return;
        }
    }
    if (resolve->FallbackPackageIndex == -1)
        return;
    // The fallback table is current only for this one search. Without the restore, the next
    // texture name of the model would be looked up in the fallback package first.
    CTextureTable* previous = tables.GetCurrentTextureTable();
    tables.SetCurrentTextureTable(tables.GetPackageTextureTable(resolve->FallbackPackageIndex));
    XTexture* found = tables.FindTexture(tables.GetCurrentTextureTable(), file.c_str());
    tables.SetCurrentTextureTable(previous);
    if (found) {
        *owned = 0;
        *texture = found;
    }
}

int LoadModelFromPackage(IModelTextureTables& tables, CXModel& model, int packageIndex, int fallbackPackageIndex,
                         const void* bytes, size_t size)
{
    CTextureTable* remembered = nullptr;
    CTextureTable* table = nullptr;
    // With -1 the table stays null, so the resolver skips its first search and goes straight to
    // the fallback package, even if some table is current.
    if (packageIndex != -1) {
        remembered = tables.GetCurrentTextureTable();
        table = tables.GetPackageTextureTable(packageIndex);
        tables.SetCurrentTextureTable(table);
    }
    const int result =
        LoadWithContext(tables, model, table, packageIndex, fallbackPackageIndex, bytes, size, nullptr);
    if (remembered)
        tables.SetCurrentTextureTable(remembered);
    return result;
}

int LoadModelWithTextureTable(IModelTextureTables& tables, CXModel& model, CTextureTable* table, const void* bytes,
                              size_t size, const char* directory)
{
    CTextureTable* remembered = nullptr;
    if (table) {
        remembered = tables.GetCurrentTextureTable();
        tables.SetCurrentTextureTable(table);
    }
    // The explicit table has no package index, hence -1; names missing from it are looked up in
    // package 2.
    const int result = LoadWithContext(tables, model, table, -1, 2, bytes, size, directory);
    if (remembered)
        tables.SetCurrentTextureTable(remembered);
    return result;
}
