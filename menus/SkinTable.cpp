/*
 * Answers every question about a skin from its number, after a range check that throws on a bad
 * one. The rows form a closed ring of scene names, and the file names and addresses are put
 * together from the number and the build settings.
 */
#include "menus/SkinTable.h"

#include <stdexcept>

#include "Settings.h"

namespace game::menus {

namespace {

// Row k sits at index k - 1. Left and right must stay mutual, with rows 1 and 8 closing the ring.
constexpr SkinRow kRows[kSkinCount] = {
    {1, "skinSelect", "Select1.png", "skinSelect8", "skinSelect2", true, "popup1.png"},
    {2, "skinSelect2", "Select2.png", "skinSelect", "skinSelect3", true, "popup1.png"},
    {3, "skinSelect3", "Select3.png", "skinSelect2", "skinSelect4", true, "popup1.png"},
    {4, "skinSelect4", "Select4.png", "skinSelect3", "skinSelect5", true, "popup1.png"},
    {5, "skinSelect5", "Select5.png", "skinSelect4", "skinSelect6", true, "popup1.png"},
    {6, "skinSelect6", "Select6.png", "skinSelect5", "skinSelect7", false, "popup2.png"},
    {7, "skinSelect7", "Select7.png", "skinSelect6", "skinSelect8", false, "popup2.png"},
    {8, "skinSelect8", "Select8.png", "skinSelect7", "skinSelect", false, "popup2.png"},
};

void checkSkin(int k, int last) {
    if (k < 1 || k > last) throw std::out_of_range("no skin " + std::to_string(k));
}

}  // namespace

const SkinRow& skinRow(int k) {
    checkSkin(k, kSkinCount);
    return kRows[k - 1];
}

// The limit of 5 matches the rows marked choosable. Skin 3 gives ghost1-waiting3.png, ghost3.png,
// menughost_2.png and newGhost1-waiting3.png, each after chr.
SkinChoice skinChoice(int k, const std::string& chr) {
    checkSkin(k, 5);
    const std::string n = std::to_string(k);
    // Skin 1 is the default skin: its ghost and menu images lie at the root.
    if (k == 1) return {"ghost1-waiting.png", "ghost1.png", "menughost.png", chr + "newGhost1-waiting1.png"};
    // The menu images are numbered one behind the skins.
    return {chr + "ghost1-waiting" + n + ".png", chr + "ghost" + n + ".png",
            chr + "menughost_" + std::to_string(k - 1) + ".png", chr + "newGhost1-waiting" + n + ".png"};
}

// kSkinImages needs an entry for each of the eight skins.
std::string skinImageAddress(int k) {
    checkSkin(k, kSkinCount);
    return settings::kSkinImages[k - 1];
}

std::string exportAddress(int k) {
    // The image address goes in whole, without percent-encoding.
    return std::string(settings::kSkinPage) + "/profile/skin/remote" + "?" + "url" + "=" + skinImageAddress(k);
}

}  // namespace game::menus
