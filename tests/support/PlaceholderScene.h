// A plain screen naming itself, for scenes whose screen is still to come.
#pragma once

#include "platform/Runtime.h"

namespace game {

class PlaceholderScene : public eng::Scene {
public:
    explicit PlaceholderScene(std::string title) : title_(std::move(title)) {}
    eng::GroupPtr newScene() override {
        auto g = std::make_shared<eng::Group>();
        constexpr double w = eng::kContentWidth, h = eng::kContentHeight;
        auto bg = eng::newRect(g.get(), 0, 0, w, h);
        bg->fill = {20, 24, 48, 255};
        eng::newText(g.get(), title_, w / 2, h / 2, "Helvetica-Bold", 24);
        return g;
    }
    void clean() override {}

private:
    std::string title_;
};

}  // namespace game
