// The display list's view of the engine around it (bodies and frame listeners
// to drop, removed objects kept until the safe point, text sizes, pictures),
// which the runtime implements for the display list, and the reference
// through which each display object reaches the host it was made under.
#pragma once

#include <memory>

namespace eng {

class DisplayHost;
class DisplayObject;
class Image;
class MultiImage;
class Sprite;
class Text;

// How a display object reaches the host it was made under. Only a host makes
// one (its ref()); every object made under it keeps a copy, and a group hands
// it on to what is made in it. The host cuts it before it goes: from then on
// get() is nullptr for every copy, and each use checks for that (an object
// kept past its host still works, and a removed one goes as soon as it is let
// go).
class HostRef {
public:
    HostRef(const HostRef&) = default;
    HostRef& operator=(const HostRef&) = default;
    // The host, or nullptr once it has gone.
    DisplayHost* get() const { return link_->host; }

private:
    friend class DisplayHost;
    struct Link {
        DisplayHost* host;
    };
    explicit HostRef(DisplayHost* host) : link_(std::make_shared<Link>(Link{host})) {}
    void cut() const { link_->host = nullptr; }
    std::shared_ptr<Link> link_;
};

class DisplayHost {
public:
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

    // What the objects made under this host keep to reach it.
    const HostRef& ref() const { return ref_; }

    DisplayHost(const DisplayHost&) = delete;
    DisplayHost& operator=(const DisplayHost&) = delete;

protected:
    DisplayHost() : ref_(this) {}
    ~DisplayHost() { ref_.cut(); }
    // Cuts every object made under this host off from it. A host calls it
    // before the members its calls reach go.
    void cutObjectsOff() const { ref_.cut(); }

private:
    HostRef ref_;
};

}  // namespace eng
