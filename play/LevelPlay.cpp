/*
 * Drives levels on a headless runtime by injecting touches and running frames, and reads the
 * result back from the level's probe. For each shot play calls shoot, which waits with until, has
 * release drag and let go, then waits for the decision and taps if a tap is awaited. Each injected
 * touch is followed by a frame, so no two share one.
 */
#include "play/LevelPlay.h"

#include <filesystem>
#include <stdexcept>

#include <unistd.h>

#include "app/Game.h"
#include "app/ScoreStore.h"
#include "game/StartGame.h"

namespace level_play {

int hoverFramesOf(int run, size_t shot) {
    constexpr int kShift = 9;
    // Run 0 gives 0, 9, 18, then 27 % 23 = 4; 9 and 23 share no factor, so a run repeats a frame
    // only after 23 shots.
    return static_cast<int>((static_cast<size_t>(run) + kShift * shot) % kBobCycleFrames);
}

std::vector<int> hoverFramesOfRun(int run, size_t shots) {
    std::vector<int> f;
    for (size_t k = 0; k < shots; ++k) f.push_back(hoverFramesOf(run, k));
    return f;
}

std::string freshDocuments(const std::string& tag) {
    namespace fs = std::filesystem;
    static int counter = 0;
    const fs::path p = fs::temp_directory_path() /
                       ("mv-play-" + std::to_string(::getpid()) + "-" + tag + "-" + std::to_string(++counter));
    // A folder left by an earlier process with the same id would otherwise bring its old files in.
    fs::remove_all(p);
    fs::create_directories(p);
    return p.string();
}

const game::LevelProbe* levelUnderWay(eng::Runtime& rt) {
    const auto* level = dynamic_cast<const game::LevelScene*>(rt.scenes().current());
    return level ? &level->probe() : nullptr;
}

const game::LevelProbe* Player::scene() { return levelUnderWay(rt_); }

const game::LevelProbe& Player::s() {
    const game::LevelProbe* p = scene();
    if (!p) throw std::runtime_error("no level scene");
    return *p;
}

const game::LevelProbe& Player::enter(int n) {
    rt_.scenes().gotoScene("level" + std::to_string(n));
    rt_.frame();
    return s();
}

void Player::frames(int n) {
    for (int i = 0; i < n; ++i) rt_.frame();
}

bool Player::until(const std::function<bool()>& pred, double maxMs) {
    const double end = rt_.now() + maxMs;
    // pred is tested before each frame and once more after the last, so a condition that already
    // holds costs no frame.
    while (rt_.now() < end) {
        if (pred()) return true;
        rt_.frame();
    }
    return pred();
}

bool Player::ended() { return scene() && scene()->levelEnded; }

bool Player::armed() {
    auto* p = scene();
    return p && p->playLive && !p->shot.inAir() && !p->shot.aiming() && p->camera.side() == game::ViewSide::launcher &&
           p->shot.hoverTween() && !p->shot.hoverTween()->finished;
}

void Player::release(double rx, double ry) {
    const double x0 = game::level::launchX, y0 = game::level::launchY;
    rt_.input().injectTouch(eng::TouchPhase::Began, x0, y0);
    rt_.frame();
    constexpr int kSteps = 4;
    for (int i = 1; i <= kSteps; ++i) {
        // The product is a double before the division, so a drag of 80 goes 20, 40, 60, 80.
        rt_.input().injectTouch(eng::TouchPhase::Moved, x0 + (rx - x0) * i / kSteps, y0 + (ry - y0) * i / kSteps);
        rt_.frame();
    }
    rt_.input().injectTouch(eng::TouchPhase::Ended, rx, ry);
    rt_.frame();
}

bool Player::shoot(const Shot& shot, int hoverFrames) {
    if (!until([this] { return armed() || ended(); }, 10000)) return false;
    if (ended()) return true;
    frames(hoverFrames);
    // Read before the release, as a drop in shotsLeft marks the shot as over.
    const int before = s().shotsLeft;
    release(shot.rx, shot.ry);
    // The shot ends at its first contact or when it leaves the field.
    if (!until([&] { return ended() || s().shotsLeft < before; }, 15000)) return false;
    if (!until([this] { return ended() || s().awaitingTap || armed(); }, 5000)) return false;
    // Only a shot that awaits a tap goes on; an armed ghost here means the scene moved on by
    // itself.
    if (ended() || armed()) return true;
    rt_.advance(shot.waitMs);
    rt_.input().injectTouch(eng::TouchPhase::Began, kTapX, kTapY);
    rt_.frame();
    rt_.input().injectTouch(eng::TouchPhase::Ended, kTapX, kTapY);
    rt_.frame();
    return true;
}

Outcome Player::play(const std::vector<Shot>& shots, const std::vector<int>& hoverFrames) {
    Outcome o;
    for (size_t k = 0; k < shots.size(); ++k) {
        if (ended()) break;
        if (!shoot(shots[k], k < hoverFrames.size() ? hoverFrames[k] : 0)) break;
        ++o.shotsTaken;
    }
    // A decision carried out late (after a ghost that left the field) still counts.
    until([this] { return ended() || armed(); }, 3000);
    return outcome(o);
}

Outcome Player::outcome(Outcome o) {
    const game::LevelProbe& sc = s();
    o.ended = sc.levelEnded;
    o.won = sc.levelEnded && sc.panel.nextButton() != nullptr;
    o.monstersLeft = sc.pieces.monstersLeft();
    o.score = sc.score.points();
    o.girlStanding = sc.pieces.girlsLeft() >= 1;
    return o;
}

namespace detail {

OwnRuntime::OwnRuntime(const std::string& documentsDir) {
    eng::RuntimeOptions opt;
    opt.headless = true;
    opt.assetDir = MV_ASSET_DIR;
    // ownDocuments stays empty for a caller's folder, which the destructor then leaves in place.
    if (documentsDir.empty()) ownDocuments = freshDocuments("docs");
    opt.documentsDir = documentsDir.empty() ? ownDocuments : documentsDir;
    opt.platformName = "Linux";
    opt.echoConsole = false;
    runtime = std::make_unique<eng::Runtime>(opt);
    game = std::make_unique<game::StartedGame>(*runtime);
}

OwnRuntime::~OwnRuntime() {
    // The game goes before the runtime it was built on, and the folder last; the error code keeps
    // a failed removal from throwing out of the destructor.
    game.reset();
    runtime.reset();
    std::error_code ec;
    if (!ownDocuments.empty()) std::filesystem::remove_all(ownDocuments, ec);
}

}  // namespace detail

// OwnRuntime is the first base, so runtime is already set when Player takes its reference.
LevelPlay::LevelPlay(const std::string& documentsDir) : OwnRuntime(documentsDir), Player(*runtime) {
    // Through the first loading scene to the main menu.
    until([this] { return rt().scenes().currentName() == "mainmenu"; }, 3000);
}

std::string LevelPlay::storePath() { return rt().documentsPath(game::kScoreStoreFile); }

void LevelPlay::unlockUpTo(int n) {
    // For n = 4 this saves levels 1, 2 and 3 with a score of 0; n = 1 saves nothing.
    for (int k = 1; k < n; ++k) game::winSave(storePath(), k, 0);
}

}  // namespace level_play
