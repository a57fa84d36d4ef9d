// The image button: a group of a default and a pressed picture that reports
// presses and releases; screens make them through newButton.
#pragma once

#include <cmath>
#include <functional>
#include <string>

#include "platform/Display.h"

namespace eng {

enum class ButtonPhase { Press, Release };

struct ButtonEvent {
    ButtonPhase phase = ButtonPhase::Press;
    std::string id;
};

// A control made of a default and a pressed picture. It reports Press when
// a touch begins on it and Release when that touch ends inside its bounds.
class Button : public Group {
public:
    explicit Button(HostRef host);
    std::string id;
    bool isActive = true;
    ImagePtr defaultImage, overImage;
    std::function<void(const ButtonEvent&)> onEvent;
    double buttonWidth = 0, buttonHeight = 0;
    bool pressed() const { return pressed_; }
    bool contains(double cx, double cy) const override;

private:
    bool handle(const TouchEvent& e);
    bool pressed_ = false;
};
using ButtonPtr = std::shared_ptr<Button>;

struct ButtonSpec {
    std::string defaultSrc, overSrc;
    double width = 0, height = 0;
    std::string id;
    std::function<void(const ButtonEvent&)> onEvent;
};

// Makes a button centred at (0, 0) in parent; the caller places it.
ButtonPtr newButton(Group& parent, const ButtonSpec& spec);

}  // namespace eng
