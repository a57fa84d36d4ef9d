// The behaviour trace: what the headless game does, written down as text and
// pictures, so that scripts/compare_behaviour.sh can build two revisions, run
// this at both and tell whether anything a player could see or keep differs.
//
//   behaviour_trace names                  every scene's name, one a line
//   behaviour_trace scenes OUTDIR [NAME..] each scene (or those named) entered
//                                          from the main menu on a fresh game:
//                                          NAME-0.5s.png and NAME-1.5s.png after
//                                          it is entered; a level also after its
//                                          first kept shot (NAME-shot.png)
//   behaviour_trace shots RUN OUTDIR       the kept winning shots of every level
//                                          (tests/fixtures/winning_shots.tsv), in
//                                          one documents folder, shot k let go
//                                          level_play::hoverFramesOf(RUN, k) frames
//                                          into its hover: shots-RUN.txt with each
//                                          console line and scene change by frame,
//                                          the pieces, score and round state after
//                                          every shot, the sounds and service calls
//                                          of each level, then the saved files;
//                                          the end panel of each level and the grid
//                                          afterwards as pictures
//
// The harness builds this file at older revisions too (it copies it there with
// tools/behaviour_trace.cmake), so it leans only on what stays put: the
// runtime, scene names, the level scene's probe, the level records' look-up
// and the level player of the tools and tests, whose header is found where
// the revision keeps it, as the sounds played are read where it keeps them.
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#if __has_include("play/LevelPlay.h")
#include "play/LevelPlay.h"
#include "play/WinningShots.h"
#else
#include "support/LevelPlay.h"
#include "support/WinningShots.h"
#endif
#include "app/ScoreStore.h"
#include "levels/LevelRecord.h"
#include "levels/LevelScene.h"
#include "platform/Runtime.h"

namespace {

namespace fs = std::filesystem;
using level_play::LevelPlay;

// The levels there are: as many as have records.
int levelCount() {
    int n = 0;
    while (game::levelRecord(n + 1)) ++n;
    return n;
}

std::vector<std::string> sceneNames() {
    std::vector<std::string> all{"loadmainmenu", "mainmenu",         "stage1Select", "loadStartAni",
                                 "startAni",     "loadstage1EndAni", "stage1EndAni", "skinSelect"};
    for (int k = 2; k <= 8; ++k) all.push_back("skinSelect" + std::to_string(k));
    for (int n = 1; n <= levelCount(); ++n) {
        all.push_back("loadlevel" + std::to_string(n));
        all.push_back("level" + std::to_string(n));
    }
    return all;
}

std::string num(double v) {
    char b[40];
    std::snprintf(b, sizeof b, "%.17g", v);
    return b;
}

// A console line as traced. The heap in use that level 4 prints every frame
// depends on the build, not on the game: its number is left out.
std::string traced(const std::string& line) {
    const std::string heap = "MemUsage: ";
    const auto at = line.find(heap);
    return at == std::string::npos ? line : line.substr(0, at + heap.size()) + "#";
}

// The file of every sound played so far: kept by the headless sound backend,
// or, at an older revision, by the runtime's Audio.
template <class R>
auto playedFiles(R& rt) -> decltype(rt.headlessAudio().plays()) {
    return rt.headlessAudio().plays();
}
template <class R>
auto playedFiles(R& rt) -> decltype(rt.audio().plays(), std::vector<std::string>()) {
    std::vector<std::string> files;
    for (const auto& p : rt.audio().plays()) files.push_back(p.file);
    return files;
}

bool savePicture(eng::Runtime& rt, const fs::path& file) {
    if (rt.savePNG(file.string())) return true;
    std::fprintf(stderr, "could not save %s\n", file.c_str());
    return false;
}

// A level visit's kept shots, with every console line and scene change the
// game makes while they are played, by frame.
class ShotTrace {
public:
    ShotTrace(LevelPlay& p, std::ostream& out) : p_(p), out_(out) {
        eng::Runtime& rt = p.rt();
        seen_ = rt.services().consoleLines().size();
        rt.scenes().setChangeObserver([this](const eng::SceneChange& c) {
            out_ << "  [" << p_.rt().frameCount() << "] scene " << c.name << " " << eng::effectName(c.effect) << " "
                 << num(c.time) << "\n";
        });
        listener_ = rt.listeners().onEnterFrame([this] { console(); });
    }
    ~ShotTrace() {
        p_.rt().listeners().remove(listener_);
        p_.rt().scenes().setChangeObserver({});
    }
    ShotTrace(const ShotTrace&) = delete;
    ShotTrace& operator=(const ShotTrace&) = delete;

    // The console lines printed since the last call.
    void console() {
        const auto& lines = p_.rt().services().consoleLines();
        for (; seen_ < lines.size(); ++seen_)
            out_ << "  [" << p_.rt().frameCount() << "] " << traced(lines[seen_]) << "\n";
    }

