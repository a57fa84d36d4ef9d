// The runtime, made by the program, the tests and the benchmarks and handed to
// the scenes: it composes the stage, the clock, the listeners, input, assets,
// the scenes, physics, sound, services and the screen, and runs frames of
// 1/30 s, in real time in a window or on a virtual clock.
//
// When a callback may run, and when memory goes
// ---------------------------------------------
// Every callback the engine holds has one owner and a handle that cancels it:
// timers and tweens (TimerHandle, TweenHandle), runtime listeners (ListenerId),
// sound completions (the play id), alert answers (AlertHandle), an object's
// touch, tap, collision and button handlers (the object; removing it cancels
// them) and the social client's listener (detach). A scene starts all of its
// callbacks through its Scope, and its clean ends the Scope.
//  1. A callback runs only if it has not been cancelled at the moment of the
//     call. The engine checks each one just before calling it, never only when
//     a frame's list was built: a completion cancelled by an earlier callback of
//     the same frame (a scene cleaned by the end of a transition) never runs.
//  2. Nothing is freed inside a callback. A cleaned scene, a removed display
//     object and a removed body are kept until the frame's next safe point,
//     between event phases, where they are freed. A callback can always finish
//     with the object it belongs to.
// The frame: input (a safe point after each event), timers, tweens, the physics
// step and its contact events, per-frame listeners, sprite animation and sound
// completions, each followed by a safe point, then the render. Scene changes
// asked for during a phase are carried out at the safe point after it.
// While the window is minimised no frame runs: the clock, and with it every
// timer, tween, body and sound, stands still until the window comes back.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Alerts.h"
#include "platform/Assets.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/Display.h"
#include "platform/DisplayHost.h"
#include "platform/Fonts.h"
#include "platform/FrameRate.h"
#include "platform/Input.h"
#include "platform/Listeners.h"
#include "platform/Physics.h"
#include "platform/Scenes.h"
#include "platform/Services.h"

union SDL_Event;

namespace eng {

class Screen;

struct RuntimeOptions {
    bool headless = true;
    std::string assetDir;      // where images and sounds are found
    std::string documentsDir;  // empty: the platform's own save folder
    int windowWidth = 960, windowHeight = 640;
    // Headless frame size in pixels (what a saved PNG shows).
    int surfaceWidth = 480, surfaceHeight = 320;
    // Headless: turned and mirrored pictures are copied as a GPU window's
    // renderer copies them, not painted smoothed (slower; for tests of that path).
    bool headlessCopiesAsWindow = false;
    std::string platformName;  // empty: the real one
    bool onDevice = false;
    bool echoConsole = true;  // print console lines to stdout
    // Headless: what blockFor does instead of sleeping (a test's stand-in for
    // the world going on meanwhile); none: it returns at once.
    std::function<void(int ms)> headlessBlock;
};

class Runtime : private DisplayHost {
public:
    explicit Runtime(RuntimeOptions opt);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // --- Clock and frames
    double now() const { return now_; }
    long frameCount() const { return frames_; }
    void frame();             // one whole frame
    void advance(double ms);  // frames until `ms` more have passed
    // Runs the window's event loop in real time until quit.
    int runWindow();
    // Blocks the calling thread for ms, to wait for something outside the
    // game (a file another program holds). A window's runtime sleeps; a
    // headless one never does and leaves its virtual clock as it is: it calls
    // the options' headlessBlock, if any, and returns.
    void blockFor(int ms) const;
    // The window's loop a turn at a time, as runWindow turns it in real time
    // and tests turn it by hand: the window's events, then the wall time
    // since the last turn, which runs the frames that came due (returns how
    // many). A minimise stops the game after its suspend reached the
    // listeners: no frame runs and the sound holds until the restore, and
    // the time in between is never caught up.
    void windowEvent(const SDL_Event& ev);
    int passWallTime(double ms);
    bool minimised() const { return minimised_; }

