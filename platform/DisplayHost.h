// The display list's view of the engine around it (the stage as default
// parent, bodies and frame listeners to drop, removed objects kept until the
// safe point, text sizes, pictures), which the runtime implements and
// installs and only Display.cpp calls.
#pragma once

#include <memory>

namespace eng {

class DisplayObject;
class Group;
class Image;
class MultiImage;
class Sprite;
class Text;

class DisplayHost {
public:
    // The group an object made without a parent goes into (the stage).
    virtual Group& defaultParent() = 0;
    // The object is going: its physics body and what physics knows of it.
    virtual void removeBodyOf(DisplayObject& o) = 0;
    virtual void forgetObject(const DisplayObject& o) = 0;
    virtual void dropFrameListenersOf(const DisplayObject& o) = 0;
    // Keeps a removed object alive until the next safe point.
    virtual void keepUntilSafePoint(std::shared_ptr<DisplayObject> o) = 0;
    // Text size measured with the font (for layout and hit tests).
    virtual void measureText(Text& t) = 0;
    // Chooses and loads the pictures of a new object, or marks them missing.
    virtual void resolvePictures(Image& img) = 0;
    virtual void resolvePictures(Sprite& s) = 0;
    virtual void resolvePictures(MultiImage& m) = 0;
    // A new sprite, animated each frame until it is removed.
    virtual void animate(const std::shared_ptr<Sprite>& s) = 0;

protected:
    DisplayHost() = default;
    ~DisplayHost() = default;
};

// The host the display list talks to; nullptr when there is none (objects
// then still work, and a removed one goes as soon as it is let go).
DisplayHost* displayHost();
// Installs the host (nullptr: none). The runtime installs itself when it is
// made and uninstalls itself before its members go.
void installDisplayHost(DisplayHost* host);

}  // namespace eng
