#include "app/PlaceholderScene.h"
#include "app/SceneList.h"

namespace game {
std::unique_ptr<eng::Scene> makeStage1Select() { return std::make_unique<PlaceholderScene>("stage1Select"); }
}  // namespace game
