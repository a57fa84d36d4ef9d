// One alert as the player sees it, made by Alerts in the runtime's dialog
// layer: a shade over the whole screen and, in its middle, a dark rounded
// panel with the title, the message and a row of buttons, in the look of the
// game's own panels and buttons. It takes every touch while it shows; a
// button pressed and released on is reported to its owner (the image-button
// rule: a touch that ends off the button chooses nothing).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/Alerts.h"
#include "platform/Display.h"

namespace eng {

class AlertDialog : public std::enable_shared_from_this<AlertDialog> {
public:
    // Builds the dialog in layer; chosen hears the 1-based index of the
    // button released on.
    static std::shared_ptr<AlertDialog> open(Group& layer, const AlertRequest& request,
                                             std::function<void(int)> chosen);
    AlertDialog(const AlertDialog&) = delete;
    AlertDialog& operator=(const AlertDialog&) = delete;
    // Removes the dialog's objects (they go at the next safe point); from
    // then on it reports nothing.
    void close();

private:
    struct ButtonView {
        double left, top, width, height;  // content units
        GroupPtr shape, up, down;         // the button, its look at rest and pressed
    };
    explicit AlertDialog(std::function<void(int)> chosen) : chosen_(std::move(chosen)) {}
    void build(Group& layer, const AlertRequest& request);
    bool touch(const TouchEvent& e);
    int buttonAt(double x, double y) const;  // 0-based; -1: none
    void showPressed(int button);            // -1: none

    std::function<void(int)> chosen_;
    GroupPtr root_;
    std::vector<ButtonView> buttons_;
    int pressed_ = -1;    // the button the touch under way began on
    int pressedBy_ = -1;  // that touch's id
};

}  // namespace eng
