/*
 * Keeps the listeners of every kind in one list, and passes each event to those of its kind.
 * Removal takes two steps: a listener is first marked dead, and the end of runFrame erases the
 * marked ones. A handler can therefore remove itself or others while events are being delivered,
 * without destroying a function that is still running.
 */
#include "platform/Listeners.h"

#include <algorithm>

namespace eng {

ListenerId Listeners::add(Listener l) {
    // Ids count up and are not handed out again after a removal, so a stale id matches nothing in
    // remove.
    l.id = next_++;
    // Each listener has its own allocation, so its address holds when a handler adds another and
    // the vector grows.
    all_.push_back(std::make_unique<Listener>(std::move(l)));
    return all_.back()->id;
}

ListenerId Listeners::onTouch(std::function<void(const TouchEvent&)> fn) {
    Listener l;
    l.kind = Kind::touch;
    l.touch = std::move(fn);
    return add(std::move(l));
}

ListenerId Listeners::onTap(std::function<void(const TapEvent&)> fn) {
    Listener l;
    l.kind = Kind::tap;
    l.tap = std::move(fn);
    return add(std::move(l));
}

ListenerId Listeners::onSystem(std::function<void(const SystemEvent&)> fn) {
    Listener l;
    l.kind = Kind::system;
    l.system = std::move(fn);
    return add(std::move(l));
}

ListenerId Listeners::onKey(std::function<void(const KeyEvent&)> fn) {
    Listener l;
    l.kind = Kind::key;
    l.key = std::move(fn);
    return add(std::move(l));
}

ListenerId Listeners::onEnterFrame(std::function<void()> fn, const DisplayObject* owner) {
    Listener l;
    l.kind = Kind::frame;
    l.frame = std::move(fn);
    l.owner = owner;
    return add(std::move(l));
}

void Listeners::remove(ListenerId id) {
    for (auto& l : all_)
        if (l->id == id) l->dead = true;
}

void Listeners::removeFrameListenersOf(const DisplayObject* owner) {
    // Without this check, null would match the frame listeners that have no owner and end them
    // all.
    if (!owner) return;
    for (auto& l : all_)
        if (l->kind == Kind::frame && l->owner == owner) l->dead = true;
}

size_t Listeners::live() const {
    return static_cast<size_t>(std::count_if(all_.begin(), all_.end(), [](const auto& l) { return !l->dead; }));
}

void Listeners::touch(const TouchEvent& e) {
    each(Kind::touch, [&](const Listener& l) {
        if (l.touch) l.touch(e);
    });
}

void Listeners::tap(const TapEvent& e) {
    each(Kind::tap, [&](const Listener& l) {
        if (l.tap) l.tap(e);
    });
}

void Listeners::system(const SystemEvent& e) {
    each(Kind::system, [&](const Listener& l) {
        if (l.system) l.system(e);
    });
}

void Listeners::key(const KeyEvent& e) {
    each(Kind::key, [&](const Listener& l) {
        if (l.key) l.key(e);
    });
}

void Listeners::runFrame() {
    each(Kind::frame, [](const Listener& l) {
        if (l.frame) l.frame();
    });
    // Swept only once the walk over the frame listeners is done.
    all_.erase(std::remove_if(all_.begin(), all_.end(), [](const auto& l) { return l->dead; }), all_.end());
}

}  // namespace eng
