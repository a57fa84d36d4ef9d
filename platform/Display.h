// The display list: groups, images, sprites, rectangles, circles and texts.
//
// Objects are shared and reference-counted. A removed object is detached from
// its parent and marked removed; every operation on it afterwards is harmless,
// so a late timer or tween can never touch freed memory. Every object is made
// under a host (platform/DisplayHost.h): one made in a group takes its group's,
// one made outside any group the host it is given; the runtime's stage is made
// under the runtime.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/DisplayHost.h"

namespace eng {

// The content area every screen is laid out in, in content units.
constexpr double kContentWidth = 480, kContentHeight = 320;

struct Color {
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchEvent {
    TouchPhase phase = TouchPhase::Began;
    double x = 0, y = 0;
    double xStart = 0, yStart = 0;
    int id = 0;
};

struct TapEvent {
    double x = 0, y = 0;
    int numTaps = 1;
};

class DisplayObject;
class Group;
class Body;
using ObjPtr = std::shared_ptr<DisplayObject>;
using GroupPtr = std::shared_ptr<Group>;

enum class ContactPhase { Began, Ended };

struct CollisionEvent {
    ContactPhase phase = ContactPhase::Began;
    ObjPtr self;
    ObjPtr other;
};

struct PostCollisionEvent {
    double force = 0;     // mean of the normal impulses of the contact's points
    double friction = 0;  // mean of the tangent impulses
    ObjPtr self;
    ObjPtr other;
};

enum class Kind { Group, Image, Sprite, Rect, Circle, Text, MultiImage };

// The picture file an image draws, chosen for the content scale (1x or @2x)
// when the image is made and again only when that scale changes, and the
// renderer's loaded picture for it: a frame looks nothing up by name.
struct PictureSlot {
    std::string source;          // the file the game asked for
    std::string file;            // the file drawn at `scale`
    double scale = 0;            // 0: not chosen yet
    void* loaded = nullptr;      // the renderer's picture of `file`
    unsigned long renderer = 0;  // which renderer loaded it (0: none)
};

// Where the renderer keeps a text's rendered picture: the entry of its text
// cache, checked against the text's content when it is drawn.
struct TextSlot {
    unsigned long renderer = 0;  // 0: none yet
    size_t index = 0;
    unsigned long serial = 0;
};

// Row by row, top to bottom, left to right: Display.cpp reads the anchor off
// this order.
enum class RefPoint {
    TopLeft,
    TopCenter,
    TopRight,
    CenterLeft,
    Center,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject(Kind k, HostRef host);
    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    const Kind kind;

    // Transform and look.
    double x = 0, y = 0;
    double rotation = 0;  // clockwise degrees, never normalised
    double xScale = 1, yScale = 1;
    double alpha = 1;
    bool isVisible = true;
    double width = 0, height = 0;         // content size (leaf objects)
    double anchorX = 0.5, anchorY = 0.5;  // reference point as a fraction of the size

    // Moves the reference point; the object stays where it is on screen.
    void setReferencePoint(RefPoint p);

    std::string name;  // a label for tests and diagnostics

    // Listeners. A touch listener returns true when it takes the touch.
    std::function<bool(const TouchEvent&)> touch;
    std::function<bool(const TapEvent&)> tap;
    std::function<void(const CollisionEvent&)> collision;
    std::function<void(const PostCollisionEvent&)> postCollision;

    // Physics body, when one was added.
    std::shared_ptr<Body> body;

    Group* parent() const { return parent_; }
    // The host the object was made under, which what is made in it shares.
    const HostRef& host() const { return host_; }
    bool removed() const { return removed_; }
    // Detaches the object (and its children) and marks it removed. Harmless twice.
    virtual void removeSelf();
    void toFront();
    void toBack();

    // Whether the object or one of its groups is scaled to nothing.
    bool collapsed() const;
    // Local-to-stage point conversion (through the parents' transforms).
    void localToContent(double lx, double ly, double& cx, double& cy) const;
    void contentToLocal(double cx, double cy, double& lx, double& ly) const;
    // Hit test of a content point against this object's box.
    virtual bool contains(double cx, double cy) const;
    // The picture shown now and its tint, for the renderer; nullptr when the
    // object shows no picture or its picture is missing.
    virtual PictureSlot* shownPicture(Color& tint) const;

