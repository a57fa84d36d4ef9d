#include <SDL.h>

#include <iostream>

#include "platform/Clock.h"
#include "platform/ServiceBackend.h"

namespace eng {

namespace {

void echoLine(bool echo, const std::string& line) {
    if (echo) std::cout << line << std::endl;  // diagnostics show as they happen
}

class DesktopServices : public ServiceBackend {
public:
    DesktopServices(Timers& timers, std::function<SDL_Window*()> window, bool echo)
        : timers_(timers), window_(std::move(window)), echo_(echo) {}

    void called(const ServiceCall& c) override {
        std::string line = "[" + c.what + "]";
        for (auto& a : c.args) line += " " + a;
        std::cout << line << std::endl;
    }

    void echo(const std::string& line) override { echoLine(echo_, line); }

    void showAlert(AlertRequest request) override {
        std::vector<SDL_MessageBoxButtonData> bs;
        for (size_t i = 0; i < request.buttons.size(); ++i)
            bs.push_back({0, static_cast<int>(i + 1), request.buttons[i].c_str()});
        SDL_MessageBoxData data{SDL_MESSAGEBOX_INFORMATION, window_(), request.title.c_str(), request.text.c_str(),
                                static_cast<int>(bs.size()), bs.data(), nullptr};
        int hit = -1;
        SDL_ShowMessageBox(&data, &hit);
        // The answer arrives as an event of its own, after the handler that asked.
        if (request.onComplete && hit > 0)
            timers_.performWithDelay(0, [onComplete = std::move(request.onComplete), hit, ticket = request.ticket] {
                if (!(ticket && ticket->cancelled)) onComplete(hit);
            });
    }

    void openURL(const std::string& url) override { SDL_OpenURL(url.c_str()); }
    void hideStatusBar() override {}  // a desktop window has none
    std::string platformName() const override { return SDL_GetPlatform(); }

private:
    Timers& timers_;
    std::function<SDL_Window*()> window_;
    bool echo_;
};

}  // namespace

std::unique_ptr<ServiceBackend> makeDesktopServices(Timers& timers, std::function<SDL_Window*()> window, bool echo) {
    return std::make_unique<DesktopServices>(timers, std::move(window), echo);
}

void HeadlessServices::echo(const std::string& line) { echoLine(echo_, line); }

// The machine the game runs on, as SDL names it.
std::string HeadlessServices::platformName() const { return SDL_GetPlatform(); }

void HeadlessServices::answerAlert(int index) {
    if (!alert_) return;
    auto req = std::move(*alert_);
    alert_.reset();
    if (req.onComplete && !(req.ticket && req.ticket->cancelled)) req.onComplete(index);
}

}  // namespace eng
