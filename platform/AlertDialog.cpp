/*
 * Draws a modal alert from plain shapes and text and reports which button was released. build
 * measures the wrapped text and the buttons first, sizes and centres the panel from that, then
 * paints from back to front and keeps each button's rectangle in buttons_. A shade over the whole
 * screen receives the touches and passes them to touch, which finds the button by those rectangles
 * and swaps its two ready-made looks. The dialog does not close itself on a choice; its owner
 * calls close.
 */
#include "platform/AlertDialog.h"

#include <algorithm>
#include <sstream>

namespace eng {

namespace {

// The game's panel and button colours: a light and a dark face and an edge.
struct Palette {
    Color light, dark, edge;
};
constexpr Palette kGreen{{142, 232, 90, 255}, {46, 154, 44, 255}, {15, 74, 20, 255}};
constexpr Palette kBlue{{127, 208, 255, 255}, {42, 111, 214, 255}, {12, 44, 102, 255}};
constexpr Color kShade{0, 0, 0, 110};
constexpr Color kPanelTop{58, 42, 110, 255}, kPanelBottom{30, 20, 64, 255};
constexpr Color kPanelEdge{12, 6, 32, 255}, kPanelLine{178, 146, 230, 255}, kPanelShadow{6, 3, 16, 255};
constexpr Color kTitle{255, 227, 106, 255}, kTitleEdge{90, 42, 0, 255}, kMessage{240, 236, 255, 255};
constexpr Color kWhite{255, 255, 255, 255}, kPressedLabel{228, 228, 238, 255};

constexpr const char* kTitleFont = "Helvetica-Bold";
constexpr const char* kMessageFont = "Helvetica";
constexpr double kTitleSize = 20, kMessageSize = 15, kLabelSize = 16;
constexpr double kPad = 20, kRadius = 14, kMinWidth = 260, kMostTextWidth = 380, kMargin = 8;
constexpr double kButtonHeight = 36, kLip = 3, kButtonGap = 16, kMinButtonWidth = 92, kButtonRadius = 10;

Color mix(Color a, Color b, double t) {
    auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(x + (y - x) * t + 0.5); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), 255};
}
// k is the share of brightness kept: 142 at 0.72 becomes 102.
Color darker(Color c, double k) { return mix(Color{0, 0, 0, 255}, c, k); }

// A rounded box of one colour, its top-left corner at (x, y): two crossed
// rectangles and a circle in each corner.
void roundBox(Group& g, double x, double y, double w, double h, double r, Color c) {
    // Beyond half the shorter side the rectangles below would get a negative width or height. The
    // pieces overlap, so only an opaque colour gives an even face.
    r = std::clamp(r, 0.0, std::min(w, h) / 2);
    newRect(g, x + r, y, w - 2 * r, h)->fill = c;
    newRect(g, x, y + r, w, h - 2 * r)->fill = c;
    if (r <= 0) return;
    for (double cx : {x + r, x + w - r})
        for (double cy : {y + r, y + h - r}) newCircle(g, cx, cy, r)->fill = c;
}

// A rounded box shaded from top to bottom in bands.
void shadedBox(Group& g, double x, double y, double w, double h, double r, Color top, Color bottom) {
    constexpr int kBands = 8;
    // The base gives the rounded bottom and the cap of height 2r the rounded top; the bands then
    // cover everything between the corner arcs, including the cap's lower half. This needs h to be
    // at least 2r.
    roundBox(g, x, y, w, h, r, bottom);
    roundBox(g, x, y, w, 2 * r, r, top);
    const double y0 = y + r, y1 = y + h - r;
    for (int i = 0; i < kBands; ++i) {
        // Each band reaches under the next, so that no seam of the base shows between them.
        const double a = y0 + (y1 - y0) * i / kBands, b = y0 + (y1 - y0) * (i + 1) / kBands;
        newRect(g, x, a, w, b - a + (i + 1 < kBands ? 1 : 0))->fill = mix(top, bottom, (i + 0.5) / kBands);
    }
}

