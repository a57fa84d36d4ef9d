// Draws the display list with SDL_Renderer: into a window, or headless into a
// software surface that can be saved as a PNG.
#pragma once

#include <map>
#include <string>

#include "platform/Display.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Window;
typedef struct _TTF_Font TTF_Font;

namespace eng {

class Runtime;

// Finds the font file for a font name ("Helvetica", "Helvetica-Bold") through fontconfig.
std::string fontFileFor(const std::string& name);
// Opens (and caches) a font at a point size; nullptr when no font is found.
TTF_Font* openFont(const std::string& name, int size);
void closeFonts();

class Renderer {
public:
    // Headless: a software renderer over a surface of w x h pixels.
    static std::unique_ptr<Renderer> headless(Runtime& rt, int w, int h);
    // A window of w x h pixels; nullptr (with a reason) when no display can be opened.
    static std::unique_ptr<Renderer> window(Runtime& rt, int w, int h, std::string& error);
    ~Renderer();

    void draw(const Group& stage);
    bool savePNG(const std::string& path);
    int pixelWidth() const;
    int pixelHeight() const;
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
    explicit Renderer(Runtime& rt);
    void drawObject(const DisplayObject& o, const Mat& parent, double alpha);
    void quad(SDL_Texture* tex, const Mat& m, double w, double h, double u0, double v0, double u1, double v1, uint8_t r,
              uint8_t g, uint8_t b, double alpha);
    void placeholder(const Mat& m, double w, double h, double alpha);
    // A picture file (empty: missing, drawn as a placeholder) at o's size.
    void drawPicture(const std::string& file, Color tint, const DisplayObject& o, const Mat& m, double alpha);
    void circle(const Mat& m, double r, const Color& c, double alpha);
    void ring(const Mat& m, double r, double width, const Color& c, double alpha);
    void outline(const Mat& m, double w, double h, double width, const Color& c, double alpha);
    SDL_Texture* texture(const std::string& file);
    SDL_Texture* textTexture(const Text& t, int& tw, int& th);

    Runtime& rt_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::map<std::string, SDL_Texture*> textures_;
    struct TextTex {
        SDL_Texture* tex;
        int w, h;
    };
    std::map<std::string, TextTex> texts_;
};

}  // namespace eng
