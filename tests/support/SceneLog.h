// Every scene change of the test's runtime, in order, for tests that check
// where a screen leads.
#pragma once

#include <vector>

#include "platform/Runtime.h"

namespace testing_support {

inline std::vector<eng::SceneChange>& sceneLog() {
    static std::vector<eng::SceneChange> log;
    return log;
}

// Starts a new log that hears every change rt carries out.
inline void recordScenes(eng::Runtime& rt) {
    sceneLog().clear();
    rt.scenes().setChangeObserver([](const eng::SceneChange& c) { sceneLog().push_back(c); });
}

inline const std::vector<eng::SceneChange>& sceneHistory() { return sceneLog(); }

}  // namespace testing_support
