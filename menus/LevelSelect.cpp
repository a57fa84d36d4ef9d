// The level-select grid of stage 1: fifteen cells read from the score store,
// each unlocked one with its number, stored high score and grade letter.
#include "app/Game.h"
#include "app/LevelCount.h"
#include "app/ProgressSaving.h"
#include "app/Scope.h"
#include "app/ScoreStore.h"
#include "menus/MenuScenes.h"
#include "menus/ScreenKit.h"

namespace game {

namespace {

constexpr int kColumns = 5;
constexpr double kCloseShowMs = 201;
constexpr double kCellTextWidth = 48;  // the tile's score band, less a margin at each end
const eng::Color kBlack{0, 0, 0, 255};

double cellX(int i) { return 80 + 80 * ((i - 1) % kColumns); }
double cellY(int i) { return 92 + 80 * ((i - 1) / kColumns); }

// The grid's own bands: the gaps at 10000 and below, at 90000 and at 160000
// show no letter (the end-of-level panel grades differently).
struct Grade {
    const char* sequence;  // nullptr: no letter
    const char* label;
};

Grade gradeFor(double v) {
    if (v > 160000) return {"gradeA", "gradeA :"};
    if (v > 90000 && v < 160000) return {"gradeB", "gradeB :"};
    if (v > 10000 && v < 90000) return {"gradeC", "gradeC :"};
    return {nullptr, "Error :"};
}

class Stage1Select : public eng::Scene {
public:
    Stage1Select(eng::Runtime& rt, GameState& game) : scope_(rt, game), change_(rt.scenes()) {}

    eng::GroupPtr newScene() override {
        auto& rt = scope_.runtime();
        group_ = eng::newLooseGroup(scope_.runtime().displayHost());
        tap_ = scope_.loadSound("tapsound.wav");
        // Without a documents folder there is no store to read.
        if (!rt.documentsDir().empty()) {
            const std::string path = rt.documentsPath(kScoreStoreFile);
            LevelScores read = readLevelScores(path, kLevelCount, storeWait(rt, StoreUse::read));
            if (read.state == StoreRead::unreadable)
                rt.services().print("The score store " + path + " could not be read: only level 1 is shown");
            scoreList_ = std::move(read.entries);
        }
        scoreList_.resize(kLevelCount);

        newScreenPicture(*group_, "background1.png");
        closeBtn_ = makeButton(*group_, "closebtn.png", "closebtn-over.png", 44, 44, "CloseButton", 30, 30,
                               [this] { onClose(); });
        closeBtn_->isVisible = false;
        closeTimer_ = scope_.timer(kCloseShowMs, [this] { closeBtn_->isVisible = true; });

        gradeSheet_ = eng::SpriteSheet{"grade.png", 38, 11, 38, 44, 4};
        gradeSprite_ = {{"gradeA", {4}, 2000, 0}, {"gradeB", {3}, 2000, 0}, {"gradeC", {2}, 2000, 0}};

        // A level is open when the store holds its row; level 1 always is, as
        // the store made at the first start has it.
        for (int i = 1; i <= kLevelCount; ++i) {
            const auto& entry = scoreList_[static_cast<size_t>(i - 1)];
            if (entry || i == 1) makeUnlockedCell(i, entry.value_or(StoredScore{"0"}));
            else eng::newImage(*group_, "stage1SelectBtn-over.png", 60, 60, cellX(i), cellY(i));
        }
        return group_;
    }

    void clean() override {
        menus::silence(closeBtn_);
        for (auto& c : cells_) menus::silence(c);
        // Stops and releases this screen's own sounds only: the screen that
        // replaces it is already built and may be playing its own.
        scope_.endAll();
    }

private:
    void makeUnlockedCell(int i, const StoredScore& stored) {
        const double x = cellX(i), y = cellY(i);
        auto cell = eng::newImage(*group_, "stage1SelectBtn.png", 60, 60, x, y);
        cell->name = "cell" + std::to_string(i);
        cell->tap = [this, i](const eng::TapEvent&) {
            onCell(i);
            return true;
        };
        cells_.push_back(cell);

        auto number = eng::newText(*group_, std::to_string(i), x, y - 8, "Helvetica", 18);
        number->color = kBlack;
        auto score = eng::newText(*group_, stored.text, x, y + 11, "Helvetica", 15);
        score->color = kBlack;
        // A long score shrinks to the cell's width instead of running out of it.
        if (score->width > kCellTextWidth) score->xScale = score->yScale = kCellTextWidth / score->width;

        auto letter = eng::newSprite(*group_, gradeSheet_, gradeSprite_);
        letter->name = "grade" + std::to_string(i);
        letter->x = x;
        letter->y = y + 34;
        // A text that does not read whole as a number shows no letter ("12abc"
        // is not 12); one too long to read whole that reads as a number so far
        // is above every band. Stored text is printed with its control
        // characters escaped: it cannot forge a console line.
        const auto value = scoreValue(stored);
        const Grade g = value ? gradeFor(*value) : Grade{nullptr, "Error :"};
        scope_.runtime().services().print(g.label + (value ? numberText(*value) : eng::escapeControls(stored.text)));
        if (g.sequence) {
            letter->setSequence(g.sequence);
            letter->play();
        } else {
            letter->isVisible = false;
        }
    }

    void onCell(int n) {
        if (change_.leaving()) return;
        levelNumber_ = n;
        scope_.play(tap_);
        scope_.runtime().services().print("currentLevel: " + std::to_string(n));
        change_.ask(n == 1 ? "loadStartAni" : "loadlevel" + std::to_string(n));
    }

    void onClose() {
        if (change_.leaving() || !closeBtn_->isActive) return;
        scope_.play(tap_);
        closeBtn_->isActive = false;
        change_.ask("mainmenu", eng::SceneEffect::flip);
    }

    Scope scope_;
    menus::OneChange change_;
    eng::GroupPtr group_;
    eng::SoundHandle tap_;
    std::vector<std::optional<StoredScore>> scoreList_;  // entry i - 1: level i's row
    eng::ButtonPtr closeBtn_;
    eng::TimerHandle closeTimer_;
    eng::SpriteSheet gradeSheet_;
    std::vector<eng::SpriteSequence> gradeSprite_;
    int levelNumber_ = 0;  // the level last tapped; the shared currentLevel stays as it is
    std::vector<eng::ImagePtr> cells_;
};

}  // namespace

std::unique_ptr<eng::Scene> makeStage1Select(eng::Runtime& rt, GameState& game) {
    return std::make_unique<Stage1Select>(rt, game);
}

}  // namespace game
