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

// Baked blits (see Bake) per texture: how many, and at most this many frames' worth of pixels.
constexpr size_t kMaxBaked = 16;
constexpr size_t kBakedFrames = 2;

// Solid tiles (see FillTranslucent): this many rows (a taller fill takes several blits), a few colours.
constexpr int kTileRows = 64;
constexpr size_t kMaxTiles = 8;

// The grey material: RGBA pixels at their Rec. 601 luminance.
void Desaturate(const std::vector<uint8_t>& src, std::vector<uint8_t>& out) {
  out.resize(src.size());
  for (size_t i = 0; i + 3 < src.size(); i += 4) {
    const auto l = static_cast<uint8_t>((src[i] * 77 + src[i + 1] * 150 + src[i + 2] * 29 + 128) >> 8);
    out[i] = out[i + 1] = out[i + 2] = l;
    out[i + 3] = src[i + 3];
  }
}

Uint8 ToByte(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

bool SameColor(SDL_Color a, SDL_Color b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y && a.tex_coord.x == b.tex_coord.x &&
         a.tex_coord.y == b.tex_coord.y && SameColor(a.color, b.color);
}

struct RectCorners {
  const SDL_Vertex *tl, *tr, *bl, *br;
};

// Whether six vertices are two triangles splitting an axis-aligned rect along a diagonal, in one colour,
// with u following x and v following y (a straight texture mapping, possibly mirrored).
bool FindRect(const SDL_Vertex* v, RectCorners& out) {
  // The two vertices both triangles share must be a diagonal; the other two are the remaining corners.
  int shared[2], n = 0;
  for (int i = 0; i < 3; ++i)
    for (int j = 3; j < 6; ++j)
      if (SameVertex(v[i], v[j])) {
        if (n < 2) shared[n] = i;
        ++n;
        break;
      }
  if (n != 2) return false;
  const SDL_Vertex& d0 = v[shared[0]];
  const SDL_Vertex& d1 = v[shared[1]];
  int own1 = -1;
  for (int j = 3; j < 6; ++j)
    if (!SameVertex(v[j], d0) && !SameVertex(v[j], d1)) own1 = j;
  if (own1 < 0) return false;
  const SDL_Vertex* corners[4] = {&d0, &d1, &v[3 - shared[0] - shared[1]], &v[own1]};
  const float x0 = std::min(d0.position.x, d1.position.x), x1 = std::max(d0.position.x, d1.position.x);
  const float y0 = std::min(d0.position.y, d1.position.y), y1 = std::max(d0.position.y, d1.position.y);
  if (x0 == x1 || y0 == y1) return false;
  const SDL_Vertex* at[2][2] = {{nullptr, nullptr}, {nullptr, nullptr}};  // [bottom][right]
  for (const SDL_Vertex* c : corners) {
    const bool right = c->position.x == x1, bottom = c->position.y == y1;
    if ((!right && c->position.x != x0) || (!bottom && c->position.y != y0) || at[bottom][right])
      return false;
    at[bottom][right] = c;
  }
  out = {at[0][0], at[0][1], at[1][0], at[1][1]};
  for (const SDL_Vertex* c : {out.tr, out.bl, out.br})
    if (!SameColor(c->color, out.tl->color)) return false;
  return out.tl->tex_coord.x == out.bl->tex_coord.x && out.tr->tex_coord.x == out.br->tex_coord.x &&
         out.tl->tex_coord.y == out.tr->tex_coord.y && out.bl->tex_coord.y == out.br->tex_coord.y;
}

// SDL's software renderer samples textured triangles up to a texel off, but blits a quad exactly when
// its two triangles run (top-left, top-right, bottom-right), (top-left, bottom-right, bottom-left).
// Rewrites a quad FindRect accepts in that order; it covers the same pixels with the same texels, so
// hardware renderers draw it the same either way.
void NormaliseQuad(SDL_Vertex* v) {
  RectCorners c;
  if (!FindRect(v, c)) return;
  const SDL_Vertex out[6] = {*c.tl, *c.tr, *c.br, *c.tl, *c.br, *c.bl};
  std::copy(std::begin(out), std::end(out), v);
}

// Beyond this a coordinate is left to SDL's geometry: ints would overflow, and nothing is on screen there.
constexpr float kFar = 1 << 24;

// A pixel belongs to a rect when its centre lies inside (left and top edges inclusive), as a GPU
// rasterises triangles; quads sharing an edge split it with neither a gap nor an overlap.
int PixelEdge(float c) {
  return static_cast<int>(std::ceil(c - 0.5f));
}

// The texel edge a texture coordinate falls on. A blit's source starts and ends on whole texels; a
// mapping between texels (a partial fill of a stretched sprite) stays with the geometry path.
bool TexelEdge(float uv, int size, int& out) {
  const float t = uv * static_cast<float>(size);
  const float e = std::round(t);
  if (!(std::abs(t - e) <= 1.0f / 256) || e < 0 || e > static_cast<float>(size)) return false;
  out = static_cast<int>(e);
  return true;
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
  if (SDL_GetRendererInfo(b->renderer_, &info) == 0) {
    Log::Info("Render", std::string("renderer: ") + info.name);
    b->software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }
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
  b->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (b->surface_) b->renderer_ = SDL_CreateSoftwareRenderer(b->surface_);
  b->software_ = true;
  if (!b->renderer_) {
    Log::Error("Render", std::string("cannot create an offscreen renderer: ") + SDL_GetError());
    return nullptr;
  }
  return b;
}

SdlRenderBackend::~SdlRenderBackend() {
  for (auto& [tex, c] : textures_) Release(c);
  for (SolidTile& t : tiles_) SDL_DestroyTexture(t.texture);
  if (target_) SDL_DestroyTexture(target_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

void SdlRenderBackend::Release(Cached& c) {
  if (c.texture) SDL_DestroyTexture(c.texture);
  if (c.grey) SDL_DestroyTexture(c.grey);
  c.texture = c.grey = nullptr;
  DropBaked(c);
}

void SdlRenderBackend::DropBaked(Cached& c) {
  for (Baked& k : c.baked)
    if (k.texture) SDL_DestroyTexture(k.texture);
  c.baked.clear();
}

SDL_Texture* SdlRenderBackend::MakeTexture(SDL_Texture* reuse, int w, int h, const void* pixels, int pitch,
                                           Uint32 format) {
  int rw = 0, rh = 0;
  Uint32 rf = 0;
  if (reuse && (SDL_QueryTexture(reuse, &rf, nullptr, &rw, &rh) != 0 || rw != w || rh != h || rf != format)) {
    SDL_DestroyTexture(reuse);
    reuse = nullptr;
  }
  SDL_Texture* t = reuse;
  if (!t) {
    t = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) {
      Log::Error("Render", "cannot create a " + std::to_string(w) + "x" + std::to_string(h) +
                               " texture: " + SDL_GetError());
      return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, scaleMode_);
  }
  SDL_UpdateTexture(t, nullptr, pixels, pitch);
  return t;
}

SDL_Texture* SdlRenderBackend::Upload(SDL_Texture* reuse, int w, int h, const uint8_t* rgba) {
  SDL_Texture* t = MakeTexture(reuse, w, h, rgba, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (t) ++uploads_;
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
    DropBaked(c);
  }
  if (!grey) return c.texture;
  if (!c.grey && c.texture) {
    Desaturate(tex.pixels(), scratch_);  // once per pixel version
    c.grey = Upload(nullptr, tex.width(), tex.height(), scratch_.data());
  }
  return c.grey;
}

SDL_Texture* SdlRenderBackend::Bake(const Texture& tex, bool grey, const Blit& b, bool now) {
  auto found = textures_.find(&tex);
  if (found == textures_.end()) return nullptr;
  std::vector<Baked>& baked = found->second.baked;
  const Baked want{b.src, b.dst.w, b.dst.h, {b.color.r, b.color.g, b.color.b, 255}, grey, nullptr, frame_};
  auto area = [](const Baked& k) { return static_cast<size_t>(k.w) * static_cast<size_t>(k.h); };
  Baked* match = nullptr;
  Baked* oldest = nullptr;  // the longest unused entry not drawn this frame
  size_t used = 0;
  for (Baked& k : baked) {
    if (k.grey == want.grey && SameColor(k.tint, want.tint) && SameRect(k.src, want.src) && k.w == want.w &&
        k.h == want.h)
      match = &k;
    else if (k.lastFrame != frame_ && (!oldest || k.lastFrame < oldest->lastFrame))
      oldest = &k;
    if (k.texture) used += area(k);
  }
  if (!match) {
    // The first sight is only remembered and the second bakes, unless it must be now. A size or tint
    // that changes every frame (an animation) so costs nothing extra.
    if (baked.size() < kMaxBaked) {
      match = &baked.emplace_back(want);
    } else if (oldest) {
      if (oldest->texture) {
        used -= area(*oldest);
        SDL_DestroyTexture(oldest->texture);
      }
      *oldest = want;
      match = oldest;
    }
    if (!match || !now) return nullptr;
  }
  match->lastFrame = frame_;
  if (match->texture) return match->texture;

  // Within the texture's budget, freeing the longest unused bakes first.
  const size_t budget = kBakedFrames * static_cast<size_t>(width_) * static_cast<size_t>(height_);
  if (area(*match) > budget) return nullptr;
  while (used + area(*match) > budget) {
    Baked* victim = nullptr;
    for (Baked& k : baked)
      if (k.texture && k.lastFrame != frame_ && (!victim || k.lastFrame < victim->lastFrame)) victim = &k;
    if (!victim) return nullptr;
    used -= area(*victim);
    SDL_DestroyTexture(victim->texture);
    victim->texture = nullptr;
  }

  // SDL's own blit samples and tints, once, so the bake holds the pixels it would have drawn.
  const std::vector<uint8_t>* pixels = &tex.pixels();
  if (grey) {
    Desaturate(*pixels, scratch_);
    pixels = &scratch_;
  }
  SDL_Surface* from =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels->data()), tex.width(), tex.height(), 32,
                                         tex.width() * 4, SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, want.w, want.h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (from && to) {
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_SetSurfaceColorMod(from, want.tint.r, want.tint.g, want.tint.b);
    SDL_Rect src = want.src;
    if (SDL_BlitScaled(from, &src, to, nullptr) == 0)
      match->texture = MakeTexture(nullptr, want.w, want.h, to->pixels, to->pitch, SDL_PIXELFORMAT_ARGB8888);
  }
  SDL_FreeSurface(from);
  SDL_FreeSurface(to);
  return match->texture;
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

void SdlRenderBackend::SetColor(SDL_Color c) {
  if (state_.colorSet && SameColor(c, state_.color)) return;
  SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
  state_.colorSet = true;
  state_.color = c;
}

void SdlRenderBackend::SetBlend(SDL_BlendMode mode) {
  if (mode == state_.blend) return;
  SDL_SetRenderDrawBlendMode(renderer_, mode);
  state_.blend = mode;
}

void SdlRenderBackend::SetClip(const SDL_Rect* clip) {
  if (!clip) {
    if (state_.clipped) SDL_RenderSetClipRect(renderer_, nullptr);
    state_.clipped = false;
    return;
  }
  const SDL_Rect& c = state_.clip;
  if (state_.clipped && c.x == clip->x && c.y == clip->y && c.w == clip->w && c.h == clip->h) return;
  SDL_RenderSetClipRect(renderer_, clip);
  state_.clipped = true;
  state_.clip = *clip;
}

bool SdlRenderBackend::CoversFrame(const SDL_Rect& r) const {
  return r.x <= 0 && r.y <= 0 && r.x + r.w >= width_ && r.y + r.h >= height_;
}

bool SdlRenderBackend::ToBlits(size_t n, SDL_Texture* tex) {
  blits_.clear();
  if (n % 6 != 0) return false;
  int tw = 0, th = 0;
  if (tex && SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0) return false;
  for (size_t i = 0; i < n; i += 6) {
    RectCorners c;
    if (!FindRect(&vertices_[i], c)) return false;
    const SDL_FPoint p0 = c.tl->position, p1 = c.br->position;
    if (!(std::abs(p0.x) < kFar && std::abs(p0.y) < kFar && std::abs(p1.x) < kFar && std::abs(p1.y) < kFar))
      return false;
    Blit b{};
    b.dst.x = PixelEdge(p0.x);
    b.dst.y = PixelEdge(p0.y);
    b.dst.w = PixelEdge(p1.x) - b.dst.x;
    b.dst.h = PixelEdge(p1.y) - b.dst.y;
    b.color = c.tl->color;
    b.flip = SDL_FLIP_NONE;
    if (tex) {
      float u0 = c.tl->tex_coord.x, u1 = c.br->tex_coord.x, v0 = c.tl->tex_coord.y, v1 = c.br->tex_coord.y;
      int flip = SDL_FLIP_NONE;
      if (u1 < u0) {
        std::swap(u0, u1);
        flip |= SDL_FLIP_HORIZONTAL;
      }
      if (v1 < v0) {
        std::swap(v0, v1);
        flip |= SDL_FLIP_VERTICAL;
      }
      int sx0, sx1, sy0, sy1;
      if (!TexelEdge(u0, tw, sx0) || !TexelEdge(u1, tw, sx1) || !TexelEdge(v0, th, sy0) ||
          !TexelEdge(v1, th, sy1) || sx1 == sx0 || sy1 == sy0)
        return false;
      b.src = {sx0, sy0, sx1 - sx0, sy1 - sy0};
      b.flip = static_cast<SDL_RendererFlip>(flip);
    }
    // No pixel centre inside, or fully transparent: draws nothing either way.
    if (b.dst.w <= 0 || b.dst.h <= 0 || b.color.a == 0) continue;
    blits_.push_back(b);
  }
  return true;
}

void SdlRenderBackend::DrawBlits(const DrawCommand& cmd, SDL_Texture* tex, const SDL_Rect* clip) {
  const SDL_Rect frame{0, 0, width_, height_};
  for (const Blit& b : blits_) {
    if (tex) {
      Copy(cmd, tex, b, clip);
      continue;
    }
    // Fills are cut to what shows, which SDL would do anyway; the software tricks below need it.
    SDL_Rect r;
    if (!SDL_IntersectRect(&b.dst, &frame, &r) || (clip && !SDL_IntersectRect(&r, clip, &r))) continue;
    if (b.color.a == 255)
      FillOpaque(r, b.color);
    else
      FillTranslucent(r, b.color);
  }
}

void SdlRenderBackend::Copy(const DrawCommand& cmd, SDL_Texture* tex, const Blit& b, const SDL_Rect* clip) {
  // SDL's software blit goes pixel by pixel through generic code when it tints or scales, three to four
  // times slower than a plain alpha blend. A quad drawn the same way each frame (a text, a sliced panel)
  // keeps the result of that once, at its final size. Bakes sample the nearest texel, as offscreen
  // textures do; a window's scale smoothly.
  const bool white = b.color.r == 255 && b.color.g == 255 && b.color.b == 255;
  const bool scaled = b.src.w != b.dst.w || b.src.h != b.dst.h;
  if (software_ && b.flip == SDL_FLIP_NONE && (!white || scaled) &&
      (!scaled || scaleMode_ == SDL_ScaleModeNearest)) {
    // SDL 2.26's software renderer maps a scaled texture wrongly where a clip rect cuts it (triangles
    // too); only a blit at the texture's own size clips right, so such a quad bakes at once.
    SDL_Rect inside;
    const bool cut = clip && !(SDL_IntersectRect(&b.dst, clip, &inside) && SameRect(inside, b.dst));
    if (SDL_Texture* baked = Bake(*cmd.texture, cmd.grey, b, scaled && cut)) {
      SDL_SetTextureAlphaMod(baked, b.color.a);
      SDL_RenderCopy(renderer_, baked, nullptr, &b.dst);
      return;
    }
  }
  SDL_SetTextureColorMod(tex, b.color.r, b.color.g, b.color.b);
  SDL_SetTextureAlphaMod(tex, b.color.a);
  if (b.flip == SDL_FLIP_NONE)
    SDL_RenderCopy(renderer_, tex, &b.src, &b.dst);
  else
    SDL_RenderCopyEx(renderer_, tex, &b.src, &b.dst, 0, nullptr, b.flip);
}

void SdlRenderBackend::FillOpaque(const SDL_Rect& r, SDL_Color c) {
  // A plain store, several times cheaper than blending with alpha 1 in software.
  SetBlend(SDL_BLENDMODE_NONE);
  SetColor(c);
  if (!software_ || r.w >= width_) {
    SDL_RenderFillRect(renderer_, &r);
    return;
  }
  // SDL's software fill writes rows of 64 bytes or more with streaming stores, which pay off for whole
  // rows but cost about ten times plain stores on narrower rects; columns under 64 bytes avoid them.
  constexpr int kColumn = 15;
  columns_.clear();
  for (int x = 0; x < r.w; x += kColumn) columns_.push_back({r.x + x, r.y, std::min(kColumn, r.w - x), r.h});
  SDL_RenderFillRects(renderer_, columns_.data(), static_cast<int>(columns_.size()));
}

void SdlRenderBackend::FillTranslucent(const SDL_Rect& r, SDL_Color c) {
  // SDL's software blended fill converts every pixel through the generic pixel format (~5 ns each); an
  // alpha-less source blitted with a constant alpha takes its two-pixels-at-a-time path, five times
  // faster. That blit writes alpha 1, so it is only used while the frame is opaque anyway.
  if (software_ && opaqueFrame_) {
    if (SDL_Texture* tile = Tile(c)) {
      SDL_SetTextureAlphaMod(tile, c.a);
      for (int y = 0; y < r.h; y += kTileRows) {
        const SDL_Rect src{0, 0, r.w, std::min(kTileRows, r.h - y)};
        const SDL_Rect dst{r.x, r.y + y, src.w, src.h};
        SDL_RenderCopy(renderer_, tile, &src, &dst);
      }
      return;
    }
  }
  SetBlend(SDL_BLENDMODE_BLEND);
  SetColor(c);
  SDL_RenderFillRect(renderer_, &r);
}

SDL_Texture* SdlRenderBackend::Tile(SDL_Color c) {
  c.a = 255;
  SolidTile* slot = nullptr;
  for (SolidTile& t : tiles_) {
    if (SameColor(t.color, c)) {
      t.lastFrame = frame_;
      return t.texture;
    }
    if (!slot || t.lastFrame < slot->lastFrame) slot = &t;
  }
  if (tiles_.size() < kMaxTiles) {
    SDL_Texture* tex =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STATIC, width_, kTileRows);
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    slot = &tiles_.emplace_back();
    slot->texture = tex;
  } else if (slot->lastFrame == frame_) {
    return nullptr;  // more colours this frame than tiles: refilling one would cost more than it saves
  }
  const Uint32 px = static_cast<Uint32>(c.r) << 16 | static_cast<Uint32>(c.g) << 8 | c.b;
  tileScratch_.assign(static_cast<size_t>(width_) * kTileRows, px);
  SDL_UpdateTexture(slot->texture, nullptr, tileScratch_.data(), width_ * 4);
  slot->color = c;
  slot->lastFrame = frame_;
  return slot->texture;
}

void SdlRenderBackend::Draw(const DrawList& list, const Color& clear) {
  ++frame_;
  SDL_Renderer* r = renderer_;
  if (target_) SDL_SetRenderTarget(r, target_);
  // Nothing is assumed of the renderer's state from before, e.g. after the target switch.
  state_ = {};
  SDL_RenderSetClipRect(r, nullptr);
  const SDL_Color clearColor{ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), ToByte(clear.a)};
  // The clear waits for the first thing drawn: an opaque fill over the whole frame makes it redundant.
  bool cleared = false;
  opaqueFrame_ = clearColor.a == 255;
  rectCommands_ = geometryCommands_ = 0;

  const float h = static_cast<float>(height_);
  for (const DrawCommand& cmd : list) {
    const size_t n = cmd.vertices.size() - cmd.vertices.size() % 3;
    if (n == 0) continue;
    SDL_Texture* tex = nullptr;
    if (cmd.texture) {
      tex = Lookup(*cmd.texture, cmd.grey);
      if (!tex) continue;  // an empty or failed texture draws nothing rather than a white block
    }
    SDL_Rect clip{0, 0, 0, 0};
    if (cmd.clipped) {
      // Edges rounded, so adjacent clip rects neither overlap nor leave a gap.
      const int x0 = static_cast<int>(std::lround(cmd.clip.xMin()));
      const int x1 = static_cast<int>(std::lround(cmd.clip.xMax()));
      const int y0 = static_cast<int>(std::lround(h - cmd.clip.yMax()));
      const int y1 = static_cast<int>(std::lround(h - cmd.clip.yMin()));
      if (x1 <= x0 || y1 <= y0) continue;
      clip = {x0, y0, x1 - x0, y1 - y0};
    }
    vertices_.resize(n);
    for (size_t i = 0; i < n; ++i) {
      const UIVertex& v = cmd.vertices[i];
      SDL_Vertex& o = vertices_[i];
      o.position = {v.position.x, h - v.position.y};
      o.color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
      o.tex_coord = {v.uv0.x, 1.0f - v.uv0.y};
    }
    const bool blits = rectFastPath_ && ToBlits(n, tex);
    ++(blits ? rectCommands_ : geometryCommands_);
    if (blits && blits_.empty()) continue;
    if (!cleared) {
      cleared = true;
      const bool covered = blits && !tex && blits_[0].color.a == 255 && CoversFrame(blits_[0].dst) &&
                           (!cmd.clipped || CoversFrame(clip));
      if (covered) {
        opaqueFrame_ = true;
      } else {
        SetColor(clearColor);
        SDL_RenderClear(r);
      }
    }
    const SDL_Rect* clipRect = cmd.clipped ? &clip : nullptr;
    SetClip(clipRect);
    if (blits) {
      DrawBlits(cmd, tex, clipRect);
      continue;
    }
    for (size_t i = 0; i + 6 <= n; i += 6) NormaliseQuad(&vertices_[i]);
    if (tex) {
      // Blits tint through the texture; geometry tints through its vertices alone.
      SDL_SetTextureColorMod(tex, 255, 255, 255);
      SDL_SetTextureAlphaMod(tex, 255);
    } else {
      SetBlend(SDL_BLENDMODE_BLEND);  // untextured geometry blends with the draw blend mode
    }
    SDL_RenderGeometry(r, tex, vertices_.data(), static_cast<int>(n), nullptr, 0);
  }
  if (!cleared) {
    SetColor(clearColor);
    SDL_RenderClear(r);
  }
  SetClip(nullptr);

  if (target_) {
    SDL_SetRenderTarget(r, nullptr);
    // Black for the letterbox bars; the copy over the rest does not blend (the target's default).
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