// A line of text centred at (cx, cy), ringed by its edge colour when edge > 0.
void label(Group& g, const std::string& s, double cx, double cy, const char* font, double size, Color fill,
           Color edgeColor, double edge) {
    // The outline is eight copies of the text shifted by edge in each direction, drawn first so
    // that the fill lies on top.
    if (edge > 0)
        for (auto [dx, dy] : {std::pair{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}})
            newText(g, s, cx + dx * edge, cy + dy * edge, font, size)->color = edgeColor;
    newText(g, s, cx, cy, font, size)->color = fill;
}

// Measures with a temporary text object, removed again so that nothing of it stays in the group.
double widthOf(Group& g, const std::string& s, const char* font, double size) {
    auto t = newText(g, s, 0, 0, font, size);
    const double w = t->width;
    t->removeSelf();
    return w;
}

// The text in lines no wider than most (a word wider than that has a line
// of its own); a line break in the text always breaks.
std::vector<std::string> wrap(Group& g, const std::string& text, const char* font, double size, double most) {
    std::vector<std::string> lines;
    std::istringstream paragraphs(text);
    std::string paragraph;
    // An empty text gives no lines, while an empty paragraph gives one empty line. Runs of blanks
    // within a paragraph shrink to one space.
    while (std::getline(paragraphs, paragraph)) {
        std::istringstream words(paragraph);
        std::string word, line;
        while (words >> word) {
            const std::string longer = line.empty() ? word : line + " " + word;
            // The check for an empty line lets a word wider than most stand alone instead of
            // pushing an empty line before it.
            if (!line.empty() && widthOf(g, longer, font, size) > most) {
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
            }
        }
        lines.push_back(line);
    }
    return lines;
}

double widest(Group& g, const std::vector<std::string>& lines, const char* font, double size) {
    double w = 0;
    for (auto& l : lines) w = std::max(w, widthOf(g, l, font, size));
    return w;
}

// One look of a button (at rest or pressed) in its own group, its top-left
// corner at (0, 0): the lip under it, the face with its gloss, the label.
GroupPtr buttonLook(Group& button, const std::string& text, double w, double h, const Palette& p, bool pressed) {
    auto look = newGroup(button);
    const Color light = pressed ? darker(p.light, 0.72) : p.light, dark = pressed ? darker(p.dark, 0.72) : p.dark;
    // A 36-high button has a 31-high face. Pressed, the face moves from 1 to 3.5 while the lip
    // stays, so it seems to sink.
    const double bh = h - 2 - kLip, by = 1 + (pressed ? kLip - 0.5 : 0);
    roundBox(*look, 0, kLip, w, bh + 2, kButtonRadius + 1, p.edge);
    roundBox(*look, 1.2, kLip + 1.2, w - 2.4, bh - 0.4, kButtonRadius - 0.2, darker(p.dark, 0.5));
    roundBox(*look, 0, by - 1, w, bh + 2, kButtonRadius + 1, p.edge);
    shadedBox(*look, 1, by, w - 2, bh, kButtonRadius, light, dark);
    roundBox(*look, 4, by + 2, w - 8, bh * 0.45, kButtonRadius - 3, mix(light, kWhite, pressed ? 0.1 : 0.3));
    label(*look, text, w / 2, by + bh / 2, kTitleFont, kLabelSize, pressed ? kPressedLabel : kWhite, p.edge, 1.2);
    return look;
}

}  // namespace

std::shared_ptr<AlertDialog> AlertDialog::open(Group& layer, const AlertRequest& request,
                                               std::function<void(int)> chosen) {
    std::shared_ptr<AlertDialog> d(new AlertDialog(std::move(chosen)));
    // build takes weak_from_this, which is empty until a shared_ptr owns the object, so it cannot
    // run in the constructor.
    d->build(layer, request);
    return d;
}

