// The level scene: the one scene that "level1" to "level15" run, each built
// from the level record of its number.
//
// Its state is public so that tests (and the level searches built on them)
// can read and steer a visit; currentLevelScene() finds the visit under way.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Scope.h"
#include "levels/LevelRecord.h"
#include "platform/Runtime.h"
#include "platform/Widgets.h"

namespace game {

// The ghost: the one two-frame picture that serves every shot of a visit.
class GhostFlyer : public eng::MultiImage {
public:
    using eng::MultiImage::MultiImage;
    bool isReady = false;  // a drag that began on the ghost is aiming
    bool inAir = false;    // launched, and the next ghost not yet armed
    bool isBullet = true;
    int trailNum = 0;      // which of the two trail-dot sizes comes next
};
using GhostPtr = std::shared_ptr<GhostFlyer>;

// What a decision after a shot leads to, and where it is taken.
enum class Decision { goOn, won, lost };
enum class DecisionPlace { leftField, tapToContinue, touchDuringPlay };

// Fixed values of the scene, the same in every level.
namespace level {
constexpr int kShots = 4;
constexpr double kFirstRoundMs = 2000;
constexpr int ghostContactPoints = 500;
constexpr double monsterBreakForce = 1.5;
constexpr double monsterPointsPerForce = 5000;
constexpr double plankPointsPerForce = 2000;
constexpr long long shotBonusPoints = 20000;
constexpr long long gradeAAbove = 160000;
constexpr long long gradeBAbove = 90000;
constexpr double girlHitForce = 3;    // the girl is marked above this and below girlBreakForce
constexpr double girlBreakForce = 6;  // and destroyed above this
constexpr double girlDensity = 0.7;
// The aim start box, all bounds excluded.
constexpr double aimBoxLeft = 115, aimBoxRight = 180, aimBoxTop = 160, aimBoxBottom = 230;
constexpr double launchX = 150, launchY = 195;
constexpr double launchForcePerUnit = -2.15;
constexpr double launchForceLimit = 240;
constexpr double swipeStartX = 180;
constexpr double swipeDistance = 100;
constexpr double launchViewX = 0, targetViewX = -480;
constexpr double fieldRight = 960, fieldLeft = 0;
}  // namespace level

class LevelScene : public eng::Scene {
public:
    explicit LevelScene(const LevelRecord& record);
    ~LevelScene() override;

    // The scene's `new` and `clean`.
    eng::GroupPtr newScene() override;
    void clean() override;

    const LevelRecord& record;
    int levelNumber() const { return record.levelNumber; }
    std::string pauseRestartTarget() const { return "loadlevel" + std::to_string(record.levelNumber); }
    std::string feedLevelTag() const { return "Level" + std::to_string(record.levelNumber); }

    // --- Display groups
    eng::GroupPtr overlayLayer;  // on the stage, above the scene view
    eng::GroupPtr worldLayer;    // the scene's group: the two-screen field; its x is the camera
    eng::GroupPtr trailLayer;    // inside worldLayer: the trail dots of the last launch
    eng::GroupPtr blockLayer;    // inside worldLayer: the level's pieces

    // --- Play state
    bool playLive = false;
    bool awaitingTap = false;
    std::string viewSide = "left";
    bool swipeReady = true;
    int shotsLeft = level::kShots;
    long long levelScore = 0;
    long long levelBest = 0;
    int monstersLeft = 0;
    std::string thisLevelName;
    std::string nextLevelName;
    bool levelEnded = false;
    int girlsLeft = 1;            // the protected character still standing (level 15 can lower it)
    bool ringShrinking = false;   // a release is on its way to its launch
    // Score posts sent and not yet answered, shared with the login listener:
    // the last answer logs out, also after the visit has been left.
    std::shared_ptr<int> postsUnderWay = std::make_shared<int>(0);

    // --- Timer and tween handles
    eng::TimerHandle firstRoundTimer, pendingTimer, promptBlinkTimer, trailStartTimer, trailTimer, swipeResumeTimer,
        scoreRevealTimer;
    eng::TimerHandle hopTimer1, hopTimer2, hopTimer3;
    eng::TweenHandle hoverTween, puffTween, panTween, ringShrinkTween;
    eng::TweenHandle worldSlide;  // the round flow's slide of the world, while it runs the follow holds off

