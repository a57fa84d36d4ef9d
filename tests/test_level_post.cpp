// The score post after a won level, through the recorded social-client calls.
#include <gtest/gtest.h>

#include <algorithm>

#include "Settings.h"
#include "support/LevelDriver.h"
#include "support/RuntimeHelpers.h"

using testing_support::LevelDriver;

namespace {

// Wins level n with its kept winning shots, and lets the panel settle.
const game::LevelProbe& winLevel(LevelDriver& d, int n) {
    const game::LevelProbe& s = d.enter(n);
    if (!d.win().won) ADD_FAILURE() << "level " << n << " was not won";
    d.rt().advance(600);  // the Facebook button has slid into place
    return s;
}

std::vector<std::string> socialTrail(LevelDriver& d) {
    std::vector<std::string> out;
    for (auto& c : d.rt().headlessServices().calls())
        if (c.what.rfind("social.", 0) == 0) out.push_back(c.what);
    return out;
}

}  // namespace

TEST(LevelPost, AWinInLevelThreePostsItsScore) {
    LevelDriver d;
    const game::LevelProbe& s = winLevel(d, 3);
    const std::string scored = game::groupThousands(s.score.points());
    const size_t taps = d.plays("tapsound.wav");
    d.press(s.panel.facebookButton());
    d.rt().advance(200);
    EXPECT_EQ(d.plays("tapsound.wav"), taps + 1);

    EXPECT_EQ(socialTrail(d),
              (std::vector<std::string>{"social.login", "social.dialog", "social.request", "social.logout"}));
    const auto login = d.calls("social.login").at(0);
    EXPECT_EQ(login.args, (std::vector<std::string>{"publish_stream"}));
    EXPECT_EQ(login.secret, settings::kSocialAppId);
    EXPECT_EQ(d.calls("social.dialog").at(0).args,
              (std::vector<std::string>{"apprequests", "message=You should download this game!"}));
    EXPECT_EQ(d.calls("social.request").at(0).args,
              (std::vector<std::string>{
                  "me/feed",
                  "POST",
                  "caption=Morvane Vaultrix - Sample app created with the Halvik SDK by Tesmor Mobile.",
                  std::string("link=") + settings::kStoreLink,
                  "message=Just scored " + scored + " on Morvane Vaultrix Level3",
                  "name=Download Morvane Vaultrix to Compete with Me!",
                  std::string("picture=") + settings::kPostPicture,
              }));
    // The application identifier is never printed.
    for (auto& l : d.rt().services().consoleLines()) EXPECT_EQ(l.find(settings::kSocialAppId), std::string::npos) << l;
}

TEST(LevelPost, TheLogoutWaitsForThePostsAnswer) {
    LevelDriver d;
    const game::LevelProbe& s = winLevel(d, 5);
    d.rt().headlessServices().holdAnswers(true);
    d.press(s.panel.facebookButton());
    d.rt().advance(200);
    EXPECT_EQ(socialTrail(d), (std::vector<std::string>{"social.login"}));
    d.rt().headlessServices().sendHeldAnswers();  // the login completes
    d.rt().advance(200);
    EXPECT_EQ(socialTrail(d), (std::vector<std::string>{"social.login", "social.dialog", "social.request"}));
    d.rt().advance(2000);
    EXPECT_TRUE(d.calls("social.logout").empty());  // the post is still on its way
    d.rt().headlessServices().sendHeldAnswers();    // the dialog closes and the post is answered
    d.rt().advance(200);
    EXPECT_EQ(socialTrail(d),
              (std::vector<std::string>{"social.login", "social.dialog", "social.request", "social.logout"}));
}

TEST(LevelPost, TwoReleasesPostTwice) {
    LevelDriver d;
    const game::LevelProbe& s = winLevel(d, 1);
    d.press(s.panel.facebookButton());
    d.rt().advance(200);
    d.press(s.panel.facebookButton());
    d.rt().advance(200);
    EXPECT_EQ(d.calls("social.login").size(), 2u);
    EXPECT_EQ(d.calls("social.request").size(), 2u);
    EXPECT_EQ(d.calls("social.logout").size(), 2u);
    EXPECT_EQ(d.calls("social.request").back().args.at(4),
              "message=Just scored " + game::groupThousands(s.score.points()) + " on Morvane Vaultrix Level1");
}

