/*
 * Looks through the extensions the X server offers, and can return true only in a build that has
 * both SDL's X11 driver and MV_HAVE_X11.
 */
#include "platform/CpuDisplay.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <initializer_list>

namespace eng {

bool displayRasterizesOnCpu(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11) && defined(MV_HAVE_X11)
    SDL_SysWMinfo wm;
    // SDL reads this version before it fills wm, so it must be set first.
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return false;
    int opcode = 0, event = 0, error = 0;
    for (const char* direct : {"DRI3", "DRI2", "NV-GLX"})
        if (XQueryExtension(wm.info.x11.display, direct, &opcode, &event, &error)) return false;
    return true;
#else
    (void)window;
    return false;
#endif
}

}  // namespace eng
