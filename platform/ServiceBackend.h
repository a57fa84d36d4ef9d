// The part of the device services that touches the device (web addresses,
// status bar, console echo, platform name, the advert library's listener and
// the social network's answers), called by Services and its clients and made
// by the runtime: the desktop backend in a window, the headless one, which
// records calls, presses the alert's buttons, delivers advert results and
// holds network answers back for tests, otherwise.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Adverts.h"

namespace eng {

struct ServiceCall {
    std::string what;               // e.g. "ads.show", "social.request"
    std::vector<std::string> args;  // printable arguments
    std::string secret;             // identifier passed along; never printed
};

class ServiceBackend {
public:
    virtual ~ServiceBackend() = default;
    // A service call was made (the desktop prints it, headless records it).
    virtual void called(const ServiceCall& c) = 0;
    // A console line, for whoever watches the program's output.
    virtual void echo(const std::string& line) = 0;
    virtual void openURL(const std::string& url) = 0;
    virtual void hideStatusBar() = 0;
    virtual std::string platformName() const = 0;
    // The advert library's listener, which hears each load result; a later
    // one replaces it. A desktop has no advert library, and never calls it.
    virtual void listenToAds(std::function<void(const AdEvent&)> listener) = 0;
    // Whether the social network's answers are held back; a held answer is
    // given to keepAnswer and reaches the game when send is called.
    virtual bool holdsAnswers() const = 0;
    virtual void keepAnswer(std::function<void()> send) = 0;
};

// The desktop: the system's browser, output on stdout.
std::unique_ptr<ServiceBackend> makeDesktopServices(bool echo);

// Headless: records every call, and stands in for the person before the
// alert on screen, the advert library and the social network.
class HeadlessServices : public ServiceBackend {
public:
    // answer: presses a button of the alert on screen (see answerAlert).
    HeadlessServices(bool echo, std::function<void(int)> answer) : echo_(echo), answer_(std::move(answer)) {}
    void called(const ServiceCall& c) override { calls_.push_back(c); }
    void echo(const std::string& line) override;
    void openURL(const std::string&) override {}
    void hideStatusBar() override {}
    std::string platformName() const override;
    void listenToAds(std::function<void(const AdEvent&)> listener) override { adsListener_ = std::move(listener); }
    bool holdsAnswers() const override { return holding_; }
    void keepAnswer(std::function<void()> send) override { held_.push_back(std::move(send)); }

    const std::vector<ServiceCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

    // Presses button `index` (1-based) of the alert on screen, as a person
    // would, between frames; what the answer asks for (a scene change) is
    // carried out at once. An index that names no button does nothing.
    void answerAlert(int index) { answer_(index); }

    // Whether the game listens to the advert library, and a load result
    // handed to its listener, as the library would.
    bool adsListening() const { return static_cast<bool>(adsListener_); }
    void deliverAdEvent(const AdEvent& e) {
        if (adsListener_) adsListener_(e);
    }

    // While held, the social network's answers wait; sending them passes
    // them on in order (each reaches the game on a later frame).
    void holdAnswers(bool hold) { holding_ = hold; }
    void sendHeldAnswers();

private:
    bool echo_;
    std::function<void(int)> answer_;
    std::vector<ServiceCall> calls_;
    std::function<void(const AdEvent&)> adsListener_;
    bool holding_ = false;
    std::vector<std::function<void()>> held_;
};

}  // namespace eng
