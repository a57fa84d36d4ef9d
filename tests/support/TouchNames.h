// Printable names of touch phases, for test traces and the soak's log.
#pragma once

#include "platform/Display.h"

namespace testing_support {

inline const char* phaseName(eng::TouchPhase p) {
    switch (p) {
        case eng::TouchPhase::Began: return "began";
        case eng::TouchPhase::Moved: return "moved";
        case eng::TouchPhase::Ended: return "ended";
        case eng::TouchPhase::Cancelled: return "cancelled";
    }
    return "?";
}

}  // namespace testing_support
