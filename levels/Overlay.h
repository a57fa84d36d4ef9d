// Owns the overlay over the field (letterbox bars, hopping reserve icons,
// score label, "TAP TO CONTINUE" prompt, pause buttons and pause shade), and
// only the level scene calls it, hearing the pause buttons through Controls.
#pragma once

#include <array>
#include <functional>

#include "app/Scope.h"
#include "platform/Widgets.h"

namespace game {

class Overlay {
public:
    // What the pause buttons ask for.
    struct Controls {
        std::function<void()> pause;    // the pause button: pause or resume
        std::function<void()> leave;    // the pause menu's button
        std::function<void()> restart;  // the pause menu's restart
    };

    explicit Overlay(Scope& scope) : scope_(scope) {}

    // The bars, labels and buttons into overlay; the icons into world.
    void build(const eng::GroupPtr& overlay, const eng::GroupPtr& world, long long points, Controls controls);

    // The score label, while it shows; returns false once it is gone.
    bool showScore(long long points);
    // The reserve icons of the shots used up fade out.
    void countShots(int shotsLeft);
    void startPromptBlink();
    void stopPrompt();

    void showPauseButton(bool shown);
    bool pauseButtonShown() const { return pauseButton_->isVisible; }
    // The pause menu's buttons, the restart too when asked; the pause button stays on top.
    void openPauseMenu(bool withRestart);
    void closePauseMenu();
    // The half-dark shade under the pause menu.
    void shade();
    void unshade();

    // At the level's end: after a win the label moves to the panel and shows
    // a second later; after a loss it goes.
    void scoreToPanel(bool won);

    const eng::TextPtr& scoreLabel() const { return scoreLabel_; }
    const eng::TextPtr& continuePrompt() const { return prompt_; }
    const eng::SpritePtr& reserveIcon(int n) const { return icons_[static_cast<std::size_t>(n - 1)]; }  // 1 to 3
    const eng::ButtonPtr& pauseButton() const { return pauseButton_; }
    const eng::ButtonPtr& pauseMenuButton() const { return pauseMenuButton_; }
    const eng::ButtonPtr& pauseRestartButton() const { return pauseRestartButton_; }
    const eng::RectPtr& shadeRect() const { return shade_; }
    const eng::TimerHandle& promptBlinkTimer() const { return blink_; }
    const eng::TimerHandle& hopTimer(int n) const { return hops_[static_cast<std::size_t>(n - 1)]; }

private:
    void buildIcons(const eng::GroupPtr& world);
    void buildPauseButtons(const Controls& controls);
    void hop(const eng::SpritePtr& icon, double ms);
    void placeScore(double rightMargin, double y);

    Scope& scope_;
    eng::GroupPtr layer_;
    std::array<eng::SpritePtr, 3> icons_;
    std::array<eng::TimerHandle, 3> hops_;
    eng::TextPtr scoreLabel_, prompt_;
    eng::ButtonPtr pauseButton_, pauseMenuButton_, pauseRestartButton_;
    eng::RectPtr shade_;
    eng::TimerHandle blink_;
};

}  // namespace game
