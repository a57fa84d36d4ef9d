/*
 * Keeps a tree of drawable objects in which a group shares ownership of its children and each
 * child points back with a plain pointer. Points are converted by walking those parent pointers,
 * one transform per level, and hit tests compare the converted point with the object's own box.
 * Measuring text, resolving pictures and dropping bodies are left to the host, which is asked for
 * at each use and passed over when there is none. The factories at the end build an object, place
 * it, have the host prepare it where needed and then insert it.
 */
#include "platform/Display.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/DisplayHost.h"
#include "platform/FrameRate.h"

namespace eng {

namespace {
// Objects built and not yet destroyed; a removed object still counts while something holds it.
std::atomic<long> gLive{0};

// The enum runs row by row, top to bottom, left to right within a row.
void anchorFor(RefPoint p, double& ax, double& ay) {
    const int k = static_cast<int>(p);
    // BottomCenter, for example, is 7: 7 % 3 = 1 gives ax 0.5 and 7 / 3 = 2 gives ay 1.
    ax = (k % 3) * 0.5;
    ay = (k / 3) * 0.5;
}

// Applies the object's own transform to a point of its local box frame
// (origin at the box's top-left corner for leaves, at the group origin for groups).
void toParent(const DisplayObject& o, double lx, double ly, double& px, double& py) {
    // The anchor becomes the origin before scaling and rotation, so a leaf grows and turns about
    // its reference point.
    if (o.kind != Kind::Group) {
        lx -= o.anchorX * o.width;
        ly -= o.anchorY * o.height;
    }
    lx *= o.xScale;
    ly *= o.yScale;
    const double r = o.rotation * M_PI / 180.0;
    const double c = std::cos(r), s = std::sin(r);
    px = o.x + lx * c - ly * s;
    py = o.y + lx * s + ly * c;
}

// Undoes toParent in reverse order: position, rotation, scale, then anchor.
void fromParent(const DisplayObject& o, double px, double py, double& lx, double& ly) {
    const double r = o.rotation * M_PI / 180.0;
    const double c = std::cos(r), s = std::sin(r);
    const double dx = px - o.x, dy = py - o.y;
    lx = dx * c + dy * s;
    ly = -dx * s + dy * c;
    // A zero scale has no inverse, so the coordinate becomes 0 instead of infinite; hit tests ask
    // collapsed() first because of this.
    lx = o.xScale != 0 ? lx / o.xScale : 0;
    ly = o.yScale != 0 ? ly / o.yScale : 0;
    if (o.kind != Kind::Group) {
        lx += o.anchorX * o.width;
        ly += o.anchorY * o.height;
    }
}
}  // namespace

DisplayObject::DisplayObject(Kind k, HostRef host) : kind(k), host_(std::move(host)) { ++gLive; }
DisplayObject::~DisplayObject() {
    // A body kept alive elsewhere must not point back at freed memory.
    if (DisplayHost* h = host_.get()) {
        if (body) h->removeBodyOf(*this);
        h->forgetObject(*this);
    }
    --gLive;
}
long DisplayObject::liveCount() { return gLive.load(); }

void DisplayObject::setReferencePoint(RefPoint p) {
    double ax = 0.5, ay = 0.5;
    anchorFor(p, ax, ay);
    // Keep the object in place: the new reference point's position in the parent.
    double nx, ny;
    // Must run while the old anchor is still set. A plain 100 x 50 object centred at (200, 100)
    // that is given TopLeft gets (150, 75) here, which is where its corner already was.
    toParent(*this, ax * width, ay * height, nx, ny);
    anchorX = ax;
    anchorY = ay;
    x = nx;
    y = ny;
}

void DisplayObject::removeSelf() {
    if (removed_) return;
    // Set before the host is called, so a nested call for the same object returns at once.
    removed_ = true;
    touch = nullptr;
    tap = nullptr;
    collision = nullptr;
    postCollision = nullptr;
    if (DisplayHost* h = host_.get()) {
        h->dropFrameListenersOf(*this);
        if (body) h->removeBodyOf(*this);
    }
    // Kept alive until the next safe point: this may run inside a callback of
    // the object itself.
    auto self = shared_from_this();
    // The parent's list may hold the last other reference, so self has to be taken before this.
    if (parent_) parent_->remove(this);
    if (DisplayHost* h = host_.get()) h->keepUntilSafePoint(std::move(self));
}

void DisplayObject::toFront() {
    if (!parent_) return;
    auto self = shared_from_this();
    // remove() clears parent_, so the group is remembered here, while self keeps the object alive
    // between the two calls.
    Group* p = parent_;
    p->remove(this);
    p->insert(self);
}

void DisplayObject::toBack() {
    if (!parent_) return;
    auto self = shared_from_this();
    Group* p = parent_;
    p->remove(this);
    p->insertAt(0, self);
}

bool DisplayObject::collapsed() const {
    // One zero axis on one level is enough, since it flattens everything below it.
    for (const DisplayObject* o = this; o; o = o->parent_)
        if (o->xScale == 0 || o->yScale == 0) return true;
    return false;
}

void DisplayObject::localToContent(double lx, double ly, double& cx, double& cy) const {
    double px = lx, py = ly;
    // Each result is a point in the frame of the next group up, so the last one is in the frame of
    // the topmost ancestor.
    for (const DisplayObject* o = this; o; o = o->parent_) {
        double nx, ny;
        toParent(*o, px, py, nx, ny);
        px = nx;
        py = ny;
    }
    cx = px;
    cy = py;
}

void DisplayObject::contentToLocal(double cx, double cy, double& lx, double& ly) const {
    std::vector<const DisplayObject*> chain;
    for (const DisplayObject* o = this; o; o = o->parent_) chain.push_back(o);
    double px = cx, py = cy;
    // The outermost transform was applied last and must be undone first, hence the walk from the
    // root down to this object.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        double nx, ny;
        fromParent(**it, px, py, nx, ny);
        px = nx;
        py = ny;
    }
    lx = px;
    ly = py;
}

