// The safe operations and the small helpers every scene uses.
#pragma once

#include <functional>
#include <string>

#include "platform/Runtime.h"
#include "platform/Widgets.h"

namespace game {

// Cancels the timer when a handle is given; a missing, fired or cancelled
// handle does nothing.
void cancelTimer(const eng::TimerHandle& h);
void cancelTween(const eng::TweenHandle& h);
// Takes the object off the per-frame listeners, then removes it with its
// children; a missing object is ignored.
void removeObject(const eng::ObjPtr& o);

// An image button with no label, centred at (cx, cy), that calls onRelease at
// each release inside its bounds (presses do nothing).
eng::ButtonPtr makeButton(eng::Group& parent, const std::string& defaultSrc, const std::string& overSrc, double w,
                          double h, const std::string& id, double cx, double cy, std::function<void()> onRelease);

// A picture over the whole screen, into parent.
eng::ImagePtr newScreenPicture(eng::Group& parent, const std::string& file);

// A black rectangle over the whole screen, into parent; the caller sets its alpha.
eng::RectPtr newShade(eng::Group& parent);
// On Android, the interstitial advert between two screens; nothing elsewhere.
void showInterstitial(eng::Services& services);

// A number as the game prints it: whole numbers (and -0) without a decimal
// point, others with up to 14 significant digits.
std::string numberText(double v);

}  // namespace game
