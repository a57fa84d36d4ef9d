// A plain screen naming itself, for scenes whose screen is still to come.
#pragma once

#include "platform/Runtime.h"

namespace game {

class PlaceholderScene : public eng::Scene {
public:
    PlaceholderScene(eng::HostRef host, std::string title) : host_(std::move(host)), title_(std::move(title)) {}
    eng::GroupPtr newScene() override {
        auto g = eng::newLooseGroup(host_);
        constexpr double w = eng::kContentWidth, h = eng::kContentHeight;
        auto bg = eng::newRect(*g, 0, 0, w, h);
        bg->fill = {20, 24, 48, 255};
        eng::newText(*g, title_, w / 2, h / 2, "Helvetica-Bold", 24);
        return g;
    }
    void clean() override {}

private:
    eng::HostRef host_;
    std::string title_;
};

}  // namespace game
