/*
 * Drives one saving state through start-up and the later saves. start settles on ready, again or
 * none; readyForSave retries only from again and moves to ready at the first success. Both go
 * through makeScoreStore, and both wait as storeWait says, longer at start-up than in play. start
 * has to run before the first save, since the state begins as none, which refuses every save.
 */
#include "app/ProgressSaving.h"

#include "platform/DocumentFiles.h"

namespace game {

namespace {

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
        // These suffixes name SQLite's companion files, which belong to the old database and must
        // not be taken for the new store's own.
        m.aside = eng::moveAside(path, ".unreadable-", {"-journal", "-wal", "-shm"});
        // An empty aside means the file was not moved, so no second attempt is made on it.
        m.check = m.aside.empty() ? StoreCheck::failed : createScoreStore(path, storeWait(rt, use));
    }
    if (m.check == StoreCheck::ready && !m.aside.empty())
        rt.services().print("The score store " + path + " could not be read: it was moved to " + m.aside +
                            " and a new one was made");
    return m;
}

}  // namespace

void ProgressSaving::start(eng::Runtime& rt) {
    // A return below that sets no other state leaves this one, and saving stays off.
    state_ = State::none;
    const StoreMade m = makeScoreStore(rt, StoreUse::start);
    if (m.check == StoreCheck::ready) {
        state_ = State::ready;
        return;
    }
    const std::string path = rt.documentsPath(kScoreStoreFile);
    if (!m.aside.empty()) {
        rt.services().print("The score store " + path + " could not be read and was moved to " + m.aside +
                            "; no new one could be made: progress will not be saved");
        return;
    }
    if (m.check == StoreCheck::busy) {
        rt.services().print("The score store " + path +
                            " is held by another program: it will be opened again at the next save");
        state_ = State::again;
        return;
    }
    rt.services().print("The score store " + path + " could not be opened or made: progress will not be saved");
}

bool ProgressSaving::savesProgress(const eng::Runtime& rt) const {
    return state_ != State::none && !rt.documentsDir().empty();
}

bool ProgressSaving::readyForSave(eng::Runtime& rt) {
    if (!savesProgress(rt)) return false;
    if (state_ == State::again) {
        // A failed try leaves the state at again, so the next save tries anew.
        const StoreMade m = makeScoreStore(rt, StoreUse::save);
        if (m.check == StoreCheck::ready) state_ = State::ready;
        else if (!m.aside.empty())
            rt.services().print("The score store " + rt.documentsPath(kScoreStoreFile) +
                                " could not be read and was moved to " + m.aside + "; no new one could be made");
    }
    return state_ == State::ready;
}

StoreWait storeWait(eng::Runtime& rt, StoreUse use) {
    constexpr int kStartMs = 3000, kPlayMs = 500;
    // The lambda holds rt by reference, so the returned wait must not outlive the runtime.
    return {use == StoreUse::start ? kStartMs : kPlayMs, [&rt](int ms) { rt.blockFor(ms); }};
}

}  // namespace game