bool DisplayObject::contains(double cx, double cy) const {
    if (collapsed()) return false;  // shrunk to nothing: nothing to hit
    double lx, ly;
    contentToLocal(cx, cy, lx, ly);
    // The edges count as inside, so a point on a border shared by two objects hits both.
    return lx >= 0 && ly >= 0 && lx <= width && ly <= height;
}

// For kinds without a picture; the colour passed in is left untouched.
PictureSlot* DisplayObject::shownPicture(Color&) const { return nullptr; }

Group::Group(HostRef host) : DisplayObject(Kind::Group, std::move(host)) {}
// Children held elsewhere outlive the group and would otherwise point at freed memory.
Group::~Group() {
    for (auto& c : children_) c->parent_ = nullptr;
}

// For an object already among three children the index passed is 3, which insertAt cuts to 2 once
// the object has been taken out.
void Group::insert(const ObjPtr& obj) { insertAt(children_.size(), obj); }

void Group::insertAt(size_t index, const ObjPtr& obj) {
    if (!obj || obj->removed_ || removed_) return;
    // A group never goes inside itself or its own children.
    for (const DisplayObject* a = this; a; a = a->parent_)
        if (a == obj.get()) return;
    ObjPtr keep = obj;
    if (obj->parent_) obj->parent_->remove(obj.get());
    // Clamped only after the removal above, which shortens this very list when obj was already in
    // it.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<long>(index), obj);
    obj->parent_ = this;
}

// Does nothing when obj is not a child. Erasing may drop the last reference, so a caller that goes
// on using the object must hold its own.
void Group::remove(DisplayObject* obj) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const ObjPtr& c) { return c.get() == obj; });
    if (it == children_.end()) return;
    (*it)->parent_ = nullptr;
    children_.erase(it);
}

void Group::removeSelf() {
    if (removed_) return;
    // Children go first, the topmost first.
    auto self = shared_from_this();
    while (!children_.empty()) {
        ObjPtr c = children_.back();
        c->removeSelf();
        // A child already marked removed returns from removeSelf without detaching; dropping it
        // here keeps the loop from running forever.
        if (!children_.empty() && children_.back() == c) children_.pop_back();
    }
    // The group is marked removed only now, so a child inserted while the loop ran was still
    // accepted and then removed by it.
    DisplayObject::removeSelf();
}

Image::Image(HostRef host, std::string f, double w, double h)
    : DisplayObject(Kind::Image, std::move(host)), file(std::move(f)) {
    width = w;
    height = h;
    // Reads the member, because f was moved from in the initialiser list.
    picture.source = file;
}

PictureSlot* Image::shownPicture(Color& t) const {
    t = tint;
    // The tint is written even when no picture is returned. The slot is mutable so that the
    // renderer can fill it through a const object.
    return missing || file.empty() ? nullptr : &picture;
}

