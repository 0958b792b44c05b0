// DovrinBench: the benchmark program. It reads Dovrin.ini in the current
// directory and its data below it, so it is started in its run folder.
//
// For development and tests, DOVRIN_SCREENSHOT=<file.png> writes the back
// buffer of frame DOVRIN_SCREENSHOT_FRAME (60 unless set) to that file.
#include "app/DovrinApp.h"

#include <cstdlib>
#include <string>

int main()
{
    CDovrinApp app;
    if (const char* path = std::getenv("DOVRIN_SCREENSHOT"); path && *path) {
        unsigned long frame = 60;
        if (const char* text = std::getenv("DOVRIN_SCREENSHOT_FRAME"); text && *text)
            frame = std::strtoul(text, nullptr, 10);
        app.RequestScreenshot(path, static_cast<uint32_t>(frame == 0 ? 1 : frame));
    }
    return app.Main();
}
