#include "app/PlaceholderScene.h"
#include "app/SceneList.h"

namespace game {
std::unique_ptr<eng::Scene> makeLevel(int n) { return std::make_unique<PlaceholderScene>("level" + std::to_string(n)); }
}  // namespace game
