#include "platform/Runtime.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/DocumentFiles.h"
#include "platform/Renderer.h"

namespace eng {

namespace {
Runtime* gCurrent = nullptr;
namespace fs = std::filesystem;
}  // namespace

Runtime& Runtime::current() { return *gCurrent; }
bool Runtime::exists() { return gCurrent != nullptr; }

Runtime::Runtime(RuntimeOptions opt)
    : opt_(std::move(opt)),
      services_(serviceBackend(), timers_, opt_.platformName),
      assets_(opt_.assetDir, [this](const std::string& line) { services_.print(line); }),
      stage_(std::make_shared<Group>()),
      scenes_(tweens_, [this](const std::string& line) { services_.print(line); }) {
    gCurrent = this;
    installDisplayHost(this);
    stage_->name = "stage";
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
        services_.print("The documents folder " + (docDir_.empty() ? std::string("(") + SDL_GetError() + ")" : docDir_) +
              " could not be made: nothing will be saved");
        docDir_.clear();
    }
    IMG_Init(IMG_INIT_PNG);
    if (!opt_.headless) {
        std::string err;
        renderer_ = Renderer::window(assets_, opt_.windowWidth, opt_.windowHeight, err);
        if (!renderer_) {
            gCurrent = nullptr;  // no half-made runtime stays current
            installDisplayHost(nullptr);
            throw std::runtime_error("No display could be opened (" + err + ")");
        }
        audio_ = std::make_unique<Audio>(makeSdlAudio(), assets_);
    } else {
        audio_ = std::make_unique<Audio>(makeNullAudio(), assets_);
    }
}

Runtime::~Runtime() {
    scenes_.shutdown();
    timers_.cancelAll();
    tweens_.cancelAll();
    physics_.stop();
    listeners_.clear();
    stage_->removeSelf();
    released_.clear();
    physics_.reclaim();
    audio_.reset();
    renderer_.reset();
    closeFonts();
    gCurrent = nullptr;
    installDisplayHost(nullptr);
}

// --- Frames

void Runtime::frame() {
    ++frames_;
    now_ = frames_ * 1000.0 / 30.0;
    timers_.setNow(now_);
    tweens_.setNow(now_);
    deliverInput();
    safePoint();
    timers_.update(now_);
    safePoint();
    tweens_.update(now_);
    safePoint();
    physics_.step();
    safePoint();
    runFrameListeners();
    safePoint();
    updateSprites();
    audio_->update();
    safePoint();
}

void Runtime::advance(double ms) {
    // The virtual clock moves by ms; every frame whose time has come runs.
    target_ = std::max(target_, now_) + ms;
    while ((frames_ + 1) * 1000.0 / 30.0 <= target_ + 1e-6) frame();
}

void Runtime::safePoint() {
    scenes_.process();
    // What was cleaned or removed during the phase goes now, outside any callback.
    scenes_.reclaim();
    physics_.reclaim();
    released_.clear();
}

void Runtime::release(ObjPtr o) {
    if (o) released_.push_back(std::move(o));
}

void Runtime::windowEvent(const SDL_Event& ev) {
    auto toContent = [this](int px, int py, double& cx, double& cy) {
        int w = 1, h = 1;
        SDL_GetWindowSize(renderer_->sdlWindow(), &w, &h);
        cx = px * kContentWidth / std::max(1, w);
        cy = py * kContentHeight / std::max(1, h);
    };
    double cx, cy;
    switch (ev.type) {
        case SDL_QUIT:
            // The exit event reaches the listeners before the loop ends.
            injectSystem(SystemEventType::ApplicationExit);
            frame();
            quit_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (ev.button.button == SDL_BUTTON_LEFT) {
                mouseDown_ = true;
                toContent(ev.button.x, ev.button.y, cx, cy);
                injectTouch(TouchPhase::Began, cx, cy);
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown_) {
                toContent(ev.motion.x, ev.motion.y, cx, cy);
                injectTouch(TouchPhase::Moved, cx, cy);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (ev.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouseDown_ = false;
                toContent(ev.button.x, ev.button.y, cx, cy);
                injectTouch(TouchPhase::Ended, cx, cy);
            }
            break;
        case SDL_WINDOWEVENT:
            // A new size can change the content scale and so the pictures chosen.
            if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) renderer_->sizeChanged();
            if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimized_) {
                minimized_ = true;
                injectSystem(SystemEventType::ApplicationSuspend);
            }
            // Restored also follows an un-maximise: only a minimise is resumed.
            if (ev.window.event == SDL_WINDOWEVENT_RESTORED && minimized_) {
                minimized_ = false;
                injectSystem(SystemEventType::ApplicationResume);
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND: injectSystem(SystemEventType::ApplicationSuspend); break;
        case SDL_APP_DIDENTERFOREGROUND: injectSystem(SystemEventType::ApplicationResume); break;
        default: break;
    }
}

