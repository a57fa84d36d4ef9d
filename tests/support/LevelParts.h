// A bench for one part of the level scene built alone on a headless runtime:
// the game started, the overlay and field groups a visit would hand the part,
// and the scope that ends whatever the part starts. Tests of the end panel,
// the overlay, the camera, the shot and the saving build their part on it.
#pragma once

#include "app/Game.h"
#include "app/Scope.h"
#include "support/Harness.h"

namespace testing_support {

class PartsBench {
public:
    explicit PartsBench(HeadlessOptions o = {}) : h_(o), scope_(*h_, started(h_)) {
        h_->advance(1000);  // past the first loading scene, to the menu
        overlay_ = eng::newGroup(*h_->stage());
        overlay_->name = "benchOverlay";
        field_ = eng::newGroup(*h_->stage());
        field_->name = "benchField";
    }
    ~PartsBench() {
        scope_.endAll();
        game::removeObject(overlay_);
        game::removeObject(field_);
    }
    PartsBench(const PartsBench&) = delete;
    PartsBench& operator=(const PartsBench&) = delete;

    eng::Runtime& rt() { return *h_; }
    game::Scope& scope() { return scope_; }
    game::GameState& game() { return h_.game(); }
    const eng::GroupPtr& overlay() const { return overlay_; }
    const eng::GroupPtr& field() const { return field_; }

private:
    static game::GameState& started(Headless& h) {
        h.start();
        return h.game();
    }

    Headless h_;
    game::Scope scope_;
    eng::GroupPtr overlay_, field_;
};

}  // namespace testing_support