TEST(LevelPost, ATouchThatEndsOutsideTheButtonPostsNothing) {
    LevelDriver d;
    const game::LevelProbe& s = winLevel(d, 1);
    testing_support::touchDrag(d.rt(), s.panel.facebookButton()->x, s.panel.facebookButton()->y, 240, 20);
    d.rt().advance(200);
    EXPECT_TRUE(d.calls("social.login").empty());
}

TEST(LevelPost, ALoginThatCompletesAfterTheLevelWasLeftDoesNothing) {
    LevelDriver d;
    const game::LevelProbe& s = winLevel(d, 3);
    d.rt().headlessServices().holdAnswers(true);
    d.press(s.panel.facebookButton());
    d.press(s.panel.menuButton());
    d.rt().frame();
    EXPECT_EQ(d.scene(), nullptr);
    d.rt().headlessServices().sendHeldAnswers();
    d.rt().advance(500);
    EXPECT_EQ(socialTrail(d), (std::vector<std::string>{"social.login"}));
}

// The logout waits for every post under way: here the second release's post
// is answered while the first one's answer is still held back.
TEST(LevelPost, OverlappingPostsLogOutOnceBothAreAnswered) {
    LevelDriver d;
    const game::LevelProbe& s = winLevel(d, 1);
    auto& social = d.rt().services().social();
    auto& network = d.rt().headlessServices();
    network.holdAnswers(true);
    d.press(s.panel.facebookButton());
    network.sendHeldAnswers();  // the first login completes; its post goes out
    d.rt().advance(200);
    ASSERT_EQ(d.calls("social.request").size(), 1u);
    network.holdAnswers(false);  // the second login and post are answered at once
    d.press(s.panel.facebookButton());
    d.rt().advance(200);
    ASSERT_EQ(d.calls("social.login").size(), 2u);
    ASSERT_EQ(d.calls("social.request").size(), 2u);
    EXPECT_TRUE(d.calls("social.logout").empty());  // the first post is still on its way
    EXPECT_TRUE(social.loggedIn());
    network.sendHeldAnswers();  // the first post is answered
    d.rt().advance(200);
    EXPECT_EQ(d.calls("social.logout").size(), 1u);
    EXPECT_FALSE(social.loggedIn());
}

// Leaving the panel while a post is on its way: the answer still logs out,
// and nothing of the left scene is called.
TEST(LevelPost, LeavingWhileAPostIsUnderWayStillLogsOut) {
    for (const std::string button : {"MenuButton", "RestartButton", "NextButton"}) {
        SCOPED_TRACE(button);
        LevelDriver d;
        const game::LevelProbe& s = winLevel(d, 1);
        auto& social = d.rt().services().social();
        auto& network = d.rt().headlessServices();
        network.holdAnswers(true);
        d.press(s.panel.facebookButton());
        network.sendHeldAnswers();  // logged in; the post goes out and waits
        d.rt().advance(200);
        ASSERT_EQ(d.calls("social.request").size(), 1u);
        ASSERT_TRUE(social.loggedIn());
        const eng::ButtonPtr b = button == "MenuButton"      ? s.panel.menuButton()
                                 : button == "RestartButton" ? s.panel.restartButton()
                                                             : s.panel.nextButton();
        d.press(b);
        d.rt().frame();
        ASSERT_TRUE(!d.scene() || d.scene() != &s);
        auto emptyLines = [&] {
            const auto& l = d.rt().services().consoleLines();
            return std::count(l.begin(), l.end(), std::string());
        };
        const auto printed = emptyLines();
        network.sendHeldAnswers();  // the dialog closes and the post is answered
        d.rt().advance(500);
        EXPECT_EQ(d.calls("social.logout").size(), 1u);
        EXPECT_FALSE(social.loggedIn());
        EXPECT_EQ(emptyLines(), printed);  // the dialog's answer reached no scene
    }
}