void AlertDialog::build(Group& layer, const AlertRequest& request) {
    root_ = newGroup(layer);
    root_->name = "alert";
    Group& root = *root_;
    auto shade = newRect(root, 0, 0, kContentWidth, kContentHeight);
    shade->name = "alertShade";
    shade->fill = kShade;
    // Every touch on the screen is the dialog's; a handler under way keeps it.
    shade->touch = [weak = weak_from_this()](const TouchEvent& e) {
        // A strong pointer here would make a cycle: the dialog holds root_, whose shade holds this
        // handler. The lock keeps the dialog alive during the call; once it is gone, touches are
        // still swallowed.
        auto self = weak.lock();
        return self ? self->touch(e) : true;
    };

    const double titleLine = kTitleSize * 1.25, messageLine = kMessageSize * 1.3;
    const auto title = wrap(root, request.title, kTitleFont, kTitleSize, kMostTextWidth);
    auto message = wrap(root, request.text, kMessageFont, kMessageSize, kMostTextWidth);
    // What does not fit on the screen is cut, and the cut is shown.
    const double room =
        kContentHeight - kMargin * 2 - (2 * kPad + title.size() * titleLine + 8 + 16 + kButtonHeight + 2);
    // At least one line is kept. With a one-line title on a 320-high screen, room is 320 - 16 -
    // 127 = 177, and 177 / 19.5 gives 9 lines.
    const size_t most = static_cast<size_t>(std::max(1.0, room / messageLine));
    if (message.size() > most) {
        // Cut before the widths are taken below, so the panel's width allows for the added dots.
        message.resize(most);
        message.back() += " ...";
    }
    std::vector<double> widths;
    double row = 0;
    for (auto& b : request.buttons) {
        widths.push_back(std::max(kMinButtonWidth, widthOf(root, b, kTitleFont, kLabelSize) + 36));
        // The gap is counted only between buttons: three of the minimum width make 3 * 92 + 2 * 16
        // = 308.
        row += widths.back() + (widths.size() > 1 ? kButtonGap : 0);
    }
    const double w = std::min(kContentWidth - 2 * kMargin,
                              std::max({kMinWidth, widest(root, title, kTitleFont, kTitleSize) + 2 * kPad,
                                        widest(root, message, kMessageFont, kMessageSize) + 2 * kPad, row + 2 * kPad}));
    // Adds up the same parts that room subtracts and the y steps below walk through; a changed gap
    // must change in all three. One title line and two message lines give 20 + 25 + 8 + 39 + 16 +
    // 36 + 20 = 164.
    const double h = kPad + title.size() * titleLine + 8 + message.size() * messageLine + 16 + kButtonHeight + kPad;
    const double x0 = (kContentWidth - w) / 2, y0 = (kContentHeight - h) / 2;

    auto panel = newGroup(root);
    panel->name = "alertPanel";
    Group& p = *panel;
    // Painted from the outside in, each box covering the middle of the one before, so that only a
    // rim of it stays visible: shadow, edge, face, light line, inner face.
    roundBox(p, x0 + 2, y0 + 4, w - 2, h - 2, kRadius, kPanelShadow);
    roundBox(p, x0, y0, w, h, kRadius + 1, kPanelEdge);
    shadedBox(p, x0 + 2, y0 + 2, w - 4, h - 4, kRadius - 1, kPanelTop, kPanelBottom);
    roundBox(p, x0 + 5, y0 + 5, w - 10, h - 10, kRadius - 4, kPanelLine);
    shadedBox(p, x0 + 7, y0 + 7, w - 14, h - 14, kRadius - 6, mix(kPanelTop, kPanelBottom, 0.05),
              mix(kPanelTop, kPanelBottom, 0.95));

    double y = y0 + kPad;
    for (auto& line : title) {
        label(p, line, kContentWidth / 2, y + titleLine / 2, kTitleFont, kTitleSize, kTitle, kTitleEdge, 1.2);
        y += titleLine;
    }
    y += 8;
    for (auto& line : message) {
        label(p, line, kContentWidth / 2, y + messageLine / 2, kMessageFont, kMessageSize, kMessage, kMessage, 0);
        y += messageLine;
    }
    y += 16;
    double x = (kContentWidth - row) / 2;
    for (size_t i = 0; i < request.buttons.size(); ++i) {
        const Palette& colours = i == 0 ? kGreen : kBlue;
        auto shape = newGroup(p);
        shape->name = "alertButton" + std::to_string(i + 1);
        shape->x = x;
        shape->y = y;
        // The rectangle is kept in screen coordinates for buttonAt, while both looks are drawn
        // from (0, 0) inside shape. The two agree because root and panel are never moved.
        ButtonView b{x, y, widths[i], kButtonHeight, shape, nullptr, nullptr};
        b.up = buttonLook(*shape, request.buttons[i], widths[i], kButtonHeight, colours, false);
        b.down = buttonLook(*shape, request.buttons[i], widths[i], kButtonHeight, colours, true);
        b.down->isVisible = false;
        buttons_.push_back(b);
        x += widths[i] + kButtonGap;
    }
}

