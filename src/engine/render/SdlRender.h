#pragma once
// The SDL2 render backend: a window's renderer letterboxed to the UI's logical size, or an offscreen
// software renderer (no video device, the same pixels on every machine; screenshot tests rely on it).
// Axis-aligned quads, nearly all the UI draws, become fills and blits; anything else is geometry.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Object.h"
#include "engine/render/Backend.h"

namespace eng {

class SdlRenderBackend : public IRenderBackend {
 public:
  // A hardware renderer when the window can have one, else SDL's software renderer. Null (logged) when
  // neither can be made. The window must outlive the backend.
  static std::unique_ptr<SdlRenderBackend> CreateForWindow(SDL_Window* window, int logicalWidth = 720,
                                                           int logicalHeight = 1560, bool vsync = true);
  static std::unique_ptr<SdlRenderBackend> CreateOffscreen(int width = 720, int height = 1560);
  ~SdlRenderBackend() override;
  SdlRenderBackend(const SdlRenderBackend&) = delete;
  SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

  int width() const override { return width_; }
  int height() const override { return height_; }
  void Draw(const DrawList& list, const Color& clear) override;
  bool SaveScreenshot(const std::filesystem::path& file) override;

  // The last frame at the logical size as RGBA8, row 0 at the top.
  bool ReadPixels(std::vector<uint8_t>& rgba);

  SDL_Renderer* renderer() const { return renderer_; }
  // Texture uploads so far (first uploads and re-uploads after a pixel change).
  uint64_t uploadCount() const { return uploads_; }
  size_t cachedTextureCount() const { return textures_.size(); }
  // Axis-aligned quads become fills and blits, far cheaper than triangles in SDL's software renderer.
  // Off, everything is drawn as geometry (tests compare the two).
  void SetRectFastPath(bool on) { rectFastPath_ = on; }
  // How the last frame's commands were drawn: as fills and blits, or as geometry.
  int rectCommands() const { return rectCommands_; }
  int geometryCommands() const { return geometryCommands_; }

 private:
  // A part of a texture tinted and scaled to the size it is drawn at (software only, see Bake).
  struct Baked {
    SDL_Rect src{0, 0, 0, 0};
    int w = 0, h = 0;
    SDL_Color tint{255, 255, 255, 255};  // alpha unused: it stays a modulation
    bool grey = false;
    SDL_Texture* texture = nullptr;
    uint64_t lastFrame = 0;
  };
  struct Cached {
    std::shared_ptr<LifeToken> token;  // tells the texture from a later one at the same address
    uint64_t version = 0;
    SDL_Texture* texture = nullptr;
    SDL_Texture* grey = nullptr;
    std::vector<Baked> baked;
    uint64_t lastFrame = 0;
  };

  // One quad of a command as a fill (no texture) or a blit from `src`.
  struct Blit {
    SDL_Rect dst;
    SDL_Rect src;
    SDL_Color color;
    SDL_RendererFlip flip;
  };
  // What was last set on the renderer, so runs of similar commands do not set it again.
  struct State {
    bool colorSet = false;
    SDL_Color color{0, 0, 0, 0};
    SDL_BlendMode blend = SDL_BLENDMODE_INVALID;
    bool clipped = false;
    SDL_Rect clip{0, 0, 0, 0};
  };
  // A strip of one opaque colour for translucent fills in software (see FillTranslucent).
  struct SolidTile {
    SDL_Color color{0, 0, 0, 0};
    SDL_Texture* texture = nullptr;
    uint64_t lastFrame = 0;
  };

  SdlRenderBackend() = default;
  bool ToBlits(size_t n, SDL_Texture* tex);
  void DrawBlits(const DrawCommand& cmd, SDL_Texture* tex, const SDL_Rect* clip);
  void Copy(const DrawCommand& cmd, SDL_Texture* tex, const Blit& b, const SDL_Rect* clip);
  void FillOpaque(const SDL_Rect& r, SDL_Color c);
  void FillTranslucent(const SDL_Rect& r, SDL_Color c);
  SDL_Texture* Tile(SDL_Color c);
  SDL_Texture* Bake(const Texture& tex, bool grey, const Blit& b, bool now);
  bool CoversFrame(const SDL_Rect& r) const;
  void SetColor(SDL_Color c);
  void SetBlend(SDL_BlendMode mode);
  void SetClip(const SDL_Rect* clip);
  SDL_Texture* Lookup(const Texture& tex, bool grey);
  SDL_Texture* MakeTexture(SDL_Texture* reuse, int w, int h, const void* pixels, int pitch, Uint32 format);
  SDL_Texture* Upload(SDL_Texture* reuse, int w, int h, const uint8_t* rgba);
  void DropStale();
  static void Release(Cached& c);
  static void DropBaked(Cached& c);

  SDL_Window* window_ = nullptr;  // null offscreen
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* target_ = nullptr;  // the frame at logical size, so a screenshot can read it after present
  SDL_ScaleMode scaleMode_ = SDL_ScaleModeNearest;
  bool software_ = false;     // SDL's software renderer, whose fills and blits have uneven costs
  bool opaqueFrame_ = false;  // every pixel of this frame so far has alpha 1
  int width_ = 0, height_ = 0;
  uint64_t frame_ = 0;
  uint64_t uploads_ = 0;
  std::unordered_map<const Texture*, Cached> textures_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<Blit> blits_;
  std::vector<SDL_Rect> columns_;
  std::vector<SolidTile> tiles_;
  std::vector<Uint32> tileScratch_;
  State state_;
  bool rectFastPath_ = true;
  int rectCommands_ = 0, geometryCommands_ = 0;
  std::vector<uint8_t> scratch_;
};

}  // namespace eng