Sprite::Sprite(HostRef host, SpriteSheet s, std::vector<SpriteSequence> seqs)
    : DisplayObject(Kind::Sprite, std::move(host)), sheet(std::move(s)), sequences(std::move(seqs)) {
    width = sheet.frameWidth;
    height = sheet.frameHeight;
    // The first sequence is selected but stands still until play().
    if (!sequences.empty()) sequence_ = sequences.front().name;
    picture.source = sheet.file;
}

PictureSlot* Sprite::shownPicture(Color& t) const {
    t = Color{};
    return missing || sheet.file.empty() ? nullptr : &picture;
}

// With duplicate names the first one wins. An unknown name gives nullptr, on which update and
// setFrame do nothing and frame() returns 1.
const SpriteSequence* Sprite::current() const {
    for (auto& s : sequences)
        if (s.name == sequence_) return &s;
    return nullptr;
}

// The name is not checked here, and the sprite stands at the first frame until play() is called.
void Sprite::setSequence(const std::string& n) {
    sequence_ = n;
    index_ = 0;
    playing_ = false;
    startMs_ = -1;
    loopsDone_ = 0;
}

void Sprite::play() {
    playing_ = true;
    // Makes the next update take its own time as the start. Playing after a pause therefore begins
    // the sequence again instead of going on from the frame held.
    startMs_ = -1;
}

void Sprite::pause() { playing_ = false; }

void Sprite::setFrame(int i) {
    const SpriteSequence* s = current();
    if (!s || s->frames.empty()) return;
    // In a sequence of four frames, 0 gives index 0 and 9 gives index 3.
    index_ = std::clamp(i - 1, 0, static_cast<int>(s->frames.size()) - 1);
}

int Sprite::frame() const {
    const SpriteSequence* s = current();
    if (!s || s->frames.empty()) return 1;
    return s->frames[static_cast<size_t>(index_)];
}

// Works out the frame from the time since the start, not by counting calls, so a late update skips
// frames and the animation keeps its speed.
void Sprite::update(double nowMs) {
    const SpriteSequence* s = current();
    if (!playing_ || !s || s->frames.empty()) return;
    if (startMs_ < 0) {
        startMs_ = nowMs;
        return;
    }
    const int n = static_cast<int>(s->frames.size());
    const double per = s->time > 0 ? s->time / n : kFrameMs;
    // With four frames in 400 ms, 950 ms gives 9 steps: loop 2, index 1. The small addition keeps
    // a quotient that rounding left just under a whole number from losing a step.
    const long steps = static_cast<long>((nowMs - startMs_) / per + 1e-9);
    const long loop = steps / n;
    if (s->loopCount > 0 && loop >= s->loopCount) {
        // A finished animation rests on its last frame instead of wrapping to the first; with
        // loopCount 2 and the times above this happens at 800 ms.
        index_ = n - 1;
        playing_ = false;
        return;
    }
    index_ = static_cast<int>(steps % n);
}

// Members are initialised in the order they are declared, and files comes first, so both sizes are
// taken from the filled list.
MultiImage::MultiImage(HostRef host, std::vector<std::string> f, double w, double h)
    : DisplayObject(Kind::MultiImage, std::move(host)), files(std::move(f)), missing(files.size(), false),
      pictures(files.size()) {
    width = w;
    height = h;
    for (size_t i = 0; i < files.size(); ++i) pictures[i].source = files[i];
}

PictureSlot* MultiImage::shownPicture(Color& t) const {
    t = Color{};
    // currentFrame is a public field; 0 or less shows the first file instead of wrapping to a huge
    // index.
    const size_t i = static_cast<size_t>(std::max(1, currentFrame) - 1);
    if (i >= files.size() || i >= pictures.size() || files[i].empty() || (i < missing.size() && missing[i]))
        return nullptr;
    return &pictures[i];
}

void MultiImage::stopAtFrame(int n) {
    // A number out of range is ignored, where Sprite::setFrame clamps it.
    if (n >= 1 && n <= static_cast<int>(files.size())) currentFrame = n;
}

void MultiImage::nextFrame() {
    if (files.empty()) return;
    // Steps a 1-based number round: of three files, 2 goes to 3 and 3 goes to 1.
    currentFrame = currentFrame % static_cast<int>(files.size()) + 1;
}

Rect::Rect(HostRef host, double w, double h) : DisplayObject(Kind::Rect, std::move(host)) {
    width = w;
    height = h;
}

Circle::Circle(HostRef host, double r) : DisplayObject(Kind::Circle, std::move(host)), radius(r) {
    width = height = 2 * r;
}

