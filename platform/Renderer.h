// Draws the display list with an SDL_Renderer that its screen made and keeps
// (a window's, or headless a software one over a surface; see Screen.h); on
// the software path it paints turned and scaled pictures smoothed itself
// (SmoothCopy.h). Each screen owns one and calls it alone.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Display.h"
#include "platform/SmoothCopy.h"

#include <SDL.h>

namespace eng {

class Assets;
class Fonts;

// What a renderer draws into, and how that output takes pictures best.
struct RenderOutput {
    SDL_Renderer* sdl = nullptr;  // the screen's, which outlives the renderer
    // Whether turned and mirrored pictures are copied (a GPU renderer) or
    // painted smoothed into the output (the software one would copy those
    // through a new surface per call, or sample them nearest as triangles).
    bool copiesTurned = false;
    // The format opaque pictures are kept in: the window's own (headless, that
    // of an X11 window at 24 bits, so that it copies and fades pictures as
    // such a window does); see-through ones are kept in ARGB8888.
    Uint32 opaqueFormat = SDL_PIXELFORMAT_RGB888;
    // The pixels the software renderer draws into, where smoothed pictures
    // are painted; asked for at each such picture (a window's change with its
    // size). Unused when turned pictures are copied.
    std::function<SDL_Surface*()> pixels;
};

class Renderer {
public:
    // Texts are drawn with fonts, which outlives the renderer.
    Renderer(Assets& assets, Fonts& fonts, RenderOutput output);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The stage, then what lies above it.
    void draw(const Group& stage, const Group& above);
    // The output's size in pixels, read when the renderer is made and again
    // after sizeChanged().
    int pixelWidth() const { return outW_; }
    int pixelHeight() const { return outH_; }
    double contentScale() const { return contentScale_; }
    void sizeChanged();
    // Loads the slot's picture now (it is drawn without a look-up later).
    void prepare(PictureSlot& p) { picture(p); }

private:
    struct Mat {
        double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
        void apply(double x, double y, double& ox, double& oy) const {
            ox = a * x + c * y + tx;
            oy = b * x + d * y + ty;
        }
        Mat operator*(const Mat& m) const;
    };
    // A loaded picture and what the renderer knows of it.
    struct Loaded {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        bool opaque = false;           // every pixel
        std::vector<SDL_Rect> parts;   // empty: the whole picture is drawn
        Premultiplied smooth;          // made when first painted smoothed
        unsigned long smoothedAt = 0;  // the frame that last painted it so
    };
    static void study(SDL_Surface* s, Loaded& l);
    void load(SDL_Surface* raw, Loaded& l);
    SDL_Texture* makeTexture(SDL_Surface* s);
    const Premultiplied* smoothTexels(Loaded& pic);
    void dropUnsmoothed();
    static bool texelToPixel(const Mat& m, double w, double h, const SDL_Rect& src);
    bool paintSmoothed(Loaded& pic, const Mat& m, double w, double h, const SDL_Rect& src, const Color& tint,
                       uint8_t a);
    void copyParts(const Loaded& pic, const SDL_Rect& src, const SDL_FRect& dst);
    // A shown object that reaches the output, and where it is drawn.
    struct Item {
        const DisplayObject* o;
        Mat m;
        double alpha;
    };
    static Mat placed(const DisplayObject& o, const Mat& parent);
    static double reach(const DisplayObject& o);
    void collect(const DisplayObject& o, const Mat& parent, double alpha);
    bool offScreen(const Mat& m, double w, double h, double pad) const;
    bool coversScreen(const Mat& m, double w, double h) const;
    bool hidesAllBelow(const Item& it);
    void drawItem(const Item& it);
    void startUntextured();
    bool copyable(const Mat& m) const;
    void quad(SDL_Texture* tex, const Mat& m, double w, double h, double u0, double v0, double u1, double v1, uint8_t r,
              uint8_t g, uint8_t b, double alpha);
    void picture(Loaded& pic, const Mat& m, double w, double h, const SDL_Rect& src, const Color& tint, double alpha);
    void fill(const Mat& m, double w, double h, const Color& c, double alpha);
    void placeholder(const Mat& m, double w, double h, double alpha);
    // A picture file (empty: missing, drawn as a placeholder) at o's size.
    void circle(const Mat& m, double r, const Color& c, double alpha);
    void ring(const Mat& m, double r, double width, const Color& c, double alpha);
    void outline(const Mat& m, double w, double h, double width, const Color& c, double alpha);
    Loaded* texture(const std::string& file);
    Loaded* picture(PictureSlot& p);
    Loaded* textPicture(const Text& t);

    // A rendered text: its content, and when a frame last drew it.
    struct TextKey {
        std::string font;
        int px = 0;
        uint8_t r = 0, g = 0, b = 0;
        std::string text;
        bool operator<(const TextKey& o) const;
    };
    struct TextEntry {
        TextKey key;
        Loaded pic;
        unsigned long serial = 0;  // 0: a free entry
        unsigned long lastDrawn = 0;
    };
    bool holds(const TextEntry& e, const Text& t, int px) const;
    size_t textEntryFor(const Text& t, int px);
    size_t freeTextEntry();

    Assets& assets_;
    Fonts& fonts_;
    const unsigned long id_;  // tells this renderer's slots from another's
    int outW_ = 0, outH_ = 0;
    double contentScale_ = 1;
    unsigned long drawn_ = 0;  // frames drawn
    // The output (see RenderOutput).
    SDL_Renderer* const sdl_;
    const bool copiesTurned_;
    const Uint32 opaqueFormat_;
    const std::function<SDL_Surface*()> pixels_;
    std::map<std::string, Loaded> textures_;
    std::vector<Item> items_;             // this frame's, kept for the capacity
    std::vector<SDL_Vertex> shapeVerts_;  // a circle's or ring's, likewise
    std::vector<int> shapeIdx_;
    std::vector<TextEntry> texts_;
    std::map<TextKey, size_t> textIndex_;
    size_t liveTexts_ = 0;
    unsigned long textSerial_ = 0;
};

}  // namespace eng