// May be called twice: the second call finds no root and nothing to clear. Dropping chosen_ also
// frees whatever the callback captured.
void AlertDialog::close() {
    if (root_) root_->removeSelf();
    root_.reset();
    buttons_.clear();
    chosen_ = nullptr;
}

// Returns an index from 0, or -1 for none. Edges count as inside, and the gap between buttons
// keeps two from matching.
int AlertDialog::buttonAt(double x, double y) const {
    for (size_t i = 0; i < buttons_.size(); ++i) {
        const ButtonView& b = buttons_[i];
        if (x >= b.left && x <= b.left + b.width && y >= b.top && y <= b.top + b.height) return static_cast<int>(i);
    }
    return -1;
}

// Passing -1 shows every button at rest.
void AlertDialog::showPressed(int button) {
    for (size_t i = 0; i < buttons_.size(); ++i) {
        buttons_[i].up->isVisible = static_cast<int>(i) != button;
        buttons_[i].down->isVisible = static_cast<int>(i) == button;
    }
}

// Follows one touch from press to release, with pressed_ as the button and pressedBy_ as the
// touch's id, both -1 when idle. It returns true in every case, so nothing under the dialog
// receives the touch.
bool AlertDialog::touch(const TouchEvent& e) {
    if (e.phase == TouchPhase::Began) {
        if (pressedBy_ >= 0) return true;  // one touch at a time presses
        pressed_ = buttonAt(e.x, e.y);
        // A touch that starts beside the buttons is not followed, so sliding onto one later does
        // not press it.
        pressedBy_ = pressed_ >= 0 ? e.id : -1;
        showPressed(pressed_);
        return true;
    }
    if (e.id != pressedBy_) return true;
    if (e.phase == TouchPhase::Moved) {
        // Sliding off shows the button at rest and sliding back presses it again; pressed_ itself
        // keeps the original button.
        showPressed(buttonAt(e.x, e.y) == pressed_ ? pressed_ : -1);
        return true;
    }
    const int button = pressed_;
    // Only a release over the button first pressed counts; an end in another phase chooses
    // nothing.
    const bool chosen = e.phase == TouchPhase::Ended && buttonAt(e.x, e.y) == button;
    // The state is reset before the callback, which may close the dialog and empty buttons_. The
    // callback counts from 1, so the first button reports 1.
    pressed_ = pressedBy_ = -1;
    showPressed(-1);
    // A copy: the owner closes the dialog while it hears the choice.
    if (auto fn = chosen_; chosen && fn) fn(button + 1);
    return true;
}

}  // namespace eng
