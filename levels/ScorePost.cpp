#include "levels/ScorePost.h"

#include "Settings.h"
#include "app/Game.h"

namespace game {

namespace {
// The answer of a post, success or failure: the last one under way logs out.
void postAnswered(eng::SocialClient& social, int& underWay) {
    if (underWay <= 0) return;
    if (--underWay == 0) social.logout();
}
}  // namespace

void ScorePost::start() {
    // A visit that has been left hears nothing more of its login, only the
    // answers of the posts it sent, so that the session is still logged out.
    std::weak_ptr<bool> alive = alive_;
    std::shared_ptr<int> underWay = underWay_;
    // The client holds its listener, so the listener never outlives it.
    eng::SocialClient& social = services_.social();
    social.login(settings::kSocialAppId,
                 [this, &social, alive, underWay](const eng::SocialEvent& ev) {
                     auto a = alive.lock();
                     if (a && *a) {
                         onSocial(ev);
                     } else if (ev.type == eng::SocialEventType::Request) {
                         postAnswered(social, *underWay);
                     }
                 },
                 {"publish_stream"});
}

void ScorePost::end() {
    *alive_ = false;
    if (*underWay_ == 0) services_.social().detach();
}

void ScorePost::onSocial(const eng::SocialEvent& e) {
    auto& social = services_.social();
    if (e.type == eng::SocialEventType::Session) {
        if (e.phase != eng::SessionPhase::Login) return;
        social.showDialog("apprequests", {{"message", "You should download this game!"}});
        const std::string message =
            "Just scored " + groupThousands(score_.points()) + " on Morvane Vaultrix " + feedLevelTag(record_);
        // The logout waits for the answers of all posts under way, so none is cut off.
        ++*underWay_;
        social.request("me/feed", "POST",
                       {{"message", message},
                        {"name", "Download Morvane Vaultrix to Compete with Me!"},
                        {"caption", "Morvane Vaultrix - Sample app created with the Halvik SDK by Tesmor Mobile."},
                        {"link", settings::kStoreLink},
                        {"picture", settings::kPostPicture}});
    } else if (e.type == eng::SocialEventType::Dialog) {
        services_.print(e.response);
    } else if (e.type == eng::SocialEventType::Request) {
        postAnswered(social, *underWay_);
    }
}

}  // namespace game
