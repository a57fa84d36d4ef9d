#include "app/Startup.h"

#include "Settings.h"
#include "app/Game.h"
#include "app/SceneList.h"
#include "app/ScoreStore.h"

namespace game {

namespace {
eng::GroupPtr gRoot;

void startFullscreen(eng::Runtime& rt) {
    rt.fullscreenAds().start({{"Android", settings::kFullscreenAndroidId}, {"iPhone OS", settings::kFullscreenIosId}});
}
}  // namespace

eng::GroupPtr rootGroup() { return gRoot; }

void startGame(eng::Runtime& rt) {
    rt.print("start");
    const std::string platform = rt.platformName();
    if (platform == "Android") {
        rt.print("android");
        rt.ads().init("admob", settings::kAndroidBannerId, [&rt](const eng::AdEvent& e) {
            rt.print("Message received from the ads library: " + e.response);
            rt.print(e.isError ? "Error Loading Ad" : "Successfully Loaded Ad");
        });
        rt.ads().show("banner", 0, 294);
    } else {
        rt.ads().init("admob", settings::kOtherBannerId);
        rt.ads().show("banner", 0, 320);
    }
    startFullscreen(rt);
    // Lives for the whole run: every resume starts the client again and shows an advert.
    rt.onSystem([&rt](const eng::SystemEvent& e) {
        if (e.type != "applicationResume") return;
        startFullscreen(rt);
        rt.fullscreenAds().show();
    });
    rt.timer(1000, [&rt] { rt.fullscreenAds().show(); });
    rt.hideStatusBar();
    resetGlobals();
    gRoot = eng::newGroup(nullptr);
    gRoot->name = "root";
    if (!createScoreStore(rt.documentsPath(kScoreStoreFile))) rt.print("The score store could not be opened");
    registerAllScenes(rt.scenes());
    gRoot->insert(rt.scenes().view());
    rt.scenes().gotoScene("loadmainmenu");
}

}  // namespace game
