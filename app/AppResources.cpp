/*
 * Answers each lookup from a literal or a drawing function; an unknown number gives an empty
 * value, not an error.
 */
#include "app/AppResources.h"

#include "core/ProgramTitle.h"
#include "app/SplashSpinner.h"

std::string LoadResourceString(uint32_t id)
{
    switch (id) {
    case kIdsAppTitle:
        return "Dovrin";
    // The number 100 is also the About box's, so a number identifies a resource only together with
    // its kind.
    case kIdpOleInitFailed:
        return "OLE の初期化に失敗しました。OLE ライブラリのバージョンが正しいことを確認してください。";
    default:
        return std::string();
    }
}

std::vector<uint8_t> LoadBitmapResource(uint32_t id)
{
    switch (id) {
    case kIdbSplash:
        return MakePackedDib24(DrawStartupLogo(kSplashHeight), false);
    case kIdbSplashSpinner:
        return MakePackedDib24(DrawStartupSpinner(), true);
    default:
        return {};
    }
}

StartupPicture LoadIconResource(uint32_t id)
{
    if (id == kIdrMainFrame)
        return DrawProgramIcon();
    return StartupPicture();
}

std::string AboutBoxCaption()
{
    return "Dovrin のバージョン情報";
}

std::string AboutBoxText()
{
    return std::string(kProgramTitle) + "\nバージョン 1.0";
}
