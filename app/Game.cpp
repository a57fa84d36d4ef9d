#include "app/Game.h"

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

std::string documentsPath(const std::string& file) { return eng::Runtime::current().documentsPath(file); }

}  // namespace game