    static long liveCount();

protected:
    friend class Group;
    HostRef host_;
    Group* parent_ = nullptr;
    bool removed_ = false;
};

class Group : public DisplayObject {
public:
    explicit Group(HostRef host);
    ~Group() override;
    // Appends obj on top of the other children, taking it from its old parent.
    void insert(const ObjPtr& obj);
    void insertAt(size_t index, const ObjPtr& obj);
    void remove(DisplayObject* obj);  // detaches without marking removed
    const std::vector<ObjPtr>& children() const { return children_; }
    size_t numChildren() const { return children_.size(); }
    void removeSelf() override;
    bool contains(double, double) const override { return false; }

private:
    friend class DisplayObject;
    std::vector<ObjPtr> children_;
};

class Image : public DisplayObject {
public:
    Image(HostRef host, std::string file, double w, double h);
    std::string file;
    bool missing = false;  // drawn as a placeholder
    // Multiplies the picture's colours (white: the picture as drawn).
    Color tint{255, 255, 255, 255};
    mutable PictureSlot picture;
    PictureSlot* shownPicture(Color& tint) const override;
};

struct SpriteSheet {
    std::string file;
    double frameWidth = 0, frameHeight = 0;  // content size of a frame
    double sheetWidth = 0, sheetHeight = 0;  // content size of the whole sheet
    int frameCount = 0;
    int columns() const { return frameWidth > 0 ? static_cast<int>(sheetWidth / frameWidth + 0.5) : 1; }
};

struct SpriteSequence {
    std::string name;
    std::vector<int> frames;  // 1-based frame numbers of the sheet
    double time = 0;          // ms for the whole sequence
    int loopCount = 0;        // 0: endless
};

class Sprite : public DisplayObject {
public:
    Sprite(HostRef host, SpriteSheet sheet, std::vector<SpriteSequence> seqs);
    SpriteSheet sheet;
    std::vector<SpriteSequence> sequences;
    bool missing = false;
    mutable PictureSlot picture;
    PictureSlot* shownPicture(Color& tint) const override;

    void setSequence(const std::string& name);
    void play();
    void pause();
    void setFrame(int indexInSequence);  // 1-based within the sequence
    const std::string& sequence() const { return sequence_; }
    int frame() const;  // 1-based sheet frame shown now
    bool isPlaying() const { return playing_; }
    // Advances the animation to runtime time nowMs.
    void update(double nowMs);

private:
    const SpriteSequence* current() const;
    std::string sequence_;
    int index_ = 0;
    bool playing_ = false;
    double startMs_ = -1;
    int loopsDone_ = 0;
};

// A picture with several frames, one shown at a time (the ghost's waiting and
// flying looks).
class MultiImage : public DisplayObject {
public:
    MultiImage(HostRef host, std::vector<std::string> files, double w, double h);
    std::vector<std::string> files;
    std::vector<bool> missing;
    mutable std::vector<PictureSlot> pictures;  // one per file
    int currentFrame = 1;                       // 1-based
    PictureSlot* shownPicture(Color& tint) const override;
    void stopAtFrame(int n);
    void nextFrame();
};

class Rect : public DisplayObject {
public:
    Rect(HostRef host, double w, double h);
    Color fill{255, 255, 255, 255};
    Color stroke{0, 0, 0, 0};
    double strokeWidth = 0;
};

class Circle : public DisplayObject {
public:
    Circle(HostRef host, double r);
    double radius;
    Color fill{255, 255, 255, 255};
    Color stroke{0, 0, 0, 0};
    double strokeWidth = 0;
    bool contains(double cx, double cy) const override;
};

class Text : public DisplayObject {
public:
    Text(HostRef host, std::string text, std::string font, double size);
    const std::string& text() const { return text_; }
    void setText(const std::string& t);
    std::string font;
    double size;
    Color color{255, 255, 255, 255};
    mutable TextSlot drawn;  // the renderer's, see TextSlot

private:
    std::string text_;
};

using ImagePtr = std::shared_ptr<Image>;
using SpritePtr = std::shared_ptr<Sprite>;
using MultiImagePtr = std::shared_ptr<MultiImage>;
using RectPtr = std::shared_ptr<Rect>;
using CirclePtr = std::shared_ptr<Circle>;
using TextPtr = std::shared_ptr<Text>;

// Factories. Each makes the object under its parent's host and inserts it on
// top of the parent's children, placed by its centre, except newRect, which
// takes the top-left corner and the size.
GroupPtr newGroup(Group& parent);
ImagePtr newImage(Group& parent, const std::string& file, double w, double h, double cx = 0, double cy = 0);
SpritePtr newSprite(Group& parent, const SpriteSheet& sheet, const std::vector<SpriteSequence>& seqs);
MultiImagePtr newMultiImage(Group& parent, const std::vector<std::string>& files, double w, double h);
RectPtr newRect(Group& parent, double left, double top, double w, double h);
CirclePtr newCircle(Group& parent, double cx, double cy, double r);
TextPtr newText(Group& parent, const std::string& text, double cx, double cy, const std::string& font, double size);
// The same made under host outside any group: the caller inserts them where
// they belong (a scene's own group is handed to the scene manager).
GroupPtr newLooseGroup(const HostRef& host);
ImagePtr newLooseImage(const HostRef& host, const std::string& file, double w, double h, double cx = 0, double cy = 0);
SpritePtr newLooseSprite(const HostRef& host, const SpriteSheet& sheet, const std::vector<SpriteSequence>& seqs);
MultiImagePtr newLooseMultiImage(const HostRef& host, const std::vector<std::string>& files, double w, double h);

// Visits obj and its descendants, parents first.
void forEachObject(const ObjPtr& obj, const std::function<void(const ObjPtr&)>& fn);

}  // namespace eng
