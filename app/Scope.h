// What a scene starts, kept together so that its clean ends all of it:
// timers, tweens, runtime listeners, sounds and alerts awaiting an answer.
// Each scene owns one, made with the runtime the scene runs on and the state
// of the game it belongs to; the scene and its parts reach both through it.
#pragma once

#include <vector>

#include "app/GameState.h"
#include "platform/Runtime.h"

namespace game {

class Scope {
public:
    // A Scope never outlives the runtime and the game state it was made with.
    Scope(eng::Runtime& rt, GameState& game) : rt_(rt), game_(game) {}
    ~Scope() { endAll(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

    eng::Runtime& runtime() const { return rt_; }
    GameState& game() const { return game_; }

    eng::TimerHandle timer(double ms, std::function<void()> fn, int iterations = 1);
    eng::TweenHandle tween(const eng::ObjPtr& o, eng::TweenParams p);
    eng::ListenerId onTouch(std::function<void(const eng::TouchEvent&)> fn);
    eng::ListenerId onTap(std::function<void(const eng::TapEvent&)> fn);
    eng::ListenerId onSystem(std::function<void(const eng::SystemEvent&)> fn);
    eng::ListenerId onEnterFrame(std::function<void()> fn, eng::DisplayObject* owner = nullptr);
    void removeListener(eng::ListenerId id);
    eng::SoundHandle loadSound(const std::string& file);
    eng::SoundHandle loadStream(const std::string& file);
    int play(const eng::SoundHandle& s, eng::PlayOptions opt = {});
    // An alert whose answer reaches onComplete only while the scope lives.
    void showAlert(const std::string& title, const std::string& text, const std::vector<std::string>& buttons,
                   std::function<void(int)> onComplete);

    // Ends everything still running: cancels timers and tweens, removes
    // listeners, stops and disposes sounds, takes alerts off the screen
    // unanswered. Harmless twice. From then on none of their callbacks runs.
    void endAll();

private:
    eng::ListenerId kept(eng::ListenerId id);  // ended with the rest by endAll
    eng::Runtime& rt_;
    GameState& game_;
    std::vector<eng::TimerHandle> timers_;
    std::vector<eng::TweenHandle> tweens_;
    std::vector<eng::ListenerId> listeners_;
    std::vector<eng::SoundHandle> sounds_;
    std::vector<int> plays_;
    std::vector<eng::AlertHandle> alerts_;
};

}  // namespace game
