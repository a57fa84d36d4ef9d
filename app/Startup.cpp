#include "app/Startup.h"

#include "Settings.h"
#include "app/Game.h"
#include "app/ScoreStore.h"
#include "platform/DocumentFiles.h"

namespace game {

namespace {
eng::GroupPtr gRoot;

enum class StoreState {
    none,   // this run saves nothing
    ready,  // made ready at start-up or at a save since
    again,  // held by another program at start-up: each save makes it ready first
};
StoreState gStore = StoreState::none;

void startFullscreen(eng::Runtime& rt) {
    rt.services().fullscreenAds().start({{"Android", settings::kFullscreenAndroidId}, {"iPhone OS", settings::kFullscreenIosId}});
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

struct StoreMade {
    StoreCheck check;
    std::string aside;  // where a file that was no store of ours went, or empty
};

// Makes the score store ready. A file in its place that is no store of ours
// is moved aside whole, never deleted, and a fresh store takes its place.
StoreMade makeScoreStore(eng::Runtime& rt, StoreUse use) {
    const std::string path = rt.documentsPath(kScoreStoreFile);
    StoreMade m{createScoreStore(path, storeWait(rt, use)), ""};
    if (m.check == StoreCheck::foreign) {
        m.aside = eng::moveAside(path, ".unreadable-", {"-journal", "-wal", "-shm"});
        m.check = m.aside.empty() ? StoreCheck::failed : createScoreStore(path, storeWait(rt, use));
    }
    if (m.check == StoreCheck::ready && !m.aside.empty())
        rt.services().print("The score store " + path + " could not be read: it was moved to " + m.aside +
                            " and a new one was made");
    return m;
}

// The store at start-up; what is not ready is said once.
StoreState startScoreStore(eng::Runtime& rt) {
    const StoreMade m = makeScoreStore(rt, StoreUse::start);
    if (m.check == StoreCheck::ready) return StoreState::ready;
    const std::string path = rt.documentsPath(kScoreStoreFile);
    if (!m.aside.empty()) {
        rt.services().print("The score store " + path + " could not be read and was moved to " + m.aside +
                            "; no new one could be made: progress will not be saved");
        return StoreState::none;
    }
    if (m.check == StoreCheck::busy) {
        rt.services().print("The score store " + path +
                            " is held by another program: it will be opened again at the next save");
        return StoreState::again;
    }
    rt.services().print("The score store " + path + " could not be opened or made: progress will not be saved");
    return StoreState::none;
}

}  // namespace

eng::GroupPtr rootGroup() { return gRoot; }

bool savesProgress(const eng::Runtime& rt) {
    return gStore != StoreState::none && !rt.documentsDir().empty();
}

bool storeReadyForSave(eng::Runtime& rt) {
    if (!savesProgress(rt)) return false;
    if (gStore == StoreState::again) {
        const StoreMade m = makeScoreStore(rt, StoreUse::save);
        if (m.check == StoreCheck::ready) gStore = StoreState::ready;
        else if (!m.aside.empty())
            rt.services().print("The score store " + rt.documentsPath(kScoreStoreFile) +
                                " could not be read and was moved to " + m.aside + "; no new one could be made");
    }
    return gStore == StoreState::ready;
}

StoreWait storeWait(eng::Runtime& rt, StoreUse use) {
    constexpr int kStartMs = 3000, kPlayMs = 500;
    return {use == StoreUse::start ? kStartMs : kPlayMs, [&rt](int ms) { rt.blockFor(ms); }};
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
    gRoot = eng::newGroup(*rt.stage());
    gRoot->name = "root";
    // Without a documents folder the runtime has said so, and nothing is saved.
    gStore = StoreState::none;
    if (!rt.documentsDir().empty()) {
        eng::removeFilesIn(rt.documentsDir(), isStrayBestTemp);
        gStore = startScoreStore(rt);
    }
    gRoot->insert(rt.scenes().view());
    rt.scenes().gotoScene("loadmainmenu");
}

}  // namespace game
