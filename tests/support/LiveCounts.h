// Counts of what a runtime holds alive (timers, tweens, listeners, sounds,
// bodies, display objects, worlds), read through its public calls by the leak
// tests and the soak, which compare them before and after a road.
#pragma once

#include <ostream>

#include "platform/Runtime.h"

namespace testing_support {

struct Counts {
    size_t timers, tweens, listeners, sounds, bodies, objects, worlds;
    bool operator==(const Counts& o) const {
        return timers == o.timers && tweens == o.tweens && listeners == o.listeners && sounds == o.sounds &&
               bodies == o.bodies && objects == o.objects && worlds == o.worlds;
    }
};

inline Counts counts(eng::Runtime& rt) {
    return Counts{rt.timers().live(),
                  rt.tweens().live(),
                  rt.listeners().live(),
                  rt.audio().liveSounds(),
                  rt.physics().liveBodies(),
                  static_cast<size_t>(eng::DisplayObject::liveCount()),
                  static_cast<size_t>(eng::Physics::liveWorlds())};
}

inline void PrintTo(const Counts& c, std::ostream* os) {
    *os << "{timers " << c.timers << ", tweens " << c.tweens << ", listeners " << c.listeners << ", sounds " << c.sounds
        << ", bodies " << c.bodies << ", objects " << c.objects << ", worlds " << c.worlds << "}";
}

}  // namespace testing_support
