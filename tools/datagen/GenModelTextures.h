#pragma once
#include <map>
#include <string>
#include <utility>

// The textures the sample models name, collected while the models are made
// and then painted into their resource packages of "Data\xpr.bin".
class GenModelTextures {
public:
    // Records that the package (an index of the resource package table)
    // holds the texture; returns the name for the material. Variant names
    // bring their companions along ("_s_roof.tga" adds "_sn_roof.tga",
    // "_h_tree.tga" the other seasons and the snow texture).
    const std::string& Use(int package, const std::string& name);
    // Paints every recorded texture into the archive. False on a name clash.
    bool AddToArchive(const char* archivePath) const;
    size_t Count() const { return m_Textures.size(); }

private:
    void Record(int package, const std::string& name);
    std::map<std::pair<int, std::string>, bool> m_Textures;
};