// Sleeps until the next frame is due (input wakes it), runs the frames whose
// time has come, then draws and presents once.
int Runtime::runWindow() {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double acc = 0;
    while (!quit_) {
        SDL_Event ev;
        const int waitMs = static_cast<int>(std::ceil(kFrameMs - acc));
        if (waitMs > 0 ? SDL_WaitEventTimeout(&ev, waitMs) : SDL_PollEvent(&ev)) {
            windowEvent(ev);
            while (!quit_ && SDL_PollEvent(&ev)) windowEvent(ev);
        }
        const Uint64 nowC = SDL_GetPerformanceCounter();
        acc += (nowC - last) * 1000.0 / freq;
        last = nowC;
        if (acc > 250) acc = 250;  // after a stall, do not run away
        bool ran = false;
        while (acc >= kFrameMs && !quit_) {
            acc -= kFrameMs;
            frame();
            ran = true;
        }
        if (ran && !quit_) render();
    }
    return 0;
}

// --- Display helpers

double Runtime::contentScale() const {
    int w = opt_.surfaceWidth, h = opt_.surfaceHeight;
    if (renderer_) {
        return renderer_->contentScale();
    } else if (!opt_.headless) {
        w = opt_.windowWidth;
        h = opt_.windowHeight;
    }
    return std::min(w / kContentWidth, h / kContentHeight);
}

// Chooses the picture's file and, once there is a renderer, loads it: the
// file is read when the object is made, not in the frame that first shows it.
void Runtime::preparePicture(PictureSlot& p) {
    assets_.choose(p, contentScale());
    if (renderer_) renderer_->prepare(p);
}

void Runtime::resolveImage(Image& img) {
    img.missing = !assets_.findPicture(img.file);
    if (!img.missing) preparePicture(img.picture);
}

void Runtime::resolveSprite(Sprite& s) {
    s.missing = !assets_.findPicture(s.sheet.file);
    if (!s.missing) preparePicture(s.picture);
}

void Runtime::resolveMultiImage(MultiImage& m) {
    for (size_t i = 0; i < m.files.size(); ++i) {
        m.missing[i] = !assets_.findPicture(m.files[i]);
        if (!m.missing[i]) preparePicture(m.pictures[i]);
    }
}

void Runtime::trackSprite(const std::shared_ptr<Sprite>& s) { sprites_.push_back(s); }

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
    TTF_Font* f = openFont(t.font, static_cast<int>(std::lround(t.size)));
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

// --- Events

ListenerId Runtime::addListener(Listener l) {
    l.id = nextListener_++;
    listeners_.push_back(std::make_unique<Listener>(std::move(l)));
    return listeners_.back()->id;
}

ListenerId Runtime::onTouch(std::function<void(const TouchEvent&)> fn) {
    Listener l;
    l.kind = ListenerKind::touch;
    l.touch = std::move(fn);
    return addListener(std::move(l));
}

ListenerId Runtime::onTap(std::function<void(const TapEvent&)> fn) {
    Listener l;
    l.kind = ListenerKind::tap;
    l.tap = std::move(fn);
    return addListener(std::move(l));
}

ListenerId Runtime::onSystem(std::function<void(const SystemEvent&)> fn) {
    Listener l;
    l.kind = ListenerKind::system;
    l.system = std::move(fn);
    return addListener(std::move(l));
}

ListenerId Runtime::onEnterFrame(std::function<void()> fn, DisplayObject* owner) {
    Listener l;
    l.kind = ListenerKind::frame;
    l.frame = std::move(fn);
    l.owner = owner;
    return addListener(std::move(l));
}

void Runtime::removeListener(ListenerId id) {
    for (auto& l : listeners_)
        if (l->id == id) l->dead = true;
}

void Runtime::removeFrameListenersOf(const DisplayObject* owner) {
    if (!owner) return;
    for (auto& l : listeners_)
        if (l->kind == ListenerKind::frame && l->owner == owner) l->dead = true;
}

size_t Runtime::liveListeners() const {
    return static_cast<size_t>(std::count_if(listeners_.begin(), listeners_.end(), [](const auto& l) { return !l->dead; }));
}

void Runtime::runFrameListeners() {
    eachListener(ListenerKind::frame, [](const Listener& l) {
        if (l.frame) l.frame();
    });
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [](const auto& l) { return l->dead; }),
                     listeners_.end());
}

void Runtime::injectTouch(TouchPhase phase, double x, double y, int id) {
    Input in{true, {}, {}};
    in.touch.phase = phase;
    in.touch.x = x;
    in.touch.y = y;
    in.touch.id = id;
    input_.push_back(in);
}

void Runtime::injectSystem(SystemEventType type) {
    Input in{false, {}, {type}};
    input_.push_back(in);
}

void Runtime::deliverInput() {
    auto in = std::move(input_);
    input_.clear();
    for (auto& i : in) {
        if (i.isTouch) dispatchTouch(i.touch);
        else dispatchSystem(i.system);
        safePoint();
    }
}

