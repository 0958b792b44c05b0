#pragma once
#include <string>

// Reads string values of an INI file.
class Profile {
public:
    Profile() = default;

    // "TrainDataJ" names "TrainDataJ.ini"; a name that already ends in a
    // three-letter extension is taken as it is.
    void SetFile(const std::string& name);
    const std::string& GetFile() const { return m_Path; }

    // The value of the key, or "ERR" when the file, section or key is
    // missing. Values are cut at 1,023 characters.
    const std::string& GetString(const std::string& section, const std::string& key);

private:
    std::string m_Value;
    std::string m_Path;
};
