// Owns the end-of-level panel (shade, result picture, grade, the buttons that
// leave the level or post the score, the best line), shown by the level scene,
// which hears the buttons through Controls.
#pragma once

#include <functional>
#include <string>

#include "app/Scope.h"
#include "platform/Widgets.h"

namespace game {

enum class Result { won, lost };

class EndPanel {
public:
    struct Controls {
        std::function<void()> menu, restart, next, post;
    };

    explicit EndPanel(Scope& scope) : scope_(scope) {}

    // The panel into overlay, fading in; a win shows the grade sequence named.
    void show(const eng::GroupPtr& overlay, Result result, const std::string& gradeSequence, Controls controls);
    // The best score's line at the bottom left, above everything.
    void showBest(long long best);

    const eng::RectPtr& endShade() const { return shade_; }
    const eng::ImagePtr& resultPicture() const { return result_; }
    const eng::ButtonPtr& menuButton() const { return menu_; }
    const eng::ButtonPtr& restartButton() const { return restart_; }
    const eng::ButtonPtr& nextButton() const { return next_; }
    const eng::ButtonPtr& facebookButton() const { return facebook_; }
    const eng::SpritePtr& grade() const { return grade_; }
    const eng::TextPtr& bestLabel() const { return best_; }

private:
    void buildButtons(bool won, Controls controls);
    void stackAndFade(bool won);

    Scope& scope_;
    eng::GroupPtr layer_;
    eng::RectPtr shade_;
    eng::ImagePtr result_;
    eng::ButtonPtr menu_, restart_, next_, facebook_;
    eng::SpritePtr grade_;
    eng::TextPtr best_;
};

}  // namespace game
