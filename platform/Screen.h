// Where the frames go: a window, or headless a software surface that can be
// saved as a PNG. The runtime makes its one Screen from its options and draws,
// presents and loads pictures through it; both backends draw with a Renderer.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace eng {

class Assets;
class Fonts;
class Group;
struct PictureSlot;

class Screen {
public:
    virtual ~Screen() = default;
    // The stage, then what lies above it.
    virtual void draw(const Group& stage, const Group& above) = 0;
    // Shows what was drawn (a window; headless there is nothing to show).
    virtual void present() = 0;
    // Loads the slot's picture now, where there is a renderer to keep it: the
    // file is read when the object is made, not in the frame that first shows it.
    virtual void prepare(PictureSlot& p) = 0;
    // Pixels per content unit (the smaller of the two axes), read when the
    // screen is made and again after sizeChanged().
    virtual double contentScale() const = 0;
    virtual void sizeChanged() = 0;
    // The window that input comes from; nullptr headless.
    virtual SDL_Window* sdlWindow() const = 0;
    // Saves the frame drawn last as a PNG; false when it cannot.
    virtual bool savePNG(const std::string& path) = 0;
};

// Pictures and texts are found in assets and fonts, which outlive the screen.
// A resizable window of w x h pixels, drawn with the SDL renderer that suits
// its display; nullptr (with a reason) when no display can be opened.
std::unique_ptr<Screen> makeWindowScreen(Assets& assets, Fonts& fonts, int w, int h, std::string& error);
// A surface of w x h pixels, drawn as a window's software path draws, made
// when the first frame is drawn (pictures are loaded from then on); when
// copiesAsWindow, turned and mirrored pictures are copied as a GPU window's
// renderer copies them.
std::unique_ptr<Screen> makeHeadlessScreen(Assets& assets, Fonts& fonts, int w, int h, bool copiesAsWindow);

}  // namespace eng
