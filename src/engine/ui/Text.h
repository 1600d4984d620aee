#pragma once
#include <string>

#include "engine/render/Backend.h"
#include "engine/render/Font.h"
#include "engine/ui/Graphic.h"

namespace eng::ui {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public MaskableGraphic {
 public:
  ENG_OBJECT(Text, MaskableGraphic)
  std::string text;
  Ref<Font> font;  // the default font when null
  int fontSize = 14;
  bool bold = false;  // titles and numbers
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1;
  int visibleCharLimit = -1;  // -1 shows all; counts code points, not bytes

  // The part of `text` that is shown.
  std::string visibleText() const;
  // Size the whole text takes in this rect's width.
  Vec2 preferredSize();

  // Asked of the shaper every time: its cache may have dropped and re-made the picture since.
  const Texture* mainTexture() const override;
  const std::string* drawText() const override { return &shown_; }

  // The shaper all texts use; the headless one unless a backend installs its own.
  static void SetShaper(ITextShaper* s);
  static ITextShaper& Shaper();

 protected:
  void OnPopulateMesh(MeshBuilder& mb) override;
  bool InputsChanged() override;

 private:
  TextStyle Style() const;
  TextImage image_;
  std::string shown_;
  std::string builtText_;
  const Font* builtFont_ = nullptr;
  int builtSize_ = 0, builtLimit_ = -1;
  bool builtBold_ = false;
  TextAnchor builtAlign_ = TextAnchor::UpperLeft;
  bool builtWrap_ = true;
  float builtSpacing_ = 1;
};

// Code points in a UTF-8 string, and its first n code points (invalid bytes count as one each).
size_t Utf8Length(std::string_view s);
std::string Utf8Prefix(std::string_view s, size_t codePoints);

}  // namespace eng::ui
