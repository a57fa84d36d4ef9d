// A headless runtime on a virtual clock, with a fresh documents folder, and
// the game once it is started on it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Game.h"
#include "game/StartGame.h"
#include "platform/Runtime.h"
#include "support/LiveCounts.h"
#include "support/SceneLog.h"

namespace testing_support {

inline std::string freshDir(const std::string& tag) {
    namespace fs = std::filesystem;
    static int counter = 0;
    fs::path p = fs::temp_directory_path() /
                 ("mv-test-" + std::to_string(::getpid()) + "-" + tag + "-" + std::to_string(++counter));
    fs::remove_all(p);
    fs::create_directories(p);
    return p.string();
}

struct HeadlessOptions {
    std::string platform = "Linux";
    bool onDevice = false;
    std::string documentsDir;  // empty: a fresh one
    // What the game's blocking waits do meanwhile (the runtime never sleeps headless).
    std::function<void(int ms)> whileBlocked;
};

// Owns a runtime for one test, and the game started on it.
class Headless {
public:
    explicit Headless(HeadlessOptions o = {}) {
        eng::RuntimeOptions opt;
        opt.headless = true;
        opt.assetDir = MV_ASSET_DIR;
        opt.documentsDir = o.documentsDir.empty() ? freshDir("docs") : o.documentsDir;
        opt.platformName = o.platform;
        opt.onDevice = o.onDevice;
        opt.echoConsole = false;
        opt.headlessBlock = o.whileBlocked;
        rt = std::make_unique<eng::Runtime>(opt);
        recordScenes(*rt);
    }
    eng::Runtime& operator*() { return *rt; }
    eng::Runtime* operator->() { return rt.get(); }
    // Runs start-up as the program does.
    void start() { started.emplace(*rt); }
    // The state of the game started (start must have run).
    game::GameState& game() { return started.value().state(); }
    // Starts the game and goes straight to a scene, as a loading scene would.
    void startAt(const std::string& scene) {
        start();
        rt->advance(1000);
        rt->scenes().gotoScene(scene);
        rt->frame();
    }
    std::unique_ptr<eng::Runtime> rt;
    std::optional<game::StartedGame> started;  // ends before the runtime
};

}  // namespace testing_support
