// Helpers for the menu, grid, skin and cutscene tests: entering a screen on
// the virtual clock, finding its controls and touching them.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/Runtime.h"
#include "platform/Widgets.h"
#include "support/BlankScene.h"
#include "support/Harness.h"
#include "support/RuntimeHelpers.h"

namespace menu_tests {

// A started game whose first scene is `scene`, built in the first frame; the
// time of that frame is t0 of the screen's timeline.
struct Screen {
    testing_support::Headless h;
    double t0 = 0;

    explicit Screen(testing_support::HeadlessOptions o = {}) : h(o) {}
    // The globals of the game started.
    game::Globals& globals() { return h.game().globals; }

    void start() {
        h.start();
        testing_support::registerBlankScene(*h, "blank");
    }
    // Starts the game and goes straight to `scene` (the menu's loading scene
    // is replaced before its timer runs).
    void enter(const std::string& scene) {
        start();
        h->scenes().gotoScene(scene);
        h->frame();
        EXPECT_EQ(h->scenes().currentName(), scene);
        t0 = h->now();
    }
    // Goes to `scene` from wherever the game is, without a transition.
    void go(const std::string& scene) {
        h->scenes().gotoScene(scene);
        h->frame();
        t0 = h->now();
    }
    // Runs frames until `ms` have passed since t0.
    void at(double ms) {
        while (h->now() < t0 + ms - 1e-6) h->frame();
    }
    double since() const { return h.rt->now() - t0; }
    eng::Runtime& rt() { return *h.rt; }
};

// The group of the scene entered last (during a transition the leaving
// scene's group lies below it).
inline eng::GroupPtr sceneGroup(eng::Runtime& rt, int fromTop = 0) {
    const auto& kids = rt.scenes().view()->children();
    if (static_cast<int>(kids.size()) <= fromTop) return nullptr;
    return std::static_pointer_cast<eng::Group>(kids[kids.size() - 1 - static_cast<size_t>(fromTop)]);
}

inline std::vector<eng::ObjPtr> findAllIn(const eng::ObjPtr& root,
                                          const std::function<bool(const eng::DisplayObject&)>& pred) {
    std::vector<eng::ObjPtr> out;
    eng::forEachObject(root, [&](const eng::ObjPtr& o) {
        if (!o->removed() && pred(*o)) out.push_back(o);
    });
    return out;
}

// A cutscene picture: an image drawn from file on the stage, above the scene
// manager's view.
inline eng::ImagePtr stagePicture(eng::Runtime& rt, const std::string& file) {
    for (auto& o : rt.stage()->children())
        if (o->kind == eng::Kind::Image && std::static_pointer_cast<eng::Image>(o)->file == file)
            return std::static_pointer_cast<eng::Image>(o);
    return nullptr;
}

inline eng::ButtonPtr buttonIn(const eng::ObjPtr& root, const std::string& id) {
    for (auto& o : findAllIn(root, [&](const eng::DisplayObject& d) { return d.name == id; }))
        if (auto b = std::dynamic_pointer_cast<eng::Button>(o)) return b;
    return nullptr;
}

// The button of the current screen with that id.
inline eng::ButtonPtr button(eng::Runtime& rt, const std::string& id) { return buttonIn(sceneGroup(rt), id); }

inline eng::ImagePtr imageIn(const eng::ObjPtr& root, const std::string& file) {
    for (auto& o : findAllIn(root, [&](const eng::DisplayObject& d) {
             return d.kind == eng::Kind::Image && static_cast<const eng::Image&>(d).file == file;
         }))
        return std::static_pointer_cast<eng::Image>(o);
    return nullptr;
}

// Where an object's reference point lies on the screen, in content units.
inline std::pair<double, double> contentPos(const eng::ObjPtr& o) {
    double x = o->x, y = o->y;
    if (o->parent()) o->parent()->localToContent(o->x, o->y, x, y);
    return {x, y};
}

// A real touch: began and ended on the point, one frame each.
inline void tapAt(eng::Runtime& rt, double x, double y) { testing_support::touchTap(rt, x, y); }

inline void tapOn(eng::Runtime& rt, const eng::ObjPtr& o) {
    ASSERT_TRUE(o);
    auto [x, y] = contentPos(o);
    testing_support::touchTap(rt, x, y);
}

// A release handed straight to the button's handler, as the button reports
// it; for moments when the screen is moving under a transition.
inline void release(const eng::ButtonPtr& b) {
    ASSERT_TRUE(b);
    if (b->onEvent) b->onEvent({eng::ButtonPhase::Release, b->id});
}

// How often a scene was entered, and the last change carried out.
inline int timesEntered([[maybe_unused]] eng::Runtime& rt, const std::string& name) {
    int n = 0;
    for (auto& c : testing_support::sceneHistory()) n += c.name == name;
    return n;
}
inline const eng::SceneChange& lastChange(eng::Runtime& rt) { return rt.scenes().lastChange(); }

inline std::vector<eng::ServiceCall> callsOf(eng::Runtime& rt, const std::string& what) {
    std::vector<eng::ServiceCall> out;
    for (auto& c : rt.headlessServices().calls())
        if (c.what == what) out.push_back(c);
    return out;
}

inline int playsOf(eng::Runtime& rt, const std::string& file) {
    int n = 0;
    for (auto& p : rt.headlessAudio().plays()) n += p == file;
    return n;
}

}  // namespace menu_tests
