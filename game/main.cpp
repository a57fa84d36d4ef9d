// The game's entry point: a window, start-up, and the event loop.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>

#include "game/StartGame.h"

int main(int, char** argv) {
#if defined(__linux__)
    // Without a display SDL may fall back to a driver that shows nothing.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER")) {
        std::fprintf(
            stderr,
            "No display found: Morvane Vaultrix needs a graphical display (set DISPLAY, or run it under xvfb-run).\n");
        return 1;
    }
#endif
    eng::RuntimeOptions opt;
    opt.headless = false;
    opt.assetDir = MV_ASSET_DIR;
    // A build moved elsewhere finds its pictures beside the program.
    std::error_code ec;
    auto beside = std::filesystem::path(argv[0]).parent_path() / "assets";
    if (!std::filesystem::exists(opt.assetDir, ec) && std::filesystem::exists(beside, ec))
        opt.assetDir = beside.string();
    try {
        eng::Runtime rt(opt);
        game::StartedGame started(rt);
        return rt.runWindow();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Morvane Vaultrix cannot start: %s\n", e.what());
        std::fprintf(stderr, "It needs a graphical display (set DISPLAY, or run it under xvfb-run).\n");
        return 1;
    }
}
