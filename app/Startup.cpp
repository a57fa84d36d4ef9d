#include "app/Startup.h"

#include "Settings.h"
#include "platform/DocumentFiles.h"

namespace game {

namespace {
void startFullscreen(eng::Runtime& rt) {
    rt.services().fullscreenAds().start(
        {{"Android", settings::kFullscreenAndroidId}, {"iPhone OS", settings::kFullscreenIosId}});
}
// A best-score file's name: "level3.data".
bool isBestFile(const std::string& name) {
    const std::string head = "level", tail = ".data";
    if (name.size() <= head.size() + tail.size() || name.rfind(head, 0) != 0) return false;
    if (name.compare(name.size() - tail.size(), tail.size(), tail) != 0) return false;
    const std::string digits = name.substr(head.size(), name.size() - head.size() - tail.size());
    return digits.find_first_not_of("0123456789") == std::string::npos;
}

// A best-score file's replacement left half-made by a run that was stopped:
// "level3.data.tmp-4711". The best file itself still holds the old best.
bool isStrayBestTemp(const std::string& name) {
    const auto target = eng::strayTempTarget(name);
    return target && isBestFile(*target);
}

}  // namespace

void startUp(eng::Runtime& rt, GameState& game) {
    rt.services().print("start");
    const std::string platform = rt.services().platformName();
    if (platform == "Android") {
        rt.services().print("android");
        rt.services().ads().init("admob", settings::kAndroidBannerId, [&rt](const eng::AdEvent& e) {
            rt.services().print("Message received from the ads library: " + e.response);
            rt.services().print(e.isError ? "Error Loading Ad" : "Successfully Loaded Ad");
        });
        rt.services().ads().show("banner", 0, 294);
    } else {
        rt.services().ads().init("admob", settings::kOtherBannerId);
        rt.services().ads().show("banner", 0, 320);
    }
    startFullscreen(rt);
    // Lives for the whole run: every resume starts the client again and shows an advert.
    rt.listeners().onSystem([&rt](const eng::SystemEvent& e) {
        if (e.type != eng::SystemEventType::ApplicationResume) return;
        startFullscreen(rt);
        rt.services().fullscreenAds().show();
    });
    rt.timer(1000, [&rt] { rt.services().fullscreenAds().show(); });
    rt.services().hideStatusBar();
    game.globals = Globals{};
    game.root = eng::newGroup(*rt.stage());
    game.root->name = "root";
    // Without a documents folder the runtime has said so, and nothing is saved.
    game.saving = ProgressSaving{};
    if (!rt.documentsDir().empty()) {
        eng::removeFilesIn(rt.documentsDir(), isStrayBestTemp);
        game.saving.start(rt);
    }
    game.root->insert(rt.scenes().view());
    rt.scenes().gotoScene("loadmainmenu");
}

}  // namespace game
