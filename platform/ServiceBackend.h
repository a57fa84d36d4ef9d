// The part of the device services that touches the device (web addresses,
// status bar, console echo, platform name), called by Services and made by
// the runtime: the desktop backend in a window, the headless one, which
// records calls for tests, otherwise.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace eng {

struct ServiceCall {
    std::string what;                 // e.g. "ads.show", "social.request"
    std::vector<std::string> args;    // printable arguments
    std::string secret;               // identifier passed along; never printed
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
};

// The desktop: the system's browser, output on stdout.
std::unique_ptr<ServiceBackend> makeDesktopServices(bool echo);

// Headless: records every call.
class HeadlessServices : public ServiceBackend {
public:
    explicit HeadlessServices(bool echo) : echo_(echo) {}
    void called(const ServiceCall& c) override { calls_.push_back(c); }
    void echo(const std::string& line) override;
    void openURL(const std::string&) override {}
    void hideStatusBar() override {}
    std::string platformName() const override;

    const std::vector<ServiceCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

private:
    bool echo_;
    std::vector<ServiceCall> calls_;
};

}  // namespace eng