    void state(const std::string& when) {
        console();
        const game::LevelProbe& s = p_.s();
        out_ << "  " << when << ": points " << s.score.points() << ", shots left " << s.shotsLeft << ", monsters left "
             << s.pieces.monstersLeft() << ", girls left " << s.pieces.girlsLeft() << (s.playLive ? ", live" : "")
             << (s.awaitingTap ? ", tap awaited" : "") << (s.levelEnded ? ", ended" : "")
             << (s.levelEnded && s.panel.nextButton() ? " won" : "") << ", camera " << num(s.worldLayer->x) << "\n";
        for (const auto& o : s.pieces.layer()->children())
            out_ << "    " << o->name << " " << num(o->x) << " " << num(o->y) << " " << num(o->rotation)
                 << (o->isVisible ? "" : " hidden") << "\n";
    }

private:
    LevelPlay& p_;
    std::ostream& out_;
    size_t seen_ = 0;
    eng::ListenerId listener_ = 0;
};

// Plays level n's kept shots as run `run` lets them go.
void playLevel(LevelPlay& p, int n, const std::vector<level_play::Shot>& shots, int run, std::ostream& out,
               const fs::path& dir) {
    out << "level " << n << "\n";
    ShotTrace trace(p, out);
    p.enter(n);
    const std::vector<int> hover = level_play::hoverFramesOfRun(run, shots.size());
    for (size_t k = 0; k < shots.size() && !p.ended(); ++k) {
        out << "  shot " << k + 1 << " to " << num(shots[k].rx) << ", " << num(shots[k].ry) << " after " << hover[k]
            << " frames, tap after " << num(shots[k].waitMs) << " ms\n";
        const bool ok = p.shoot(shots[k], hover[k]);
        trace.state("after shot " + std::to_string(k + 1));
        if (!ok) {
            out << "  the flow got stuck\n";
            break;
        }
    }
    p.until([&] { return p.ended() || p.armed(); }, 3000);
    p.rt().advance(2000);  // the end panel in place
    trace.state("end");
    savePicture(p.rt(), dir / ("level" + std::to_string(n) + "-end-run" + std::to_string(run) + ".png"));
    out << "  sounds:";
    for (const auto& file : playedFiles(p.rt())) out << " " << file;
    out << "\n";
    for (const auto& c : p.rt().headlessServices().calls()) {
        out << "  call " << c.what;
        for (const auto& a : c.args) out << " | " << a;
        out << "\n";
    }
}

// The store's rows in ascending id, each as " (id, highscore)".
std::string storeRows(const fs::path& store) {
    std::string rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        auto row = [](void* to, int, char** text, char**) {
            *static_cast<std::string*>(to) +=
                std::string(" (") + (text[0] ? text[0] : "null") + ", " + (text[1] ? text[1] : "null") + ")";
            return 0;
        };
        if (sqlite3_exec(db, "SELECT id, highscore FROM scores ORDER BY id", row, &rows, nullptr) != SQLITE_OK)
            rows += " unreadable";
    }
    sqlite3_close(db);
    return rows;
}

// Every file of the documents folder: the store's rows, the other files' bytes.
void savedFiles(const fs::path& docs, std::ostream& out) {
    std::map<std::string, fs::path> files;
    for (const auto& e : fs::directory_iterator(docs)) files[e.path().filename().string()] = e.path();
    for (const auto& [name, path] : files) {
        out << "file " << name << ":";
        if (name == game::kScoreStoreFile) {
            out << storeRows(path);
        } else {
            std::ifstream in(path, std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            out << " \"" << bytes.str() << "\"";
        }
        out << "\n";
    }
}

int shots(int run, const fs::path& dir) {
    const level_play::WinningShots kept = level_play::readWinningShots();
    if (!kept.faults.empty()) {
        std::fprintf(stderr, "the kept shots do not read: %s\n", kept.faults.front().c_str());
        return 1;
    }
    const fs::path docs = fs::temp_directory_path() / ("mv-trace-docs-" + std::to_string(run));
    fs::remove_all(docs);
    fs::create_directories(docs);
    std::ofstream out(dir / ("shots-run" + std::to_string(run) + ".txt"));
    for (int n = 1; n <= levelCount(); ++n) {
        const auto it = kept.byLevel.find(n);
        if (it == kept.byLevel.end()) {
            out << "level " << n << ": no kept shots\n";
            continue;
        }
        LevelPlay p(docs.string());
        playLevel(p, n, it->second, run, out, dir);
    }
    savedFiles(docs, out);
    {
        LevelPlay p(docs.string());
        p.rt().scenes().gotoScene("stage1Select");
        p.rt().frame();
        p.rt().advance(1500);
        savePicture(p.rt(), dir / ("stage1Select-after-run" + std::to_string(run) + ".png"));
    }
    fs::remove_all(docs);
    return out ? 0 : 1;
}

// One scene entered from the main menu of a fresh game.
bool scene(const std::string& name, const fs::path& dir) {
    LevelPlay p;
    eng::Runtime& rt = p.rt();
    rt.scenes().gotoScene(name);
    rt.frame();
    rt.advance(500);
    bool ok = savePicture(rt, dir / (name + "-0.5s.png"));
    rt.advance(1000);
    ok = savePicture(rt, dir / (name + "-1.5s.png")) && ok;
    if (name.rfind("level", 0) == 0) {
        const level_play::WinningShots kept = level_play::readWinningShots();
        const auto it = kept.byLevel.find(p.s().record.levelNumber);
        if (it != kept.byLevel.end() && p.shoot(it->second.front()))
            ok = savePicture(rt, dir / (name + "-shot.png")) && ok;
    }
    return ok;
}

int scenes(const fs::path& dir, std::vector<std::string> names) {
    if (names.empty()) names = sceneNames();
    int failed = 0;
    for (const auto& n : names) failed += scene(n, dir) ? 0 : 1;
    return failed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    if (what == "names" && argc == 2) {
        for (const auto& n : sceneNames()) std::printf("%s\n", n.c_str());
        return 0;
    }
    if (what == "scenes" && argc >= 3) {
        fs::create_directories(argv[2]);
        return scenes(argv[2], std::vector<std::string>(argv + 3, argv + argc));
    }
    if (what == "shots" && argc == 4) {
        fs::create_directories(argv[3]);
        return shots(std::atoi(argv[2]), argv[3]);
    }
    std::fprintf(stderr, "usage: behaviour_trace names | scenes OUTDIR [NAME...] | shots RUN OUTDIR\n");
    return 2;
}
