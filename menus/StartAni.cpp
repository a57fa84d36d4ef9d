#include "app/PlaceholderScene.h"
#include "app/SceneList.h"

namespace game {
std::unique_ptr<eng::Scene> makeStartAni() { return std::make_unique<PlaceholderScene>("startAni"); }
}  // namespace game
