#pragma once
// Textures as the model code sees them: the graphics layer's textures. The
// model code never looks into one; it passes them on, compares them, and
// counts the references it holds through the operations below.
#include "platform/GfxResources.h"

using XTexture = GfxTexture;

// A named texture table of a resource package (graphics layer).
class CTextureTable;

// Reference counting of the textures materials hold. The texture's own
// AddRef and Release unless other operations are installed (tests that hand
// out made-up texture pointers install their own and put these back).
struct XTextureReferenceOps {
    void (*AddRef)(XTexture* texture);
    void (*Release)(XTexture* texture);
};
void SetXTextureReferenceOps(const XTextureReferenceOps& ops);
XTextureReferenceOps GetXTextureReferenceOps();
// The texture's own reference counting.
XTextureReferenceOps DefaultXTextureReferenceOps();
// Both do nothing for null.
void AddXTextureRef(XTexture* texture);
void ReleaseXTextureRef(XTexture* texture);

// What the model loaders ask of the graphics library object: its texture
// tables, by package index, and the current table that name lookups use.
class IModelTextureTables {
public:
    virtual ~IModelTextureTables() = default;
    virtual CTextureTable* GetCurrentTextureTable() = 0;
    virtual void SetCurrentTextureTable(CTextureTable* table) = 0;
    // The table of a resource package; null when the package is not loaded or
    // the index is outside the package table.
    virtual CTextureTable* GetPackageTextureTable(int packageIndex) = 0;
    // The texture of the table's entry named `name`, compared without regard
    // to case; null when there is none or the table is null. No reference is
    // added.
    virtual XTexture* FindTexture(CTextureTable* table, const char* name) = 0;
};