    Timers& timers() { return timers_; }
    Tweens& tweens() { return tweens_; }
    TimerHandle timer(double ms, std::function<void()> fn, int iterations = 1) {
        return timers_.performWithDelay(ms, std::move(fn), iterations);
    }
    TweenHandle tween(const ObjPtr& o, TweenParams p) { return tweens_.to(o, std::move(p)); }

    // --- Display
    // The stage, made under this runtime: what is made in it, and in its
    // groups, reaches this runtime as its host.
    GroupPtr stage() const { return stage_; }
    // What an object made outside every group is made under (newLoose...).
    const HostRef& displayHost() const { return ref(); }
    // Above the stage, drawn last and taking every touch while it holds
    // anything: the alert dialogs.
    GroupPtr dialogLayer() const { return dialogLayer_; }
    // Where pictures and sounds are found.
    Assets& assets() { return assets_; }

    // --- Events
    Listeners& listeners() { return listeners_; }
    // Touches and application events, queued for the next frame.
    Input& input() { return input_; }

    // --- Scenes
    SceneManager& scenes() { return scenes_; }

    // --- Physics
    Physics& physics() { return physics_; }

    // --- Sound
    Audio& audio() { return *audio_; }
    // Headless: the silent backend the sound plays on, which keeps every
    // play. Asked of a window's runtime, it throws.
    HeadlessAudio& headlessAudio();

    // --- Services
    Services& services() { return services_; }
    const Services& services() const { return services_; }
    // Headless: the device the services talk to, which records every call
    // and answers for the person and the networks (the tests' and the
    // soak's). Asked of a window's runtime, it throws.
    HeadlessServices& headlessServices();
    bool onDevice() const { return opt_.onDevice; }
    // Empty when the documents folder could not be made: nothing may then
    // be saved, and documentsPath is not to be asked.
    const std::string& documentsDir() const { return docDir_; }
    std::string documentsPath(const std::string& file) const;
    void quit();
    bool quitRequested() const { return quit_; }

    // --- Rendering
    void render();
    bool savePNG(const std::string& path);

private:
    // What the display list asks of its surroundings (see DisplayHost.h).
    void removeBodyOf(DisplayObject& o) override { physics_.removeBody(&o); }
    void forgetObject(const DisplayObject& o) override { physics_.forget(&o); }
    void dropFrameListenersOf(const DisplayObject& o) override { listeners_.removeFrameListenersOf(&o); }
    // Kept until the next safe point (see above).
    void keepUntilSafePoint(ObjPtr o) override;
    void measureText(Text& t) override;
    void resolvePictures(Image& img) override;
    void resolvePictures(Sprite& s) override;
    void resolvePictures(MultiImage& m) override;
    void animate(const std::shared_ptr<Sprite>& s) override { sprites_.push_back(s); }

    void updateSprites();
    void safePoint();
    // Delivers the input queued so far outside a frame: the clock stays.
    void deliverInput();
    void preparePicture(PictureSlot& p);
    std::unique_ptr<ServiceBackend> serviceBackend();

    RuntimeOptions opt_;
    Timers timers_;
    Tweens tweens_;
    GroupPtr stage_, dialogLayer_;
    Listeners listeners_;
    Alerts alerts_;
    HeadlessServices* headlessServices_ = nullptr;  // services_' backend, headless
    Services services_;
    Assets assets_;
    std::string docDir_;
    double now_ = 0;
    double target_ = 0;
    long frames_ = 0;
    Input input_;
    Physics physics_;
    HeadlessAudio* headlessAudio_ = nullptr;  // audio_'s backend, headless
    std::unique_ptr<Audio> audio_;
    SceneManager scenes_;
    Fonts fonts_;  // outlives the screen, which draws with it
    std::unique_ptr<Screen> screen_;

    std::vector<std::weak_ptr<Sprite>> sprites_;

    bool quit_ = false;
    bool minimised_ = false;
    bool restored_ = false;         // in this turn of the window's loop
    double owedMs_ = 0;             // wall time not yet run as frames
    std::vector<ObjPtr> released_;  // removed objects, freed at the next safe point
};

}  // namespace eng
