#include "platform/Runtime.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/DocumentFiles.h"
#include "platform/Screen.h"

namespace eng {

namespace {
namespace fs = std::filesystem;
}  // namespace

Runtime::Runtime(RuntimeOptions opt)
    : opt_(std::move(opt)), stage_(newLooseGroup(ref())), dialogLayer_(newLooseGroup(ref())),
      alerts_(*dialogLayer_, listeners_), services_(serviceBackend(), alerts_, timers_, opt_.platformName),
      assets_(opt_.assetDir, [this](const std::string& line) { services_.print(line); }),
      input_(*stage_, *dialogLayer_, listeners_),
      scenes_(ref(), tweens_, [this](const std::string& line) { services_.print(line); }) {
    stage_->name = "stage";
    dialogLayer_->name = "dialogs";
    docDir_ = opt_.documentsDir;
    if (docDir_.empty()) {
        if (char* p = SDL_GetPrefPath("Morvane", "Vaultrix")) {
            docDir_ = p;
            SDL_free(p);
        }
    }
    // Nothing is ever written outside the documents folder: without one the
    // folder's name stays empty and the game saves nothing.
    if (!makeFolder(docDir_)) {
        services_.print("The documents folder " +
                        (docDir_.empty() ? std::string("(") + SDL_GetError() + ")" : docDir_) +
                        " could not be made: nothing will be saved");
        docDir_.clear();
    }
    IMG_Init(IMG_INIT_PNG);
    if (!opt_.headless) {
        std::string err;
        screen_ = makeWindowScreen(assets_, fonts_, opt_.windowWidth, opt_.windowHeight, err);
        if (!screen_) {
            cutObjectsOff();  // what goes with the half-made runtime reaches none of it
            throw std::runtime_error("No display could be opened (" + err + ")");
        }
        audio_ = std::make_unique<Audio>(makeSdlAudio(), assets_);
    } else {
        screen_ =
            makeHeadlessScreen(assets_, fonts_, opt_.surfaceWidth, opt_.surfaceHeight, opt_.headlessCopiesAsWindow);
        auto silent = std::make_unique<HeadlessAudio>();
        headlessAudio_ = silent.get();
        audio_ = std::make_unique<Audio>(std::move(silent), assets_);
    }
}

Runtime::~Runtime() {
    scenes_.shutdown();
    alerts_.cancelAll();
    timers_.cancelAll();
    tweens_.cancelAll();
    physics_.stop();
    listeners_.clear();
    stage_->removeSelf();
    dialogLayer_->removeSelf();
    released_.clear();
    physics_.reclaim();
    audio_.reset();
    screen_.reset();
    cutObjectsOff();
}

// --- Frames

void Runtime::frame() {
    ++frames_;
    now_ = frames_ * 1000.0 / kFramesPerSecond;
    timers_.setNow(now_);
    tweens_.setNow(now_);
    input_.deliver([this] { safePoint(); });
    safePoint();
    timers_.update(now_);
    safePoint();
    tweens_.update(now_);
    safePoint();
    physics_.step();
    safePoint();
    listeners_.runFrame();
    safePoint();
    updateSprites();
    audio_->update();
    safePoint();
}

void Runtime::advance(double ms) {
    // The virtual clock moves by ms; every frame whose time has come runs.
    target_ = std::max(target_, now_) + ms;
    while ((frames_ + 1) * 1000.0 / kFramesPerSecond <= target_ + 1e-6) frame();
}

void Runtime::safePoint() {
    scenes_.process();
    // What was cleaned or removed during the phase goes now, outside any callback.
    scenes_.reclaim();
    physics_.reclaim();
    released_.clear();
}

void Runtime::keepUntilSafePoint(ObjPtr o) {
    if (o) released_.push_back(std::move(o));
}

void Runtime::deliverInput() {
    input_.deliver([this] { safePoint(); });
    safePoint();
}

void Runtime::windowEvent(const SDL_Event& ev) {
    switch (input_.windowEvent(ev, screen_->sdlWindow())) {
        case WindowInput::Quit:
            // The exit event reaches the listeners before the loop ends.
            deliverInput();
            quit_ = true;
            break;
        case WindowInput::Resized: screen_->sizeChanged(); break;
        case WindowInput::Suspended:
            // The suspend is heard at once; then everything stands still.
            deliverInput();
            audio_->pause();
            minimised_ = true;
            break;
        case WindowInput::Resumed:
            // The resume is heard in the next frame.
            audio_->resume();
            minimised_ = false;
            restored_ = true;
            break;
        case WindowInput::Queued: break;
    }
}

int Runtime::passWallTime(double ms) {
    // The turn that brought the window back began while it stood still.
    if (minimised_ || restored_) {
        restored_ = false;
        owedMs_ = 0;
        return 0;
    }
    owedMs_ = std::min(owedMs_ + ms, 250.0);  // after a stall, do not run away
    int ran = 0;
    while (owedMs_ >= kFrameMs && !quit_) {
        owedMs_ -= kFrameMs;
        frame();
        ++ran;
    }
    return ran;
}

// Sleeps until the next frame is due (input wakes it), or while the window is
// minimised until an event comes; runs the frames whose time has come, then
// draws and presents once (and at once when the window comes back).
int Runtime::runWindow() {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    while (!quit_) {
        SDL_Event ev;
        const int waitMs = static_cast<int>(std::ceil(kFrameMs - owedMs_));
        const bool came = minimised_   ? SDL_WaitEvent(&ev) != 0
                          : waitMs > 0 ? SDL_WaitEventTimeout(&ev, waitMs) != 0
                                       : SDL_PollEvent(&ev) != 0;
        if (came) {
            windowEvent(ev);
            while (!quit_ && SDL_PollEvent(&ev)) windowEvent(ev);
        }
        const Uint64 nowC = SDL_GetPerformanceCounter();
        const double elapsed = (nowC - last) * 1000.0 / freq;
        last = nowC;
        // A window come back shows the game at once, as it stopped.
        const bool back = restored_;
        if ((passWallTime(elapsed) > 0 || back) && !quit_) render();
    }
    return 0;
}

// --- Display helpers

// Chooses the picture's file and has the screen load it.
void Runtime::preparePicture(PictureSlot& p) {
    assets_.choose(p, screen_->contentScale());
    screen_->prepare(p);
}

void Runtime::resolvePictures(Image& img) {
    img.missing = !assets_.findPicture(img.file);
    if (!img.missing) preparePicture(img.picture);
}

void Runtime::resolvePictures(Sprite& s) {
    s.missing = !assets_.findPicture(s.sheet.file);
    if (!s.missing) preparePicture(s.picture);
}

void Runtime::resolvePictures(MultiImage& m) {
    for (size_t i = 0; i < m.files.size(); ++i) {
        m.missing[i] = !assets_.findPicture(m.files[i]);
        if (!m.missing[i]) preparePicture(m.pictures[i]);
    }
}

void Runtime::updateSprites() {
    sprites_.erase(std::remove_if(sprites_.begin(), sprites_.end(),
                                  [this](const std::weak_ptr<Sprite>& w) {
                                      auto s = w.lock();
                                      if (!s || s->removed()) return true;
                                      s->update(now_);
                                      return false;
                                  }),
                   sprites_.end());
}

void Runtime::measureText(Text& t) {
    TTF_Font* f = fonts_.open(t.font, static_cast<int>(std::lround(t.size)));
    int w = 0, h = 0;
    if (f && !t.text().empty()) TTF_SizeUTF8(f, t.text().c_str(), &w, &h);
    if (!f) {
        // No font: an estimate keeps layouts sane.
        w = static_cast<int>(t.text().size() * t.size * 0.55);
        h = static_cast<int>(t.size * 1.2);
    }
    t.width = w;
    t.height = h;
}

// --- Services

std::unique_ptr<ServiceBackend> Runtime::serviceBackend() {
    if (!opt_.headless) return makeDesktopServices(opt_.echoConsole);
    // A press on the alert is followed by a safe point, as a touch is.
    auto backend = std::make_unique<HeadlessServices>(opt_.echoConsole, [this](int index) {
        alerts_.answer(index);
        safePoint();
    });
    headlessServices_ = backend.get();
    return backend;
}

HeadlessServices& Runtime::headlessServices() {
    if (!headlessServices_) throw std::logic_error("a window's runtime has no headless services");
    return *headlessServices_;
}

HeadlessAudio& Runtime::headlessAudio() {
    if (!headlessAudio_) throw std::logic_error("a window's runtime has no headless audio");
    return *headlessAudio_;
}

void Runtime::blockFor(int ms) const {
    if (!opt_.headless) SDL_Delay(static_cast<Uint32>(std::max(ms, 0)));
    else if (opt_.headlessBlock) opt_.headlessBlock(ms);
}

std::string Runtime::documentsPath(const std::string& file) const { return (fs::path(docDir_) / file).string(); }

void Runtime::quit() {
    services_.record({"quit", {}, ""});
    quit_ = true;
}

// --- Rendering

void Runtime::render() {
    screen_->draw(*stage_, *dialogLayer_);
    screen_->present();
}

bool Runtime::savePNG(const std::string& path) {
    render();
    return screen_->savePNG(path);
}

}  // namespace eng
