#pragma once
// The interface language as a test found it - the language and its option,
// the language tables read and the texts installed from them - put back
// when the test ends: a member of the fixture of tests that switch the
// language or start the program, which reads the tables.
#include "core/GameOptions.h"
#include "ui/LanguageTexts.h"

#include <cstring>
#include <memory>

class KeptLanguage {
public:
    KeptLanguage()
        : m_Language(g_LanguageIndex), m_Option(g_OptionTable[kOptionLanguage].value),
          m_TextsLoaded(g_LanguageTextsLoaded), m_NewGameLoaded(g_NewGameTextsLoaded)
    {
        if (m_TextsLoaded || m_NewGameLoaded) {
            m_Tables = std::make_unique<Tables>();
            std::memcpy(m_Tables->Language, g_LanguageTexts, sizeof(LanguageTextGrid));
            std::memcpy(m_Tables->NewGame, g_NewGameTexts, sizeof(NewGameTextGrid));
        }
    }
    ~KeptLanguage()
    {
        ResetLanguageTextsToBuiltIn();
        if (m_Tables) {
            std::memcpy(g_LanguageTexts, m_Tables->Language, sizeof(LanguageTextGrid));
            std::memcpy(g_NewGameTexts, m_Tables->NewGame, sizeof(NewGameTextGrid));
        }
        g_LanguageTextsLoaded = m_TextsLoaded;
        g_NewGameTextsLoaded = m_NewGameLoaded;
        g_LanguageIndex = m_Language;
        g_OptionTable[kOptionLanguage].value = m_Option;
        if (m_Tables)
            InstallLanguageTexts();
    }
    KeptLanguage(const KeptLanguage&) = delete;
    KeptLanguage& operator=(const KeptLanguage&) = delete;

private:
    struct Tables {
        LanguageTextGrid Language;
        NewGameTextGrid NewGame;
    };
    int32_t m_Language;
    int32_t m_Option;
    bool m_TextsLoaded;
    bool m_NewGameLoaded;
    std::unique_ptr<Tables> m_Tables;
};
