#include "app/Startup.h"

#include "Settings.h"
#include "app/Game.h"
#include "app/ScoreStore.h"
#include "platform/DocumentFiles.h"

namespace game {

namespace {
eng::GroupPtr gRoot;
bool gStoreMade = false;

void startFullscreen(eng::Runtime& rt) {
    rt.services().fullscreenAds().start({{"Android", settings::kFullscreenAndroidId}, {"iPhone OS", settings::kFullscreenIosId}});
}
// A best-score file's replacement left half-made by a run that was stopped:
// "level3.data.tmp". The best file itself still holds the old best.
bool isStrayBestTemp(const std::string& name) {
    const std::string tail = std::string(".data") + eng::kTempSuffix;
    constexpr size_t kHead = 5;  // "level"
    if (name.rfind("level", 0) != 0 || name.size() <= kHead + tail.size()) return false;
    if (name.compare(name.size() - tail.size(), tail.size(), tail) != 0) return false;
    const std::string digits = name.substr(kHead, name.size() - kHead - tail.size());
    return digits.find_first_not_of("0123456789") == std::string::npos;
}

// Makes the score store ready. A file in its place that is no store of ours
// is moved aside whole, never deleted, and a fresh store takes its place.
// False when no store can be used: this run then saves nothing.
bool makeScoreStore(eng::Runtime& rt) {
    const std::string path = rt.documentsPath(kScoreStoreFile);
    StoreCheck c = createScoreStore(path);
    std::string aside;
    if (c == StoreCheck::foreign) {
        aside = eng::moveAside(path, ".unreadable-", {"-journal", "-wal", "-shm"});
        if (!aside.empty()) c = createScoreStore(path);
    }
    if (c == StoreCheck::ready) {
        if (!aside.empty())
            rt.services().print("The score store " + path + " could not be read: it was moved to " + aside +
                     " and a new one was made");
        return true;
    }
    if (!aside.empty())
        rt.services().print("The score store " + path + " could not be read and was moved to " + aside +
                 "; no new one could be made: progress will not be saved");
    else
        rt.services().print("The score store " + path + " could not be opened or made: progress will not be saved");
    return false;
}

}  // namespace

eng::GroupPtr rootGroup() { return gRoot; }

bool savesProgress(const eng::Runtime& rt) {
    return gStoreMade && !rt.documentsDir().empty();
}

void startUp(eng::Runtime& rt) {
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
    resetGlobals();
    gRoot = eng::newGroup(nullptr);
    gRoot->name = "root";
    // Without a documents folder the runtime has said so, and nothing is saved.
    gStoreMade = false;
    if (!rt.documentsDir().empty()) {
        eng::removeFilesIn(rt.documentsDir(), isStrayBestTemp);
        gStoreMade = makeScoreStore(rt);
    }
    gRoot->insert(rt.scenes().view());
    rt.scenes().gotoScene("loadmainmenu");
}

}  // namespace game
