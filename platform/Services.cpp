#include "platform/Services.h"

#include "platform/Runtime.h"

namespace eng {

void AdsClient::init(const std::string& provider, const std::string& appId, std::function<void(const AdEvent&)> listener) {
    listener_ = std::move(listener);
    rt_.record({"ads.init", {provider, listener_ ? "listener" : "no listener"}, appId});
}

void AdsClient::show(const std::string& type, double x, double y) {
    rt_.record({"ads.show", {type, std::to_string(static_cast<int>(x)), std::to_string(static_cast<int>(y))}, ""});
}

void AdsClient::hide() { rt_.record({"ads.hide", {}, ""}); }

void AdsClient::deliver(const AdEvent& e) {
    if (listener_) listener_(e);
}

void FullscreenAds::start(const std::map<std::string, std::string>& ids) {
    std::vector<std::string> keys;
    std::string secret;
    for (auto& [k, v] : ids) {
        keys.push_back(k);
        secret += k + "=" + v + ";";
    }
    rt_.record({"fullscreen.start", keys, secret});
}

void FullscreenAds::show() { rt_.record({"fullscreen.show", {}, ""}); }

void SocialClient::login(const std::string& appId, Listener listener, const std::vector<std::string>& permissions) {
    listener_ = std::move(listener);
    rt_.record({"social.login", permissions, appId});
    SocialEvent e{SocialEventType::Session, SessionPhase::Login, "", false};
    if (autoComplete) {
        loggedIn_ = true;
        emit(e);
    } else {
        pending_.push_back(e);
    }
}

void SocialClient::showDialog(const std::string& action, const std::map<std::string, std::string>& params) {
    std::vector<std::string> args{action};
    for (auto& [k, v] : params) args.push_back(k + "=" + v);
    rt_.record({"social.dialog", args, ""});
    SocialEvent e{SocialEventType::Dialog, SessionPhase::None, "", false};
    if (autoComplete) emit(e); else pending_.push_back(e);
}

void SocialClient::request(const std::string& path, const std::string& method, const std::map<std::string, std::string>& params) {
    std::vector<std::string> args{path, method};
    for (auto& [k, v] : params) args.push_back(k + "=" + v);
    rt_.record({"social.request", args, ""});
    SocialEvent e{SocialEventType::Request, SessionPhase::None, "{\"id\":\"posted\"}", false};
    if (autoComplete) emit(e); else pending_.push_back(e);
}

void SocialClient::logout() {
    rt_.record({"social.logout", {}, ""});
    loggedIn_ = false;
    listener_ = nullptr;
}

void SocialClient::emit(SocialEvent e) {
    // Delivered on a later frame, as a real client's network answer would be.
    auto deliverLater = [this, e] {
        if (e.type == SocialEventType::Session && e.phase == SessionPhase::Login) loggedIn_ = true;
        if (listener_) {
            auto l = listener_;
            l(e);
        }
    };
    rt_.timer(0, deliverLater);
}

void SocialClient::completePending() {
    auto p = std::move(pending_);
    pending_.clear();
    for (auto& e : p) emit(e);
}

}  // namespace eng
