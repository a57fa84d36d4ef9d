// Device services: console, platform name, documents folder and files, alert
// dialog, web addresses, quit, status bar, adverts and the social network.
//
// The advert clients and the social-network client cannot exist on a desktop:
// they are our own small layer with the calls the game makes. On the desktop
// each call prints what it does; headless, the calls are recorded for tests.
// Account identifiers are passed in but never printed.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Runtime;

struct ServiceCall {
    std::string what;                 // e.g. "ads.show", "social.request"
    std::vector<std::string> args;    // printable arguments
    std::string secret;               // identifier passed along; never printed
};

struct AdEvent {
    std::string response;
    bool isError = false;
};

class AdsClient {
public:
    explicit AdsClient(Runtime& rt) : rt_(rt) {}
    void init(const std::string& provider, const std::string& appId, std::function<void(const AdEvent&)> listener = {});
    void show(const std::string& type, double x, double y);
    void hide();
    bool hasListener() const { return static_cast<bool>(listener_); }
    // Lets a test deliver a load result to the listener.
    void deliver(const AdEvent& e);

private:
    Runtime& rt_;
    std::function<void(const AdEvent&)> listener_;
};

class FullscreenAds {
public:
    explicit FullscreenAds(Runtime& rt) : rt_(rt) {}
    void start(const std::map<std::string, std::string>& idsByPlatform);
    void show();

private:
    Runtime& rt_;
};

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
    explicit SocialClient(Runtime& rt) : rt_(rt) {}
    // Starts a login; the listener hears a Session event of phase Login when it completes,
    // and every later event of this client until logout or detach.
    void login(const std::string& appId, Listener listener, const std::vector<std::string>& permissions);
    void showDialog(const std::string& action, const std::map<std::string, std::string>& params);
    void request(const std::string& path, const std::string& method, const std::map<std::string, std::string>& params);
    void logout();
    // Forgets the listener: late events then reach no one.
    void detach() { listener_ = nullptr; }
    bool loggedIn() const { return loggedIn_; }
    // Headless: when false, a login never completes until completePending().
    bool autoComplete = true;
    void completePending();

private:
    void emit(SocialEvent e);
    Runtime& rt_;
    Listener listener_;
    bool loggedIn_ = false;
    std::vector<SocialEvent> pending_;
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

}  // namespace eng
