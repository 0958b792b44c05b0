/*
 * Supplies train models and texture sets from two pack archives. Open must come first, as both
 * loaders give null while their archive is closed. The caller loads a folder's texture set, passes
 * it to LoadModel for the models that use it, and later hands both back through the matching
 * release calls. When the Simple setting is on, a freshly loaded model has its textures rewritten
 * in place, level by level, before the caller gets it.
 */
#include "trains/TrainModelArchives.h"

#include "Common/CTextureTable.h"
#include "render/ModelLoader.h"
#include "render/ModelTables.h"
#include "render/TextureLoaders.h"
#include "render/XModel.h"
#include "settings/AppProfile.h"

#include <cstring>
#include <memory>

namespace {

// Model loads without a graphics library: no table holds a texture.
class CNoTrainTextureTables : public IModelTextureTables {
public:
    CTextureTable* GetCurrentTextureTable() override { return m_Current; }
    void SetCurrentTextureTable(CTextureTable* table) override { m_Current = table; }
    CTextureTable* GetPackageTextureTable(int) override { return nullptr; }
    // Searches the table it is handed, not m_Current; a null table or name finds nothing.
    XTexture* FindTexture(CTextureTable* table, const char* name) override
    {
        return table && name ? CTextureTable::Find(table, name) : nullptr;
    }

private:
    CTextureTable* m_Current = nullptr;
};

// Texture sets keep their whole mip chain.
bool LoadTrainTexture(const void* data, uint32_t size, uint32_t mipLevels, TextureTableEntry* entry)
{
    GfxImageInfo info;
    return LoadTextureFromMemory(mipLevels, &entry->Texture, data, size, &info);
}

constexpr uint32_t kTrainTextureMipLevels = 0;

} // namespace

CArchiveTrainModelSource::CArchiveTrainModelSource(IModelTextureTables* tables, const char* modelArchive,
                                                   const char* textureArchive)
    : m_Tables(tables), m_ModelPath(modelArchive ? modelArchive : ""),
      m_TexturePath(textureArchive ? textureArchive : "")
{
}

bool CArchiveTrainModelSource::Open()
{
    // The second archive is not tried when the first fails, and the first stays open when the
    // second fails, so a caller clears up with Close.
    return m_Models.Open(m_ModelPath.c_str()) && m_Textures.Open(m_TexturePath.c_str());
}

void CArchiveTrainModelSource::Close()
{
    m_Models.Close();
    m_Textures.Close();
}

CTextureTable* CArchiveTrainModelSource::LoadTextureSet(const std::string& folder)
{
    const std::string prefix = folder + "\\";
    if (!m_Textures.IsOpen() || m_Textures.HasDirectory(prefix.c_str()) == 0)
        return nullptr;
    auto table = std::make_unique<CTextureTable>();
    CMappedPackTextureSource source(m_Textures);
    if (!CTextureTable::LoadPackage(&source, folder, table.get(), kTrainTextureMipLevels, LoadTrainTexture)) {
        // The table may be partly filled. Release runs before the unique_ptr deletes it, the same
        // order as in ReleaseTextureSet.
        CTextureTable::Release(table.get());
        return nullptr;
    }
    return table.release();
}

void CArchiveTrainModelSource::ReleaseTextureSet(CTextureTable* table)
{
    if (!table)
        return;
    CTextureTable::Release(table);
    delete table;
}

CXModel* CArchiveTrainModelSource::LoadModel(const std::string& directory, const std::string& name,
                                             CTextureTable* table)
{
    if (!m_Models.IsOpen() || name.empty())
        return nullptr;
    const std::string path = directory + "\\" + name + ".x";
    const uint32_t size = m_Models.GetSize(path.c_str());
    const unsigned char* data = size ? m_Models.GetData(path.c_str()) : nullptr;
    if (!data)
        return nullptr;
    auto model = std::make_unique<CXModel>();
    CNoTrainTextureTables none;
    IModelTextureTables& tables = m_Tables ? *m_Tables : none;
    // A file that is not a model, or a model without any mesh, is no model.
    if (!LoadModelWithTextureTable(tables, *model, table, data, size, directory.c_str()) || !model->HasMeshData()) {
        model->Release();
        return nullptr;
    }
    // Models loaded with one table share its textures, so a texture can be rewritten more than
    // once. That changes nothing more: a texel raised to full alpha lies outside the range that is
    // altered.
    if (GetAppProfile().Simple)
        MakeModelTexturesOpaque(*model);
    return model.release();
}

void CArchiveTrainModelSource::DeleteModel(CXModel* model)
{
    DeleteXModel(model);
}

// Works in place, row by row. `pitch` is the byte distance between rows and may exceed the bytes
// of the texels, so rows are found by it and any padding stays untouched. Colour bits are kept, as
// only alpha bits are ORed in.
void MakeTexelsOpaque(int32_t format, uint8_t* texels, uint32_t width, uint32_t height, uint32_t pitch)
{
    if (!texels)
        return;
    for (uint32_t y = 0; y < height; ++y) {
        uint8_t* row = texels + static_cast<size_t>(y) * pitch;
        if (format == kFmtA8R8G8B8) {
            for (uint32_t x = 0; x < width; ++x) {
                uint32_t texel;
                std::memcpy(&texel, row + 4 * x, 4);
                const uint32_t alpha = texel >> 24;
                // Alpha 128 becomes 255, while 100 and below keep their transparency, so clear
                // areas stay clear.
                if (alpha >= 101 && alpha <= 254)
                    texel |= 0xFF000000u;
                std::memcpy(row + 4 * x, &texel, 4);
            }
        } else if (format == kFmtA4R4G4B4) {
            for (uint32_t x = 0; x < width; ++x) {
                uint16_t texel;
                std::memcpy(&texel, row + 2 * x, 2);
                const uint32_t alpha = texel >> 12;
                // The same limits in 4 bits: 6 widens to 102 and 5 to 85, on either side of 101.
                if (alpha >= 6 && alpha <= 14)
                    texel = static_cast<uint16_t>(texel | 0xF000u);
                std::memcpy(row + 2 * x, &texel, 2);
            }
        }
    }
}

void MakeModelTexturesOpaque(CXModel& model)
{
    for (CXMeshContainer* container : model.Meshes) {
        if (!container)
            continue;
        for (CXMaterial& material : container->Materials) {
            GfxTexture* texture = material.Texture;
            if (!texture)
                continue;
            for (uint32_t level = 0; level < texture->GetLevelCount(); ++level) {
                GfxSurfaceDesc desc;
                // A level that cannot be described or locked is left as it is, and the other
                // levels still get their turn.
                if (!GfxSucceeded(texture->GetLevelDesc(level, &desc)))
                    continue;
                GfxLockedRect locked;
                if (!GfxSucceeded(texture->LockRect(level, &locked, nullptr, 0)))
                    continue;
                MakeTexelsOpaque(desc.Format, static_cast<uint8_t*>(locked.Bits), desc.Width, desc.Height,
                                 static_cast<uint32_t>(locked.Pitch));
                texture->UnlockRect(level);
            }
        }
    }
}
