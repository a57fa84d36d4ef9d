// The social-network client (login, dialogs, requests, logout, each answered
// on a later frame as a network answer would be), owned by Services and
// called by the level's score post.
//
// It cannot exist on a desktop: each call is a service call that the desktop
// prints and headless records. The app identifier is passed in but never
// printed.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace eng {

class ServiceBackend;
class Services;
class Timers;

enum class SocialEventType { Session, Dialog, Request };
enum class SessionPhase { None, Login };  // None: the event is no session's

struct SocialEvent {
    SocialEventType type = SocialEventType::Session;
    SessionPhase phase = SessionPhase::None;
    std::string response;
    bool isError = false;
};

class SocialClient {
public:
    using Listener = std::function<void(const SocialEvent&)>;
    // Calls go to services; answers come through the device (backend), on the timers' later frames.
    SocialClient(Services& services, Timers& timers, ServiceBackend& backend)
        : services_(services), timers_(timers), backend_(backend) {}
    // Starts a login; the listener hears a Session event of phase Login when it completes,
    // and every later event of this client until logout or detach.
    void login(const std::string& appId, Listener listener, const std::vector<std::string>& permissions);
    void showDialog(const std::string& action, const std::map<std::string, std::string>& params);
    void request(const std::string& path, const std::string& method, const std::map<std::string, std::string>& params);
    void logout();
    // Forgets the listener: late events then reach no one.
    void detach() { listener_ = nullptr; }
    bool loggedIn() const { return loggedIn_; }

private:
    void answer(SocialEvent e);  // now, or once the device lets held answers go
    void emit(SocialEvent e);
    Services& services_;
    Timers& timers_;
    ServiceBackend& backend_;
    Listener listener_;
    bool loggedIn_ = false;
};

}  // namespace eng
