// The part of the device services that touches the device (alert dialog, web
// addresses, status bar, console echo, platform name), called by Services and
// made by the runtime: the desktop backend in a window, the headless one,
// which records calls and holds the pending alert for tests, otherwise.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;

namespace eng {

class Timers;

struct ServiceCall {
    std::string what;                 // e.g. "ads.show", "social.request"
    std::vector<std::string> args;    // printable arguments
    std::string secret;               // identifier passed along; never printed
};

// An alert's answer is awaited through its ticket: cancelling the ticket means
// the answer, whenever it comes, reaches no one.
struct AlertTicket {
    bool cancelled = false;
};
using AlertHandle = std::shared_ptr<AlertTicket>;

struct AlertRequest {
    std::string title, text;
    std::vector<std::string> buttons;
    std::function<void(int)> onComplete;  // 1-based index of the button
    AlertHandle ticket;
};

class ServiceBackend {
public:
    virtual ~ServiceBackend() = default;
    // A service call was made (the desktop prints it, headless records it).
    virtual void called(const ServiceCall& c) = 0;
    // A console line, for whoever watches the program's output.
    virtual void echo(const std::string& line) = 0;
    // Shows the alert; its answer reaches onComplete unless the ticket was
    // cancelled by then.
    virtual void showAlert(AlertRequest request) = 0;
    virtual void openURL(const std::string& url) = 0;
    virtual void hideStatusBar() = 0;
    virtual std::string platformName() const = 0;
};

// The desktop: SDL's message box over the window (asked for when a box is
// shown; its answer arrives through timers as an event of its own), the
// system's browser, output on stdout.
std::unique_ptr<ServiceBackend> makeDesktopServices(Timers& timers, std::function<SDL_Window*()> window, bool echo);

// Headless: records every call and holds the alert waiting for an answer.
class HeadlessServices : public ServiceBackend {
public:
    explicit HeadlessServices(bool echo) : echo_(echo) {}
    void called(const ServiceCall& c) override { calls_.push_back(c); }
    void echo(const std::string& line) override;
    void showAlert(AlertRequest request) override { alert_ = std::move(request); }
    void openURL(const std::string&) override {}
    void hideStatusBar() override {}
    std::string platformName() const override;

    const std::vector<ServiceCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // The alert waiting for an answer, and answering it (1-based).
    const std::optional<AlertRequest>& pendingAlert() const { return alert_; }
    void answerAlert(int index);

private:
    bool echo_;
    std::vector<ServiceCall> calls_;
    std::optional<AlertRequest> alert_;
};

}  // namespace eng
