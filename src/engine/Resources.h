#pragma once
// Assets loaded by resource path (no extension, '/' separated, relative to assets/Resources).
// Lookup is exact first, then case-insensitive; results are cached, so the same path gives the same
// object for the life of the process (pools key on that).
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Reflection.h"

namespace eng {

class Asset : public Object {
 public:
  ENG_OBJECT(Asset, Object)
  // The resource path it was loaded under (as found on disk, without extension).
  const std::string& path() const { return path_; }
  void set_path(std::string p) { path_ = std::move(p); }

 private:
  std::string path_;
};

// A text or binary file (.txt, .json, .bytes, .csv).
class TextAsset : public Asset {
 public:
  ENG_OBJECT(TextAsset, Asset)
  TextAsset() = default;
  explicit TextAsset(std::string content) : text_(std::move(content)) {}
  const std::string& text() const { return text_; }
  const std::string& bytes() const { return text_; }

 private:
  std::string text_;
};

// A parsed JSON document: element templates (.tmpl.json) and scenes (.scene.json).
class JsonAsset : public Asset {
 public:
  ENG_OBJECT(JsonAsset, Asset)
  JsonAsset() = default;
  explicit JsonAsset(nlohmann::json d) : data_(std::move(d)) {}
  const nlohmann::json& data() const { return data_; }

 private:
  nlohmann::json data_;
};

class Template : public JsonAsset {
 public:
  ENG_OBJECT(Template, JsonAsset)
  using JsonAsset::JsonAsset;
};

class SceneAsset : public JsonAsset {
 public:
  ENG_OBJECT(SceneAsset, JsonAsset)
  using JsonAsset::JsonAsset;
};

class Resources {
 public:
  // Makes an asset from a file; null (after logging why) when the file is unusable.
  using Loader = std::function<std::unique_ptr<Asset>(const std::filesystem::path& file)>;

  // Extensions include the dot and may be compound (".tmpl.json"). Later loaders for the same type
  // and extension replace earlier ones.
  static void RegisterLoader(const TypeInfo& type, std::vector<std::string> extensions, Loader loader);

  // Re-indexes the folder and empties the cache (for tests and the patch loader).
  static void SetRoot(std::filesystem::path resourcesDir);
  static std::filesystem::path Root();

  // Any asset of `type` or a type derived from it; null when absent.
  static Asset* Load(std::string_view path, const TypeInfo& type);
  template <class T>
  static T* Load(std::string_view path) {
    return static_cast<T*>(Load(path, T::StaticType()));
  }
  // The file a path resolves to for `type`, or empty.
  static std::filesystem::path Resolve(std::string_view path, const TypeInfo& type);
  static void ClearCache();

  // "container#name" paths: the resolver for `type` gets the container path and the name (sprites of an
  // atlas, for instance) and returns an asset the container owns, or null.
  using SubResolver = std::function<Asset*(std::string_view container, std::string_view name)>;
  static void RegisterSubResolver(const TypeInfo& type, SubResolver resolver);
};

}  // namespace eng
