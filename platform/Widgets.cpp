/*
 * Turns touches on a group of one or two pictures into Press and Release events: the touch handler
 * set at construction passes each phase to handle, which swaps the pictures and calls onEvent.
 */
#include "platform/Widgets.h"

namespace eng {

Button::Button(HostRef host) : Group(std::move(host)) {
    touch = [this](const TouchEvent& e) { return handle(e); };
}

bool Button::contains(double cx, double cy) const {
    if (collapsed()) return false;  // shrunk to nothing: nothing to hit
    double lx, ly;
    contentToLocal(cx, cy, lx, ly);
    // Bounds are centred on the local origin, edges included: a width of 100 takes lx from -50 to
    // 50.
    return std::abs(lx) <= buttonWidth / 2 && std::abs(ly) <= buttonHeight / 2;
}

bool Button::handle(const TouchEvent& e) {
    // Keeps the button alive to the end of this call, even if the handler drops the last other
    // reference to it.
    auto self = std::static_pointer_cast<Button>(shared_from_this());
    auto showPressed = [this](bool p) {
        pressed_ = p;
        if (overImage) overImage->isVisible = p;
        // Without a pressed picture the default one stays visible throughout.
        if (defaultImage) defaultImage->isVisible = !p || !overImage;
    };
    if (e.phase == TouchPhase::Began) {
        showPressed(true);
        if (auto fn = onEvent) fn({ButtonPhase::Press, id});  // a copy: the handler may silence us
        return true;
    }
    if (e.phase == TouchPhase::Moved) {
        showPressed(contains(e.x, e.y));
        return true;
    }
    if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) {
        // A cancelled touch resets the picture without a Release.
        const bool inside = e.phase == TouchPhase::Ended && contains(e.x, e.y);
        showPressed(false);
        if (!inside) return true;
        if (auto fn = onEvent) fn({ButtonPhase::Release, id});
        return true;
    }
    return true;
}

ButtonPtr newButton(Group& parent, const ButtonSpec& spec) {
    auto b = std::make_shared<Button>(parent.host());
    b->id = spec.id;
    b->buttonWidth = spec.width;
    b->buttonHeight = spec.height;
    b->onEvent = spec.onEvent;
    b->name = spec.id;
    parent.insert(b);
    b->defaultImage = newImage(*b, spec.defaultSrc, spec.width, spec.height);
    if (!spec.overSrc.empty()) {
        b->overImage = newImage(*b, spec.overSrc, spec.width, spec.height);
        b->overImage->isVisible = false;
    }
    return b;
}

}  // namespace eng
