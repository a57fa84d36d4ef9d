/*
 * Records each social call with the services and answers it with a canned event. Every call but
 * logout goes through answer to emit: the event is either kept by the backend until it lets go, or
 * put on the timers at once. The listener is looked up only at delivery, so logout or detach also
 * silences events already scheduled.
 */
#include "platform/Social.h"

#include "platform/Clock.h"
#include "platform/ServiceBackend.h"
#include "platform/Services.h"

namespace eng {

void SocialClient::login(const std::string& appId, Listener listener, const std::vector<std::string>& permissions) {
    listener_ = std::move(listener);
    services_.record({"social.login", permissions, appId});
    // With held answers the flag waits for the Login event's delivery in emit.
    if (!backend_.holdsAnswers()) loggedIn_ = true;
    answer({SocialEventType::Session, SessionPhase::Login, "", false});
}

void SocialClient::showDialog(const std::string& action, const std::map<std::string, std::string>& params) {
    std::vector<std::string> args{action};
    for (auto& [k, v] : params) args.push_back(k + "=" + v);
    services_.record({"social.dialog", args, ""});
    answer({SocialEventType::Dialog, SessionPhase::None, "", false});
}

void SocialClient::request(const std::string& path, const std::string& method,
                           const std::map<std::string, std::string>& params) {
    std::vector<std::string> args{path, method};
    for (auto& [k, v] : params) args.push_back(k + "=" + v);
    services_.record({"social.request", args, ""});
    answer({SocialEventType::Request, SessionPhase::None, "{\"id\":\"posted\"}", false});
}

void SocialClient::logout() {
    services_.record({"social.logout", {}, ""});
    loggedIn_ = false;
    listener_ = nullptr;
}

void SocialClient::answer(SocialEvent e) {
    if (backend_.holdsAnswers()) backend_.keepAnswer([this, e] { emit(e); });
    else emit(std::move(e));
}

void SocialClient::emit(SocialEvent e) {
    // Delivered on a later frame, as a real client's network answer would be.
    auto deliverLater = [this, e] {
        if (e.type == SocialEventType::Session && e.phase == SessionPhase::Login) loggedIn_ = true;
        if (listener_) {
            // The call runs on a copy, since a handler that calls logout clears listener_ while it
            // is still running.
            auto l = listener_;
            l(e);
        }
    };
    timers_.performWithDelay(0, deliverLater);
}

}  // namespace eng