    // --- Display objects
    eng::ImagePtr leftBackdrop, rightBackdrop;
    eng::ImagePtr cloudStrip1, cloudStrip2, cloudStrip3, cloudStrip4;
    eng::ImagePtr padLight, groundLeft, groundRight;
    eng::ImagePtr aimRing, aimArrow, launchFlare, vanishPuff, woodPuff, monsterPuff, girlPuff;
    GhostPtr ghostFlyer;
    eng::SpritePtr reserveIcon1, reserveIcon2, reserveIcon3;
    eng::TextPtr scoreLabel, continuePrompt, bestLabel;
    eng::ButtonPtr pauseButton, pauseMenuButton, pauseRestartButton;
    eng::RectPtr shadeRect;
    // The end-of-level panel.
    eng::RectPtr endShade;
    eng::ImagePtr resultPicture;
    eng::ButtonPtr menuButton, restartButton, nextButton, facebookButton;
    eng::SpritePtr grade;
    eng::SpriteSheet gradeSheet, life1Sheet, girlSheet;
    std::vector<eng::SpriteSequence> gradeSprite, life1Sprite, girlSprite;
    eng::SpritePtr girl;

    // --- Sounds
    eng::SoundHandle tapSfx, launchSfx, ghostVanishSfx, monsterVanishSfx, impactSfx, flightSfx, newRoundSfx, winSfx,
        loseSfx;

    // --- Operations, by concern
    // Frame and lifecycle
    void startLevel();
    void restackLayers();
    void releaseSounds();
    // World
    void buildBackdrop();
    void buildTerrain();
    void frameTick();
    // Rounds and shots
    void beginRound();
    void readyGhost();
    void armGhost();
    void hoverDown();
    void hoverUp();
    void finishShot(bool collided, const std::string& hitTarget);
    void vanishGhost();
    void fadeVanishPuff();
    void startPromptBlink();
    void togglePrompt();
    Decision decide(DecisionPlace place) const;
    void carryOut(Decision d);
    // Touch control
    void handleTouch(const eng::TouchEvent& e);
    static bool inAimBox(double x, double y);
    void aimStart();
    void aimUpdate(const eng::TouchEvent& e);
    void release(const eng::TouchEvent& e);
    void swipe(const eng::TouchEvent& e);
    void drag(const eng::TouchEvent& e);
    void swipedToTargets();
    void swipedToLauncher();
    void launchGhost(double releaseX, double releaseY);
    void startTrail();
    void dropTrailDot();
    // Ghost, collisions and scoring
    void buildAimRing();
    void buildGhostFlyer();
    void ghostCollision(const eng::CollisionEvent& e);
    void monsterPostCollision(const eng::PostCollisionEvent& e);
    void plankPostCollision(const eng::PostCollisionEvent& e);
    void girlPostCollision(const eng::PostCollisionEvent& e);
    void showPuff(const eng::ImagePtr& puff, double x, double y);
    void showScore(long long n);
    // Overlay
    void buildOverlay();
    void hopIcon(const eng::SpritePtr& icon, double ms);
    void placeScoreLabel(double rightMargin, double y);
    // Pause and application events
    void buildPauseButtons();
    void pauseButtonEvent(const eng::ButtonEvent& e);
    void pausePlay();
    void resumeHoverDown();
    void pauseMenuButtonEvent(const eng::ButtonEvent& e);
    void leaveAlertListener(int index);
    void pauseRestartButtonEvent(const eng::ButtonEvent& e);
    void handleSystemEvent(const eng::SystemEvent& e);
    // End-of-level panel
    void showLevelEnd(const std::string& result);
    void menuButtonEvent(const eng::ButtonEvent& e);
    void restartButtonEvent(const eng::ButtonEvent& e);
    void nextButtonEvent(const eng::ButtonEvent& e);
    // Saving
    void readLevelBest();
    void saveWin();
    void updateBest();
    // Score post
    void facebookButtonEvent(const eng::ButtonEvent& e);
    void facebookSessionListener(const eng::SocialEvent& e);
    // Pieces
    void buildLayout();
    // Makes one piece of the level into blockLayer; index names it ("wood3").
    eng::ObjPtr makePiece(const Piece& p, int index);
    void monitorMem();

    // Everything the visit starts, ended by clean.
    Scope scope;

private:
    eng::ListenerId touchListener_ = 0, frameListener_ = 0, systemListener_ = 0, monitorListener_ = 0;
    // Cleared by clean: late alert answers and social events find it gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool cleaned_ = false;
};

// The level scene of the visit under way, or nullptr.
LevelScene* currentLevelScene();

// Helpers shared by the scene's files and its tests.
std::string groupThousands(long long n);
// The grade of a won level's total: "gradeA", "gradeB" or "gradeC".
std::string gradeFor(long long total);

// The best-score file operations, in the documents folder.
// Writes a temporary file and renames it over the old one; nothing is written
// when it cannot be opened. Returns whether the file now holds the text.
bool writeDocumentText(const std::string& fileName, const std::string& text);
// The whole text of the file. A missing file is created holding "0"; a file
// that exists but cannot be read is left as it is; both give "0".
std::string readDocumentText(const std::string& fileName);
// A best score from the file's text: a whole decimal number, else 0.
long long bestFromText(const std::string& text);

}  // namespace game
