#include "app/PlaceholderScene.h"
#include "app/SceneList.h"

namespace game {
std::unique_ptr<eng::Scene> makeMainMenu() { return std::make_unique<PlaceholderScene>("mainmenu"); }
}  // namespace game
