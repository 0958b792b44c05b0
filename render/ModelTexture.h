#pragma once
// Textures as the model code sees them. They are objects of the graphics
// layer: the model code never looks into one, it only passes them on,
// compares them, and counts references through the operations below.
struct XTextureObject;
using XTexture = XTextureObject;

// A named texture table of a resource package (graphics layer).
class CTextureTable;

// Reference counting of textures, installed once by the graphics layer.
// Until then textures are not counted.
struct XTextureReferenceOps {
    void (*AddRef)(XTexture* texture);
    void (*Release)(XTexture* texture);
};
void SetXTextureReferenceOps(const XTextureReferenceOps& ops);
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
