/*
 * Creates the settings file when it is missing and repairs the keys that Read flags, changing the
 * field in memory first and then writing it out. Keys that were accepted are left as they are in
 * the file.
 */
#include "settings/AppProfileEditor.h"

#include "platform/PlatPath.h"

#include <cstdio>

CDVNAppProfileEditor& GetProfileEditor()
{
    static CDVNAppProfileEditor editor;
    return editor;
}

void CDVNAppProfileEditor::CreateDefaultFile()
{
    // Opening for writing empties an existing file, so keys other than those written below are
    // lost.
    if (FILE* f = std::fopen(Path.c_str(), "wb"))
        std::fclose(f);
    SetDefaults();
    WriteAdapter();
    WriteFormat();
    WriteDeviceSize(DeviceWidth, DeviceHeight);
    WriteWindow();
    WriteWindowSize(Width, Height);
    WriteMultiSampleType(MultiSampleType);
    WritePosition(PosX, PosY);
    WriteTextureLevel();
    WriteMipmap();
    WriteSimple();
    WriteBgm();
    WriteEffect();
    WriteLocSoftware();
}

bool CDVNAppProfileEditor::Load()
{
    if (!PlatFileExists(Path)) {
        CreateDefaultFile();
        return true;
    }
    uint32_t flags = 0;
    if (Read(&flags))
        return true;

    // Adapter, format and size are reset together because the default size is picked from the
    // modes of adapter 0.
    if (flags & (kProfileBadAdapter | kProfileBadFormatOrSize)) {
        Adapter = 0;
        Format = 22;
        ChooseDefaultResolution(&DeviceWidth, &DeviceHeight);
        WriteAdapter();
        WriteFormat();
        WriteDeviceSize(DeviceWidth, DeviceHeight);
    }
    if (flags & kProfileBadWindow) {
        Window = 1;
        WriteWindow();
    }
    // This repair follows those of the adapter, format and window because the supported type
    // depends on all three.
    if (flags & kProfileBadMultiSample) {
        MultiSampleType = DefaultMultiSampleType(Window != 0, Format, Adapter);
        WriteMultiSampleType(MultiSampleType);
    }
    if (flags & kProfileBadTextureLevel) {
        TextureLevel = 1;
        WriteTextureLevel();
    }
    if (flags & kProfileBadMipmap) {
        Mipmap = 1;
        WriteMipmap();
    }
    if (flags & kProfileBadSimple) {
        Simple = 1;
        WriteSimple();
    }
    if (flags & kProfileBadLocSoftware) {
        LocSoftware = 0;
        WriteLocSoftware();
    }
    return true;
}
