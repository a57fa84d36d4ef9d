// Draws the display list with SDL_Renderer: into a window, or headless into a
// software surface that can be saved as a PNG; on the software path it paints
// turned and scaled pictures smoothed itself (SmoothCopy.h).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/Display.h"
#include "platform/SmoothCopy.h"

#include <SDL.h>

namespace eng {

class Assets;
class Fonts;

class Renderer {
public:
    // Headless: a software renderer over a surface of w x h pixels, drawing
    // as a window's software path draws; asWindow: pictures are copied as a
    // GPU window's renderer copies them.
    static std::unique_ptr<Renderer> headless(Assets& assets, Fonts& fonts, int w, int h, bool asWindow = false);
    // A window of w x h pixels; nullptr (with a reason) when no display can be opened.
    static std::unique_ptr<Renderer> window(Assets& assets, Fonts& fonts, int w, int h, std::string& error);
    ~Renderer();

    // The stage, then what lies above it.
    void draw(const Group& stage, const Group& above);
    bool savePNG(const std::string& path);
    // The output's size in pixels, read when the renderer is made and again
    // after sizeChanged().
    int pixelWidth() const { return outW_; }
    int pixelHeight() const { return outH_; }
    double contentScale() const { return contentScale_; }
    void sizeChanged();
    // Loads the slot's picture now (it is drawn without a look-up later).
    void prepare(PictureSlot& p) { picture(p); }
    SDL_Window* sdlWindow() const { return window_; }
    void present();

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
        bool opaque = false;          // every pixel
        std::vector<SDL_Rect> parts;  // empty: the whole picture is drawn
        Premultiplied smooth;         // made when first painted smoothed
        unsigned long smoothedAt = 0; // the frame that last painted it so
    };
    static void study(SDL_Surface* s, Loaded& l);
    void load(SDL_Surface* raw, Loaded& l);
    SDL_Texture* makeTexture(SDL_Surface* s);
    const Premultiplied* smoothTexels(Loaded& pic);
    void dropUnsmoothed();
    static bool texelToPixel(const Mat& m, double w, double h, const SDL_Rect& src);
    bool paintSmoothed(Loaded& pic, const Mat& m, double w, double h, const SDL_Rect& src, const Color& tint, uint8_t a);
    void copyParts(const Loaded& pic, const SDL_Rect& src, const SDL_FRect& dst);
    // A shown object that reaches the output, and where it is drawn.
    struct Item {
        const DisplayObject* o;
        Mat m;
        double alpha;
    };
    Renderer(Assets& assets, Fonts& fonts);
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
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    // Whether turned and mirrored pictures are copied (a GPU renderer) or
    // painted smoothed into the output (the software one would copy those
    // through a new surface per call, or sample them nearest as triangles).
    bool copiesTurned_ = false;
    // The format opaque pictures are kept in: the window's own (headless, that
    // of an X11 window at 24 bits, so that it copies and fades pictures as
    // such a window does); see-through ones are kept in ARGB8888.
    Uint32 opaqueFormat_ = SDL_PIXELFORMAT_RGB888;
    std::map<std::string, Loaded> textures_;
    std::vector<Item> items_;              // this frame's, kept for the capacity
    std::vector<SDL_Vertex> shapeVerts_;   // a circle's or ring's, likewise
    std::vector<int> shapeIdx_;
    std::vector<TextEntry> texts_;
    std::map<TextKey, size_t> textIndex_;
    size_t liveTexts_ = 0;
    unsigned long textSerial_ = 0;
};

}  // namespace eng
