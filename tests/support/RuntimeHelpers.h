// Test steps and look-ups built on the runtime's public calls: whole taps and
// drags that run their frames, pictures and texts found on the stage, and the
// console searched for a line. The tests and the soak call them; the game
// does not.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Runtime.h"

namespace testing_support {

// The display objects on the stage that pred picks, parents first.
inline std::vector<eng::ObjPtr> findAll(const eng::Runtime& rt,
                                        const std::function<bool(const eng::DisplayObject&)>& pred) {
    std::vector<eng::ObjPtr> out;
    eng::forEachObject(rt.stage(), [&](const eng::ObjPtr& o) {
        if (pred(*o)) out.push_back(o);
    });
    return out;
}

// A contact report handed to o's own handler as the physics hands it: the
// handler is called through a copy, so one that removes o (and with it the
// handler) finishes its call. Nothing happens when o has no such handler.
inline void reportPostCollision(const eng::ObjPtr& o, double force, const eng::ObjPtr& other = nullptr) {
    if (auto fn = o->postCollision) fn(eng::PostCollisionEvent{force, 0, o, other});
}
inline void reportContact(const eng::ObjPtr& o, eng::ContactPhase phase, const eng::ObjPtr& other) {
    if (auto fn = o->collision) fn(eng::CollisionEvent{phase, o, other});
}

// The first object above the stage (the alert dialogs) of that name; nullptr
// when there is none.
inline eng::ObjPtr findOnDialogs(const eng::Runtime& rt, const std::string& name) {
    eng::ObjPtr found;
    eng::forEachObject(rt.dialogLayer(), [&](const eng::ObjPtr& o) {
        if (!found && o->name == name) found = o;
    });
    return found;
}

// The middle of button i (1-based) of the alert on screen, in content units,
// from the pictures it shows; (-1, -1) when there is no such button.
inline std::pair<double, double> alertButtonCentre(const eng::Runtime& rt, int i) {
    const eng::ObjPtr b = findOnDialogs(rt, "alertButton" + std::to_string(i));
    if (!b || b->kind != eng::Kind::Group) return {-1, -1};
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    eng::forEachObject(b, [&](const eng::ObjPtr& o) {
        if (o->kind != eng::Kind::Rect) return;
        double ax, ay, bx, by;
        o->localToContent(0, 0, ax, ay);
        o->localToContent(o->width, o->height, bx, by);
        x0 = std::min(x0, ax), y0 = std::min(y0, ay), x1 = std::max(x1, bx), y1 = std::max(y1, by);
    });
    return {(x0 + x1) / 2, (y0 + y1) / 2};
}

// The first object on the stage of that name; nullptr when there is none.
inline eng::ObjPtr findNamed(const eng::Runtime& rt, const std::string& name) {
    auto all = findAll(rt, [&](const eng::DisplayObject& o) { return o.name == name; });
    return all.empty() ? nullptr : all.front();
}

// A touch that begins and ends at (x, y), a frame after each.
inline void touchTap(eng::Runtime& rt, double x, double y) {
    rt.input().injectTouch(eng::TouchPhase::Began, x, y);
    rt.frame();
    rt.input().injectTouch(eng::TouchPhase::Ended, x, y);
    rt.frame();
}

// A touch from (x0, y0) to (x1, y1) in steps moves, a frame after each event.
inline void touchDrag(eng::Runtime& rt, double x0, double y0, double x1, double y1, int steps = 5) {
    rt.input().injectTouch(eng::TouchPhase::Began, x0, y0);
    rt.frame();
    for (int i = 1; i <= steps; ++i) {
        rt.input().injectTouch(eng::TouchPhase::Moved, x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
        rt.frame();
    }
    rt.input().injectTouch(eng::TouchPhase::Ended, x1, y1);
    rt.frame();
}

// The first image, multi-frame picture or sprite on the stage that shows file,
// visible or not; nullptr when there is none.
inline eng::ObjPtr findImage(const eng::Runtime& rt, const std::string& file) {
    auto all = findAll(rt, [&](const eng::DisplayObject& o) {
        switch (o.kind) {
            case eng::Kind::Image: return static_cast<const eng::Image&>(o).file == file;
            case eng::Kind::MultiImage: {
                const auto& m = static_cast<const eng::MultiImage&>(o);
                return std::find(m.files.begin(), m.files.end(), file) != m.files.end();
            }
            case eng::Kind::Sprite: return static_cast<const eng::Sprite&>(o).sheet.file == file;
            default: return false;
        }
    });
    return all.empty() ? nullptr : all.front();
}

// The first text object on the stage that reads text; nullptr when there is none.
inline eng::ObjPtr findText(const eng::Runtime& rt, const std::string& text) {
    auto all = findAll(rt, [&](const eng::DisplayObject& o) {
        return o.kind == eng::Kind::Text && static_cast<const eng::Text&>(o).text() == text;
    });
    return all.empty() ? nullptr : all.front();
}

// Whether the console printed exactly this line.
inline bool consoleHas(const eng::Runtime& rt, const std::string& line) {
    const auto& lines = rt.services().consoleLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace testing_support
