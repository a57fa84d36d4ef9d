#include "app/Player.h"

namespace game::player {

namespace {
constexpr double kPictureSize = 26;  // the waiting ghost's own size
}  // namespace

Table Singleton;

Table& load() { return Singleton; }

eng::ImagePtr Player(eng::Group& stage, double x, double y) {
    return eng::newImage(stage, "Character/ghost1-waiting3.png", kPictureSize, kPictureSize, x, y);
}

}  // namespace game::player
