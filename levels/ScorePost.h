// Owns the score post to the social network after a won level (login,
// invitation dialog, feed post, the logout once every post is answered),
// started from the end panel and ended at its clean by the level scene.
#pragma once

#include <memory>
#include <string>

#include "levels/LevelRecord.h"
#include "levels/Score.h"
#include "platform/Runtime.h"

namespace game {

// The tag a post names the level by: "Level" + N.
inline std::string feedLevelTag(const LevelRecord& r) { return "Level" + std::to_string(r.levelNumber); }

class ScorePost {
public:
    ScorePost(eng::Services& services, const LevelRecord& record, const Score& score)
        : services_(services), record_(record), score_(score) {}

    // Logs in; a session that opens shows the dialog and posts the score.
    void start();
    // A login still under way reports to no one. While a post is on its way
    // the listener stays: it hears only the post's answer, to log out.
    void end();

private:
    void onSocial(const eng::SocialEvent& e);

    eng::Services& services_;
    const LevelRecord& record_;
    const Score& score_;
    // Cleared by end: late social events find it gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // Posts sent and not yet answered, shared with the login listener: the
    // last answer logs out, also after the visit has been left.
    std::shared_ptr<int> underWay_ = std::make_shared<int>(0);
};

}  // namespace game