bool Circle::contains(double cx, double cy) const {
    if (collapsed()) return false;  // shrunk to nothing: nothing to hit
    double lx, ly;
    contentToLocal(cx, cy, lx, ly);
    // Local points count from the corner of the box, which puts the centre at (radius, radius).
    // Scale is already undone, so a stretched circle is tested as the ellipse it shows.
    const double dx = lx - radius, dy = ly - radius;
    return dx * dx + dy * dy <= radius * radius;
}

Text::Text(HostRef host, std::string t, std::string f, double s)
    : DisplayObject(Kind::Text, std::move(host)), font(std::move(f)), size(s), text_(std::move(t)) {}

void Text::setText(const std::string& t) {
    // Spares a new measurement when the same text is set again. Only a change of text measures
    // here; font and size are plain fields.
    if (t == text_) return;
    text_ = t;
    if (DisplayHost* h = host_.get()) h->measureText(*this);
}

GroupPtr newLooseGroup(const HostRef& host) { return std::make_shared<Group>(host); }

ImagePtr newLooseImage(const HostRef& host, const std::string& file, double w, double h, double cx, double cy) {
    auto img = std::make_shared<Image>(host, file, w, h);
    img->x = cx;
    img->y = cy;
    if (DisplayHost* hs = host.get()) hs->resolvePictures(*img);
    return img;
}

SpritePtr newLooseSprite(const HostRef& host, const SpriteSheet& sheet, const std::vector<SpriteSequence>& seqs) {
    auto s = std::make_shared<Sprite>(host, sheet, seqs);
    if (DisplayHost* hs = host.get()) {
        hs->resolvePictures(*s);
        hs->animate(s);
    }
    return s;
}

MultiImagePtr newLooseMultiImage(const HostRef& host, const std::vector<std::string>& files, double w, double h) {
    auto m = std::make_shared<MultiImage>(host, files, w, h);
    if (DisplayHost* hs = host.get()) hs->resolvePictures(*m);
    return m;
}

GroupPtr newGroup(Group& parent) {
    auto g = newLooseGroup(parent.host());
    // A parent already removed ignores the insert, so the caller gets an object without a parent;
    // the same holds for the factories below.
    parent.insert(g);
    return g;
}

ImagePtr newImage(Group& parent, const std::string& file, double w, double h, double cx, double cy) {
    auto img = newLooseImage(parent.host(), file, w, h, cx, cy);
    parent.insert(img);
    return img;
}

SpritePtr newSprite(Group& parent, const SpriteSheet& sheet, const std::vector<SpriteSequence>& seqs) {
    auto s = newLooseSprite(parent.host(), sheet, seqs);
    parent.insert(s);
    return s;
}

MultiImagePtr newMultiImage(Group& parent, const std::vector<std::string>& files, double w, double h) {
    auto m = newLooseMultiImage(parent.host(), files, w, h);
    parent.insert(m);
    return m;
}

RectPtr newRect(Group& parent, double left, double top, double w, double h) {
    auto r = std::make_shared<Rect>(parent.host(), w, h);
    // The anchor is the centre by default, so a left of 10 and a width of 100 give x 60.
    r->x = left + w / 2;
    r->y = top + h / 2;
    parent.insert(r);
    return r;
}

CirclePtr newCircle(Group& parent, double cx, double cy, double rad) {
    auto c = std::make_shared<Circle>(parent.host(), rad);
    c->x = cx;
    c->y = cy;
    parent.insert(c);
    return c;
}

TextPtr newText(Group& parent, const std::string& text, double cx, double cy, const std::string& font, double size) {
    auto t = std::make_shared<Text>(parent.host(), text, font, size);
    t->x = cx;
    t->y = cy;
    // The constructor leaves the size at 0, so without a host the text keeps an empty box.
    if (DisplayHost* h = parent.host().get()) h->measureText(*t);
    parent.insert(t);
    return t;
}

void forEachObject(const ObjPtr& obj, const std::function<void(const ObjPtr&)>& fn) {
    if (!obj) return;
    fn(obj);
    if (obj->kind == Kind::Group) {
        auto g = std::static_pointer_cast<Group>(obj);
        // Read after fn has seen the group, so children that fn just added are visited too, and
        // one removed during the walk is still visited.
        auto kids = g->children();  // a copy: fn may change the tree
        for (auto& c : kids) forEachObject(c, fn);
    }
}

}  // namespace eng
