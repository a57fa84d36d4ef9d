// The score post to the social network after a won level.
#include "Settings.h"
#include "app/Game.h"
#include "levels/LevelScene.h"

namespace game {

void LevelScene::facebookButtonEvent(const eng::ButtonEvent& e) {
    if (e.phase != "release" || !facebookButton || !facebookButton->isActive) return;
    scope.play(tapSfx);
    // A visit that has been left hears nothing more of its login.
    std::weak_ptr<bool> alive = alive_;
    eng::Runtime::current().social().login(
        settings::kSocialAppId,
        [this, alive](const eng::SocialEvent& ev) {
            auto a = alive.lock();
            if (a && *a) facebookSessionListener(ev);
        },
        {"publish_stream"});
}

void LevelScene::facebookSessionListener(const eng::SocialEvent& e) {
    auto& rt = eng::Runtime::current();
    auto& social = rt.social();
    if (e.type == "session") {
        if (e.phase != "login") return;
        social.showDialog("apprequests", {{"message", "You should download this game!"}});
        const std::string message =
            "Just scored " + groupThousands(levelScore) + " on Morvane Vaultrix " + feedLevelTag();
        social.request("me/feed", "POST",
                       {{"message", message},
                        {"name", "Download Morvane Vaultrix to Compete with Me!"},
                        {"caption", "Morvane Vaultrix - Sample app created with the Halvik SDK by Tesmor Mobile."},
                        {"link", settings::kStoreLink},
                        {"picture", settings::kPostPicture}});
        // The logout waits for the request's answer, so the post is not cut off.
        postPending = true;
    } else if (e.type == "dialog") {
        rt.print(e.response);
    } else if (e.type == "request") {
        if (!postPending) return;
        postPending = false;
        social.logout();
    }
}

}  // namespace game
