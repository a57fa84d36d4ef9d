// The device services the runtime owns and start-up and scenes call: the
// console, service calls, the alert dialog (drawn by the runtime's Alerts),
// web addresses, the status bar, the platform's name and the advert and
// social-network clients, over one backend (ServiceBackend.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Adverts.h"
#include "platform/Alerts.h"
#include "platform/ServiceBackend.h"
#include "platform/Social.h"

namespace eng {

class Timers;

// Text from outside the game (a file, a stored value), made safe to put in a
// console line: a backslash doubled; a newline, return and tab as \n, \r,
// \t; every other control character (C0, DEL, C1) and every byte that is no
// part of UTF-8 as \xNN (C1 as \u00NN). Other characters pass as they are.
std::string escapeControls(const std::string& text);

class Services {
public:
    // platformName: empty for the backend's own.
    Services(std::unique_ptr<ServiceBackend> backend, Alerts& alerts, Timers& timers, std::string platformName);
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // A console line: kept (the latest ones) and echoed.
    void print(const std::string& line);
    const std::vector<std::string>& consoleLines() const { return console_; }
    void clearConsole() { console_.clear(); }

    // A service call, printed on the desktop and recorded headless.
    void record(ServiceCall c);

    // Shows an alert in the window, above everything, without stopping the
    // game; onComplete hears the 1-based index of the button chosen, as an
    // event of its own, unless the handle was cancelled by then. Cancelling
    // takes the alert off the screen.
    AlertHandle showAlert(const std::string& title, const std::string& text, const std::vector<std::string>& buttons,
                          std::function<void(int)> onComplete);
    void cancelAlert(const AlertHandle& h);
    // The alert on screen; nullptr when none.
    const AlertRequest* shownAlert() const { return alerts_.shown(); }
    void openURL(const std::string& url);
    void hideStatusBar();
    std::string platformName() const;

    AdsClient& ads() { return ads_; }
    FullscreenAds& fullscreenAds() { return fullscreen_; }
    SocialClient& social() { return social_; }

private:
    std::unique_ptr<ServiceBackend> backend_;
    Alerts& alerts_;
    std::string platformName_;
    std::vector<std::string> console_;
    AdsClient ads_;
    FullscreenAds fullscreen_;
    SocialClient social_;
};

}  // namespace eng
