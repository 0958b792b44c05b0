#pragma once
// The train models' source in the game: "Data\train_mod.bin" and
// "Data\train_tex.bin" as mapped pack archives, models read with our X-file
// loader and texture sets made on the graphics device. With the SIMPLE
// setting on, the semi-transparent texels of a loaded model's textures are
// made opaque.
#include "render/MappedPackFile.h"
#include "trains/TrainModels.h"

#include <cstdint>

class IModelTextureTables;

class CArchiveTrainModelSource : public ITrainModelSource {
public:
    // `tables`: the graphics library whose texture lookups the model loads
    // use (null: models load without textures).
    CArchiveTrainModelSource(IModelTextureTables* tables, const char* modelArchive, const char* textureArchive);

    bool Open() override;
    void Close() override;
    CTextureTable* LoadTextureSet(const std::string& folder) override;
    void ReleaseTextureSet(CTextureTable* table) override;
    CXModel* LoadModel(const std::string& directory, const std::string& name, CTextureTable* table) override;
    void DeleteModel(CXModel* model) override;

    CMappedPackFile& ModelArchive() { return m_Models; }
    CMappedPackFile& TextureArchive() { return m_Textures; }

private:
    IModelTextureTables* m_Tables;
    std::string m_ModelPath;
    std::string m_TexturePath;
    CMappedPackFile m_Models;
    CMappedPackFile m_Textures;
};

// The SIMPLE fix of one texel level: 32-bit ARGB texels with alpha 101..254
// get alpha 255; 16-bit 4-4-4-4 texels with alpha 6..14 get alpha 15.
// `format` is the level's graphics format; other formats stay as they are.
void MakeTexelsOpaque(int32_t format, uint8_t* texels, uint32_t width, uint32_t height, uint32_t pitch);
// The same for every level of every material texture of the model.
void MakeModelTexturesOpaque(CXModel& model);
