#include "app/PlaceholderScene.h"
#include "app/SceneList.h"

namespace game {
std::unique_ptr<eng::Scene> makeSkinSelect(int skin) { return std::make_unique<PlaceholderScene>("skinSelect" + std::to_string(skin)); }
}  // namespace game
