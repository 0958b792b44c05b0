// Effect texts (platform/GfxEffect): parsed and their programs made on the
// recording device, then every technique named in the text run pass by pass
// with its parameters set.
#include "fuzz/FuzzSupport.h"

#include "platform/GfxEffect.h"
#include "render/ShaderArchive.h"

#include <cctype>
#include <string_view>

namespace {

// The names that follow `keyword` (and `skip` more words) in the text.
std::vector<std::string> NamesAfter(std::string_view text, std::string_view keyword, int skip)
{
    // A keyword also matches inside a longer word: "techniques" yields the name "s". Callers
    // therefore look each name up and drop those the effect does not know. Repeated names are
    // kept, so a technique mentioned twice is run twice.
    std::vector<std::string> names;
    size_t at = 0;
    // The search resumes just behind the keyword, so it moves forward even when no name follows.
    // The cap of 64 bounds the work one input can cause.
    while ((at = text.find(keyword, at)) != std::string_view::npos && names.size() < 64) {
        at += keyword.size();
        size_t p = at;
        // With skip 1, "parameter float4 Tint" passes over "float4" and stores "Tint"; with skip
        // 0, "technique Main" stores "Main". Punctuation yields an empty word, and an empty last
        // word is not stored.
        for (int word = 0; word <= skip; ++word) {
            while (p < text.size() && std::isspace(static_cast<unsigned char>(text[p])))
                ++p;
            const size_t start = p;
            while (p < text.size() && (std::isalnum(static_cast<unsigned char>(text[p])) || text[p] == '_'))
                ++p;
            if (word == skip && p > start)
                names.emplace_back(text.substr(start, p - start));
        }
    }
    return names;
}

} // namespace

DOVRIN_FUZZ_TARGET(EffectText)
{
    FuzzSetUp();
    GfxDevice* device = FuzzRecordingDevice();
    std::unique_ptr<GfxEffect> effect;
    std::string errors;
    const char* text = reinterpret_cast<const char*>(data);
    // An empty input may come with a null pointer, so a valid empty string stands in for it. Text
    // that does not parse ends the run here.
    if (GfxFailed(GfxEffect::Create(device, size ? text : "", size, &effect, &errors)) || !effect)
        return 0;

    // The input has no terminating zero, so the search is bounded by the size.
    const std::string_view view(text, size);
    const float values[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    std::vector<GfxEffect::Handle> parameters;
    for (const std::string& name : NamesAfter(view, "parameter", 1))
        if (GfxEffect::Handle p = effect->GetParameterByName(name.c_str()))
            parameters.push_back(p);
    for (const std::string& name : NamesAfter(view, "technique", 0)) {
        GfxEffect::Handle technique = effect->GetTechniqueByName(name.c_str());
        if (!technique || GfxFailed(effect->SetTechnique(technique)))
            continue;
        (void)effect->TechniqueName(technique);
        uint32_t passes = 0;
        // A failed Begin or BeginPass skips its matching End or EndPass, so the calls stay paired.
        if (GfxFailed(effect->Begin(&passes, 0)))
            continue;
        for (uint32_t pass = 0; pass < passes; ++pass) {
            if (GfxFailed(effect->BeginPass(pass)))
                continue;
            // Each setter is tried on each parameter whatever its declared type, so mismatched
            // types are exercised too. The results are ignored on purpose.
            for (GfxEffect::Handle p : parameters) {
                effect->SetFloat(p, 0.5f);
                effect->SetVector(p, values);
                effect->SetMatrix(p, values);
                effect->SetTexture(p, nullptr);
                float read[4];
                effect->GetVector(p, read);
            }
            // The parameters changed after BeginPass, so they are committed while the pass is
            // still open.
            effect->CommitChanges();
            effect->EndPass();
        }
        effect->End();
    }
    effect->OnLostDevice();
    return 0;
}

DOVRIN_FUZZ_SEEDS(EffectText)
{
    // The effect texts as the program reads them: the ".fx" entries of the
    // generated shader archive.
    FuzzSetUp();
    std::vector<uint8_t> archiveBytes;
    if (!FuzzReadFile(context.RunDir + "/Data/Shader.bin", archiveBytes))
        return;
    // LoadShaderArchive takes no path, so the archive is copied to where it is looked for under
    // the work folder.
    FuzzWriteFile("data/Shader.bin", archiveBytes.data(), archiveBytes.size());
    CShaderArchive archive;
    {
        // The inner block ends the stay in the work folder as soon as the archive is loaded, also
        // on the early return.
        FuzzInWorkDir inWorkDir;
        if (!LoadShaderArchive(&archive))
            return;
    }
    for (const ShaderArchiveEntry& entry : archive.m_Entries) {
        // The length test comes first because size() - 3 would wrap round for a shorter name.
        if (entry.Name.size() < 3 || entry.Name.compare(entry.Name.size() - 3, 3, ".fx") != 0)
            continue;
        const uint8_t* bytes = archive.m_Buffer.data() + entry.Offset;
        AddSeed("Shader.bin/" + entry.Name, std::vector<uint8_t>(bytes, bytes + entry.Size), seeds);
    }
}
