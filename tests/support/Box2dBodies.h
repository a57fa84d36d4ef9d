// The Box2D body behind a display object, for the tests that read what the
// physics world holds (fixtures, shapes, positions in metres): found in the
// world by the owner each body carries as its user data.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>

#include "platform/Physics.h"

namespace testing_support {

// o's body in physics' world; nullptr when it has none there (no world, no
// body, or one removed).
inline const b2Body* box2dBodyOf(const eng::Physics& physics, const eng::DisplayObject& o) {
    if (!physics.world()) return nullptr;
    for (b2Body* b = physics.world()->GetBodyList(); b; b = b->GetNext())
        if (b->GetUserData().pointer == reinterpret_cast<uintptr_t>(&o)) return b;
    return nullptr;
}

}  // namespace testing_support