namespace {
// The topmost visible object under (x, y) that has a listener chosen by has().
// An object shown at no alpha (itself or through its groups) takes nothing.
ObjPtr hitTest(const ObjPtr& o, double x, double y, const std::function<bool(const DisplayObject&)>& has,
               double alpha = 1) {
    if (!o->isVisible || o->removed()) return nullptr;
    alpha *= o->alpha;
    if (alpha <= 0) return nullptr;
    if (o->kind == Kind::Group) {
        auto g = std::static_pointer_cast<Group>(o);
        const auto kids = g->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            if (auto hit = hitTest(*it, x, y, has, alpha)) return hit;
        // A group with a listener of its own (a button) is hit through its own box.
        if (has(*o) && o->contains(x, y)) return o;
        return nullptr;
    }
    if (has(*o) && o->contains(x, y)) return o;
    return nullptr;
}
}  // namespace

void Runtime::dispatchTouch(const TouchEvent& raw) {
    TouchEvent e = raw;
    if (e.phase == TouchPhase::Began) {
        touches_[e.id] = {e.x, e.y, {}, false};
    } else if (!touches_.count(e.id)) {
        touches_[e.id] = {e.x, e.y, {}, false};
    }
    TouchState& ts = touches_[e.id];
    e.xStart = ts.xStart;
    e.yStart = ts.yStart;
    const bool ends = e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled;

    bool taken = false;
    if (e.phase == TouchPhase::Began) {
        // Offer the touch to the object under it that listens, topmost first.
        ObjPtr hit = hitTest(stage_, e.x, e.y, [](const DisplayObject& o) { return static_cast<bool>(o.touch); });
        if (hit) {
            auto fn = hit->touch;
            if (fn && fn(e)) {
                ts.focus = hit;
                ts.focused = true;
                taken = true;
            }
        }
    } else if (ts.focused) {
        // The rest of a taken touch belongs to its taker alone, even once it is gone.
        if (auto f = ts.focus.lock())
            if (!f->removed() && f->touch) {
                auto fn = f->touch;
                fn(e);
            }
        taken = true;
    }
    if (!taken) {
        eachListener(ListenerKind::touch, [&](const Listener& l) {
            if (l.touch) l.touch(e);
        });
    }
    // A short touch that ends near its start is also a tap.
    if (e.phase == TouchPhase::Ended && !taken && std::abs(e.x - e.xStart) < 10 && std::abs(e.y - e.yStart) < 10) {
        TapEvent t{e.x, e.y, 1};
        ObjPtr hit = hitTest(stage_, e.x, e.y, [](const DisplayObject& o) { return static_cast<bool>(o.tap); });
        bool tapTaken = false;
        if (hit) {
            auto fn = hit->tap;
            tapTaken = fn && fn(t);
        }
        if (!tapTaken) {
            eachListener(ListenerKind::tap, [&](const Listener& l) {
                if (l.tap) l.tap(t);
            });
        }
    }
    if (ends) touches_.erase(e.id);
}

void Runtime::dispatchSystem(const SystemEvent& e) {
    eachListener(ListenerKind::system, [&](const Listener& l) {
        if (l.system) l.system(e);
    });
}

// --- Services

std::unique_ptr<ServiceBackend> Runtime::serviceBackend() {
    if (!opt_.headless)
        return makeDesktopServices(
            timers_, [this] { return renderer_ ? renderer_->sdlWindow() : nullptr; }, opt_.echoConsole);
    auto backend = std::make_unique<HeadlessServices>(opt_.echoConsole);
    headlessServices_ = backend.get();
    return backend;
}

HeadlessServices& Runtime::headlessServices() {
    if (!headlessServices_) throw std::logic_error("a window's runtime has no headless services");
    return *headlessServices_;
}

void Runtime::answerAlert(int index) {
    if (!headlessServices_ || !headlessServices_->pendingAlert()) return;
    headlessServices_->answerAlert(index);
    safePoint();
}

std::string Runtime::documentsPath(const std::string& file) const { return (fs::path(docDir_) / file).string(); }

void Runtime::quit() {
    services_.record({"quit", {}, ""});
    quit_ = true;
}

// --- Rendering

void Runtime::render() {
    if (!renderer_) renderer_ = Renderer::headless(assets_, opt_.surfaceWidth, opt_.surfaceHeight, opt_.headlessCopiesAsWindow);
    if (!renderer_) return;
    renderer_->draw(*stage_);
    renderer_->present();
}

bool Runtime::savePNG(const std::string& path) {
    render();
    return renderer_ && renderer_->savePNG(path);
}

Runtime::Counts Runtime::counts() const {
    return Counts{timers_.live(),
                  tweens_.live(),
                  liveListeners(),
                  audio_->liveSounds(),
                  physics_.liveBodies(),
                  static_cast<size_t>(DisplayObject::liveCount()),
                  static_cast<size_t>(Physics::liveWorlds())};
}

std::vector<ObjPtr> Runtime::findAll(const std::function<bool(const DisplayObject&)>& pred) const {
    std::vector<ObjPtr> out;
    forEachObject(stage_, [&](const ObjPtr& o) {
        if (pred(*o)) out.push_back(o);
    });
    return out;
}

ObjPtr Runtime::findNamed(const std::string& name) const {
    auto all = findAll([&](const DisplayObject& o) { return o.name == name; });
    return all.empty() ? nullptr : all.front();
}

}  // namespace eng
