// Small pieces shared by the menu screens and the cutscenes.
#pragma once

#include <functional>
#include <string>

#include "app/Game.h"
#include "platform/Runtime.h"
#include "platform/Widgets.h"

namespace game::menus {

// A screen asks the scene manager for one change at most: the first request
// sets the flag, and from then on nothing of the screen acts again.
class OneChange {
public:
    explicit OneChange(eng::SceneManager& scenes) : scenes_(scenes) {}
    bool leaving() const { return leaving_; }
    // Asks for the change unless one was asked for already; time < 0 is the
    // transition's default duration.
    bool ask(const std::string& scene, eng::SceneEffect effect = eng::SceneEffect::none, double time = -1) {
        if (leaving_) return false;
        leaving_ = true;
        scenes_.gotoScene(scene, effect, time);
        return true;
    }

private:
    eng::SceneManager& scenes_;
    bool leaving_ = false;
};

// Stops a control of a cleaned screen from calling back into it.
inline void silence(const eng::ObjPtr& o) {
    if (!o) return;
    o->tap = nullptr;
    if (auto b = std::dynamic_pointer_cast<eng::Button>(o)) b->onEvent = nullptr;
}

}  // namespace game::menus
