// Tells the window's renderer whether the display it opened leaves the GL only
// a rasterizer on the CPU; asked once by the window's screen (WindowScreen.cpp).
#pragma once

struct SDL_Window;

namespace eng {

// True for an X server without direct rendering (DRI3, DRI2) or a vendor GLX
// of its own, as Xvfb or a remote display: Mesa has only its software drivers
// there. Asked of the X server, so no GL driver is loaded (and kept, with its
// memory) to find out. False for every other display.
bool displayRasterizesOnCpu(SDL_Window* window);

}  // namespace eng
