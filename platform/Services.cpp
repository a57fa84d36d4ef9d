#include "platform/Services.h"

namespace eng {

Services::Services(std::unique_ptr<ServiceBackend> backend, Alerts& alerts, Timers& timers, std::string platformName)
    : backend_(std::move(backend)), alerts_(alerts), platformName_(std::move(platformName)), ads_(*this), fullscreen_(*this),
      social_(*this, timers) {}

void Services::print(const std::string& line) {
    console_.push_back(line);
    if (console_.size() > 20000) console_.erase(console_.begin(), console_.begin() + 10000);
    backend_->echo(line);
}

void Services::record(ServiceCall c) { backend_->called(c); }

AlertHandle Services::showAlert(const std::string& title, const std::string& text,
                                const std::vector<std::string>& buttons, std::function<void(int)> onComplete) {
    record({"alert", {title, text}, ""});
    auto ticket = std::make_shared<AlertTicket>();
    alerts_.show(AlertRequest{title, text, buttons, std::move(onComplete), ticket});
    return ticket;
}

void Services::cancelAlert(const AlertHandle& h) { alerts_.cancel(h); }

void Services::openURL(const std::string& url) {
    record({"openURL", {url}, ""});
    backend_->openURL(url);
}

void Services::hideStatusBar() {
    record({"statusBar.hide", {}, ""});
    backend_->hideStatusBar();
}

std::string Services::platformName() const {
    return platformName_.empty() ? backend_->platformName() : platformName_;
}

}  // namespace eng
