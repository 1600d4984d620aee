#pragma once
// The SDL2 render backend: a window's renderer letterboxed to the UI's logical size, or an offscreen
// software renderer (no video device, the same pixels on every machine; screenshot tests rely on it).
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

 private:
  struct Cached {
    std::shared_ptr<LifeToken> token;  // tells the texture from a later one at the same address
    uint64_t version = 0;
    SDL_Texture* texture = nullptr;
    SDL_Texture* grey = nullptr;
    uint64_t lastFrame = 0;
  };

  SdlRenderBackend() = default;
  SDL_Texture* Lookup(const Texture& tex, bool grey);
  SDL_Texture* Upload(SDL_Texture* reuse, int w, int h, const uint8_t* rgba);
  void DropStale();
  static void Release(Cached& c);

  SDL_Window* window_ = nullptr;  // null offscreen
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* target_ = nullptr;  // the frame at logical size, so a screenshot can read it after present
  SDL_ScaleMode scaleMode_ = SDL_ScaleModeNearest;
  int width_ = 0, height_ = 0;
  uint64_t frame_ = 0;
  uint64_t uploads_ = 0;
  std::unordered_map<const Texture*, Cached> textures_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<uint8_t> scratch_;
};

}  // namespace eng
