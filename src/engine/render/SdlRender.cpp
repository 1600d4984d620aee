#include "engine/render/SdlRender.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/Log.h"
#include "engine/render/Texture.h"

namespace eng {

namespace {

// Textures not drawn for this many frames give their video memory back; they re-upload when seen again.
constexpr uint64_t kIdleFrames = 600;
constexpr uint64_t kSweepEvery = 60;

Uint8 ToByte(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y && a.tex_coord.x == b.tex_coord.x &&
         a.tex_coord.y == b.tex_coord.y && a.color.r == b.color.r && a.color.g == b.color.g &&
         a.color.b == b.color.b && a.color.a == b.color.a;
}

// SDL's software renderer samples textured triangles up to a texel off, but blits a quad exactly when
// its two triangles run (top-left, top-right, bottom-right), (top-left, bottom-right, bottom-left).
// Rewrites an axis-aligned, single-colour quad with a straight texture mapping in that order; it covers
// the same pixels with the same texels, so hardware renderers draw it the same either way.
void NormaliseQuad(SDL_Vertex* v) {
  // The two vertices both triangles share must be a diagonal; the other two are the remaining corners.
  int shared[2], n = 0;
  for (int i = 0; i < 3; ++i)
    for (int j = 3; j < 6; ++j)
      if (SameVertex(v[i], v[j])) {
        if (n < 2) shared[n] = i;
        ++n;
        break;
      }
  if (n != 2) return;
  const SDL_Vertex& d0 = v[shared[0]];
  const SDL_Vertex& d1 = v[shared[1]];
  int own1 = -1;
  for (int j = 3; j < 6; ++j)
    if (!SameVertex(v[j], d0) && !SameVertex(v[j], d1)) own1 = j;
  if (own1 < 0) return;
  const SDL_Vertex corners[4] = {d0, d1, v[3 - shared[0] - shared[1]], v[own1]};
  const float x0 = std::min(d0.position.x, d1.position.x), x1 = std::max(d0.position.x, d1.position.x);
  const float y0 = std::min(d0.position.y, d1.position.y), y1 = std::max(d0.position.y, d1.position.y);
  if (x0 == x1 || y0 == y1) return;
  const SDL_Vertex* at[2][2] = {{nullptr, nullptr}, {nullptr, nullptr}};  // [bottom][right]
  for (const SDL_Vertex& c : corners) {
    const bool right = c.position.x == x1, bottom = c.position.y == y1;
    if ((!right && c.position.x != x0) || (!bottom && c.position.y != y0) || at[bottom][right]) return;
    at[bottom][right] = &c;
  }
  const SDL_Vertex &tl = *at[0][0], &tr = *at[0][1], &bl = *at[1][0], &br = *at[1][1];
  for (const SDL_Vertex* c : {&tr, &bl, &br})
    if (c->color.r != tl.color.r || c->color.g != tl.color.g || c->color.b != tl.color.b ||
        c->color.a != tl.color.a)
      return;
  if (tl.tex_coord.x != bl.tex_coord.x || tr.tex_coord.x != br.tex_coord.x ||
      tl.tex_coord.y != tr.tex_coord.y || bl.tex_coord.y != br.tex_coord.y)
    return;
  const SDL_Vertex out[6] = {tl, tr, br, tl, br, bl};
  std::copy(std::begin(out), std::end(out), v);
}

}  // namespace

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateForWindow(SDL_Window* window, int logicalWidth,
                                                                    int logicalHeight, bool vsync) {
  std::unique_ptr<SdlRenderBackend> b(new SdlRenderBackend());
  b->window_ = window;
  b->width_ = logicalWidth;
  b->height_ = logicalHeight;
  Uint32 flags =
      SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  b->renderer_ = SDL_CreateRenderer(window, -1, flags);
  if (!b->renderer_) {
    Log::Warning("Render", std::string("no hardware renderer (") + SDL_GetError() + "), using software");
    b->renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!b->renderer_) {
    Log::Error("Render", std::string("cannot create a renderer: ") + SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(b->renderer_, &info) == 0)
    Log::Info("Render", std::string("renderer: ") + info.name);
  // The portrait UI keeps its size; SDL scales it into the window with bars and maps the mouse back.
  SDL_RenderSetLogicalSize(b->renderer_, logicalWidth, logicalHeight);
  b->scaleMode_ = SDL_ScaleModeLinear;
  if (SDL_RenderTargetSupported(b->renderer_)) {
    b->target_ = SDL_CreateTexture(b->renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                   logicalWidth, logicalHeight);
    if (b->target_) SDL_SetTextureScaleMode(b->target_, SDL_ScaleModeLinear);
  }
  if (!b->target_) Log::Warning("Render", "no render target; screenshots are unavailable");
  return b;
}

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::CreateOffscreen(int width, int height) {
  std::unique_ptr<SdlRenderBackend> b(new SdlRenderBackend());
  b->width_ = width;
  b->height_ = height;
  b->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (b->surface_) b->renderer_ = SDL_CreateSoftwareRenderer(b->surface_);
  if (!b->renderer_) {
    Log::Error("Render", std::string("cannot create an offscreen renderer: ") + SDL_GetError());
    return nullptr;
  }
  return b;
}

SdlRenderBackend::~SdlRenderBackend() {
  for (auto& [tex, c] : textures_) Release(c);
  if (target_) SDL_DestroyTexture(target_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void SdlRenderBackend::Release(Cached& c) {
  if (c.texture) SDL_DestroyTexture(c.texture);
  if (c.grey) SDL_DestroyTexture(c.grey);
  c.texture = c.grey = nullptr;
}

SDL_Texture* SdlRenderBackend::Upload(SDL_Texture* reuse, int w, int h, const uint8_t* rgba) {
  int rw = 0, rh = 0;
  if (reuse && (SDL_QueryTexture(reuse, nullptr, nullptr, &rw, &rh) != 0 || rw != w || rh != h)) {
    SDL_DestroyTexture(reuse);
    reuse = nullptr;
  }
  SDL_Texture* t = reuse;
  if (!t) {
    t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) {
      Log::Error("Render", "cannot create a " + std::to_string(w) + "x" + std::to_string(h) +
                               " texture: " + SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, scaleMode_);
  }
  SDL_UpdateTexture(t, nullptr, rgba, w * 4);
  ++uploads_;
  return t;
}

SDL_Texture* SdlRenderBackend::Lookup(const Texture& tex, bool grey) {
  if (tex.width() <= 0 || tex.height() <= 0) return nullptr;
  Cached& c = textures_[&tex];
  c.lastFrame = frame_;
  const bool sameTexture = c.token == tex.lifeToken();
  if (!sameTexture || c.version != tex.version()) {
    if (!sameTexture) c.token = tex.lifeToken();
    c.version = tex.version();
    c.texture = Upload(c.texture, tex.width(), tex.height(), tex.pixels().data());
    if (c.grey) {
      SDL_DestroyTexture(c.grey);
      c.grey = nullptr;
    }
  }
  if (!grey) return c.texture;
  if (!c.grey && c.texture) {
    // Desaturated once per pixel version, with Rec. 601 weights.
    const std::vector<uint8_t>& src = tex.pixels();
    scratch_.resize(src.size());
    for (size_t i = 0; i + 3 < src.size(); i += 4) {
      const auto l = static_cast<uint8_t>((src[i] * 77 + src[i + 1] * 150 + src[i + 2] * 29 + 128) >> 8);
      scratch_[i] = scratch_[i + 1] = scratch_[i + 2] = l;
      scratch_[i + 3] = src[i + 3];
    }
    c.grey = Upload(nullptr, tex.width(), tex.height(), scratch_.data());
  }
  return c.grey;
}

void SdlRenderBackend::DropStale() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (!it->second.token->alive || frame_ - it->second.lastFrame > kIdleFrames) {
      Release(it->second);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlRenderBackend::Draw(const DrawList& list, const Color& clear) {
  ++frame_;
  SDL_Renderer* r = renderer_;
  if (target_) SDL_SetRenderTarget(r, target_);
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawColor(r, ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a));
  SDL_RenderClear(r);
  // Untextured geometry blends with the draw blend mode; textures carry their own.
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);

  const float h = static_cast<float>(height_);
  bool clipping = false;
  for (const DrawCommand& cmd : list) {
    const size_t n = cmd.vertices.size() - cmd.vertices.size() % 3;
    if (n == 0) continue;
    SDL_Texture* tex = nullptr;
    if (cmd.texture) {
      tex = Lookup(*cmd.texture, cmd.grey);
      if (!tex) continue;  // an empty or failed texture draws nothing rather than a white block
    }
    if (cmd.clipped) {
      // Edges rounded, so adjacent clip rects neither overlap nor leave a gap.
      const int x0 = static_cast<int>(std::lround(cmd.clip.xMin()));
      const int x1 = static_cast<int>(std::lround(cmd.clip.xMax()));
      const int y0 = static_cast<int>(std::lround(h - cmd.clip.yMax()));
      const int y1 = static_cast<int>(std::lround(h - cmd.clip.yMin()));
      if (x1 <= x0 || y1 <= y0) continue;
      const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
      SDL_RenderSetClipRect(r, &rect);
      clipping = true;
    } else if (clipping) {
      SDL_RenderSetClipRect(r, nullptr);
      clipping = false;
    }
    vertices_.resize(n);
    for (size_t i = 0; i < n; ++i) {
      const UIVertex& v = cmd.vertices[i];
      SDL_Vertex& o = vertices_[i];
      o.position = {v.position.x, h - v.position.y};
      o.color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
      o.tex_coord = {v.uv0.x, 1.0f - v.uv0.y};
    }
    for (size_t i = 0; i + 6 <= n; i += 6) NormaliseQuad(&vertices_[i]);
    SDL_RenderGeometry(r, tex, vertices_.data(), static_cast<int>(n), nullptr, 0);
  }
  SDL_RenderSetClipRect(r, nullptr);

  if (target_) {
    SDL_SetRenderTarget(r, nullptr);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderCopy(r, target_, nullptr, nullptr);
  }
  if (window_)
    SDL_RenderPresent(r);
  else
    SDL_RenderFlush(r);

  if (frame_ % kSweepEvery == 0) DropStale();
}

bool SdlRenderBackend::ReadPixels(std::vector<uint8_t>& rgba) {
  if (window_ && !target_) return false;
  rgba.resize(static_cast<size_t>(width_) * height_ * 4);
  if (target_) SDL_SetRenderTarget(renderer_, target_);
  const int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width_ * 4);
  if (target_) SDL_SetRenderTarget(renderer_, nullptr);
  if (rc != 0) {
    Log::Error("Render", std::string("cannot read the frame: ") + SDL_GetError());
    return false;
  }
  return true;
}

bool SdlRenderBackend::SaveScreenshot(const std::filesystem::path& file) {
  if (!ReadPixels(scratch_)) return false;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(scratch_.data(), width_, height_, 32, width_ * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    Log::Error("Render", std::string("cannot save a screenshot: ") + SDL_GetError());
    return false;
  }
  const bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
  SDL_FreeSurface(s);
  if (!ok) Log::Error("Render", "cannot write " + file.string() + ": " + IMG_GetError());
  return ok;
}

}  // namespace eng
