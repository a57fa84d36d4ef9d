// The eight skins in ring order, and what choosing one of the first five
// writes into the skin globals.
#pragma once

#include <string>

namespace game::menus {

constexpr int kSkinCount = 8;

struct SkinRow {
    int skin;               // 1 to 8
    const char* sceneName;  // "skinSelect", "skinSelect2" ... "skinSelect8"
    const char* picture;    // in the folder characterImagePath
    const char* left;       // neighbours on the ring
    const char* right;
    bool choosable;     // skins 1 to 5
    const char* popup;  // in the folder selectImagePath
};

// Row k (1 to 8) of the table.
const SkinRow& skinRow(int k);

// The four image paths that Select of a choosable skin writes, the skin
// pictures lying in the folder characterPath (characterImagePath).
struct SkinChoice {
    std::string skinSelected, skinFly, menuSkin, waitChar;
};
SkinChoice skinChoice(int k, const std::string& characterPath);  // k from 1 to 5

// The skin's image address (a build-time setting) and the address of the
// outside game's skin page for it.
std::string skinImageAddress(int k);
std::string exportAddress(int k);

}  // namespace game::menus
