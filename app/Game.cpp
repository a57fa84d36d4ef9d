#include "app/Game.h"

#include <cmath>
#include <cstdio>

namespace game {

namespace {
Globals gGlobals;
}

Globals& globals() { return gGlobals; }
void resetGlobals() { gGlobals = Globals{}; }

void cancelTimer(const eng::TimerHandle& h) {
    if (h && eng::Runtime::exists()) eng::Runtime::current().timers().cancel(h);
}

void cancelTween(const eng::TweenHandle& h) {
    if (h && eng::Runtime::exists()) eng::Runtime::current().tweens().cancel(h);
}

void removeObject(const eng::ObjPtr& o) {
    if (!o) return;
    if (eng::Runtime::exists()) eng::Runtime::current().removeFrameListenersOf(o.get());
    o->removeSelf();
}

std::string numberText(double v) {
    char buf[64];
    if (std::fabs(v) < 9e15 && v == std::floor(v)) std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
    else std::snprintf(buf, sizeof buf, "%.14g", v);
    return buf;
}

}  // namespace game
