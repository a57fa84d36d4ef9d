// A scene with nothing in it, to stand before and after the screen a test
// looks at, so that the test can compare what is alive before and after.
#pragma once

#include "platform/Runtime.h"

namespace testing_support {

class BlankScene : public eng::Scene {
public:
    explicit BlankScene(eng::HostRef host) : host_(std::move(host)) {}
    eng::GroupPtr newScene() override { return eng::newLooseGroup(host_); }
    void clean() override {}

private:
    eng::HostRef host_;
};

// Registers a blank scene under name with rt's scene manager.
inline void registerBlankScene(eng::Runtime& rt, const std::string& name) {
    rt.scenes().registerScene(name, [&rt] { return std::make_unique<BlankScene>(rt.displayHost()); });
}

}  // namespace testing_support
