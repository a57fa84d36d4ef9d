/*
 * Implements the desktop backend, which writes service calls and console lines to stdout and hands
 * addresses to SDL, and the parts of the headless one that need SDL or the stream.
 */
#include <SDL.h>

#include <iostream>

#include "platform/ServiceBackend.h"

namespace eng {

namespace {

void echoLine(bool echo, const std::string& line) {
    if (echo) std::cout << line << std::endl;  // diagnostics show as they happen
}

class DesktopServices : public ServiceBackend {
public:
    explicit DesktopServices(bool echo) : echo_(echo) {}

    // Prints even when echo_ is false, which silences console lines only; the call's secret is
    // left out.
    void called(const ServiceCall& c) override {
        std::string line = "[" + c.what + "]";
        for (auto& a : c.args) line += " " + a;
        std::cout << line << std::endl;
    }

    void echo(const std::string& line) override { echoLine(echo_, line); }

    void openURL(const std::string& url) override { SDL_OpenURL(url.c_str()); }
    void hideStatusBar() override {}  // a desktop window has none
    std::string platformName() const override { return SDL_GetPlatform(); }
    void listenToAds(std::function<void(const AdEvent&)>) override {}
    bool holdsAnswers() const override { return false; }
    void keepAnswer(std::function<void()> send) override { send(); }  // never asked: nothing is held

private:
    bool echo_;
};

}  // namespace

std::unique_ptr<ServiceBackend> makeDesktopServices(bool echo) { return std::make_unique<DesktopServices>(echo); }

void HeadlessServices::echo(const std::string& line) { echoLine(echo_, line); }

// The machine the game runs on, as SDL names it.
std::string HeadlessServices::platformName() const { return SDL_GetPlatform(); }

// The list is moved out first, so an answer held again while these run joins the emptied held_ and
// waits for the next call, instead of growing the vector being walked.
void HeadlessServices::sendHeldAnswers() {
    auto sends = std::move(held_);
    held_.clear();
    for (auto& send : sends) send();
}

}  // namespace eng
