#pragma once
#include "render/ModelTexture.h"

#include <cstdint>
#include <map>
#include <string>
#include <strings.h>
#include <vector>

// Made-up texture pointers must never reach a texture's own reference
// counting: while this lives, the references the model code takes and gives
// back are counted in a table instead. Whatever holds such pointers (models,
// model tables) must let them go before it ends.
class FakeTextureReferences {
public:
    FakeTextureReferences() : m_Previous(GetXTextureReferenceOps())
    {
        SetXTextureReferenceOps(XTextureReferenceOps{[](XTexture* t) { ++Counts()[t]; }, [](XTexture* t) { --Counts()[t]; }});
    }
    ~FakeTextureReferences() { SetXTextureReferenceOps(m_Previous); }
    FakeTextureReferences(const FakeTextureReferences&) = delete;
    FakeTextureReferences& operator=(const FakeTextureReferences&) = delete;

    static std::map<XTexture*, int>& Counts()
    {
        static std::map<XTexture*, int> counts;
        return counts;
    }

private:
    XTextureReferenceOps m_Previous;
};

// Texture tables without a graphics device: packages are numbered tables of
// names, and a texture is a distinct made-up pointer per (table, name).
class FakeModelTextures : public IModelTextureTables {
public:
    // Adds a texture to a package (created on first use) and returns it.
    XTexture* Add(int package, const std::string& name)
    {
        const auto key = std::make_pair(package, Lower(name));
        auto it = m_Textures.find(key);
        if (it == m_Textures.end())
            it = m_Textures.emplace(key, reinterpret_cast<XTexture*>(static_cast<uintptr_t>(0x1000 + 16 * m_Textures.size())))
                     .first;
        return it->second;
    }
    XTexture* Get(int package, const std::string& name) const
    {
        const auto it = m_Textures.find(std::make_pair(package, Lower(name)));
        return it == m_Textures.end() ? nullptr : it->second;
    }
    // A table pointer stands for its package number.
    static CTextureTable* Table(int package)
    {
        return reinterpret_cast<CTextureTable*>(static_cast<uintptr_t>(package + 1) * 8);
    }
    static int PackageOf(CTextureTable* table)
    {
        return table ? static_cast<int>(reinterpret_cast<uintptr_t>(table) / 8) - 1 : -1;
    }

    CTextureTable* GetCurrentTextureTable() override { return m_Current; }
    void SetCurrentTextureTable(CTextureTable* table) override { m_Current = table; }
    CTextureTable* GetPackageTextureTable(int package) override
    {
        for (const auto& [key, texture] : m_Textures)
            if (key.first == package)
                return Table(package);
        return nullptr;
    }
    XTexture* FindTexture(CTextureTable* table, const char* name) override
    {
        Lookups.push_back(std::to_string(PackageOf(table)) + ":" + name);
        if (!table)
            return nullptr;
        return Get(PackageOf(table), name);
    }

    std::vector<std::string> Lookups;

private:
    static std::string Lower(std::string text)
    {
        for (char& c : text)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return text;
    }

    FakeTextureReferences m_References;
    std::map<std::pair<int, std::string>, XTexture*> m_Textures;
    CTextureTable* m_Current = nullptr;
};

// Counts texture references while it lives.
class TextureReferenceCounter : public FakeTextureReferences {
public:
    TextureReferenceCounter() { Counts().clear(); }
    int Count(XTexture* texture) const { return Counts().count(texture) ? Counts().at(texture) : 0; }
    bool AllReleased() const
    {
        for (const auto& [texture, count] : Counts())
            if (count != 0)
                return false;
        return true;
    }
};
