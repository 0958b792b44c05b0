#include "platform/PlatTextInput.h"

#include <SDL.h>

void PlatSetTextInput(bool on)
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}
