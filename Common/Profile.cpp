/*
 * Builds an INI path from a name and reads string values through it.
 */
#include "Common/Profile.h"

#include "platform/PlatProfileIni.h"

void Profile::SetFile(const std::string& name)
{
    // Only the fourth character from the end counts: "a.ini" stays, "a.b" becomes "a.b.ini".
    if (name.size() >= 4 && name[name.size() - 4] == '.')
        m_Path = name;
    else
        m_Path = name + ".ini";
}

const std::string& Profile::GetString(const std::string& section, const std::string& key)
{
    m_Value = PlatGetProfileString(section, key, "ERR", m_Path);
    if (m_Value.size() > 1023)
        m_Value.resize(1023);
    // This refers to a member, so the next call overwrites it.
    return m_Value;
}
