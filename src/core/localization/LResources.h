#pragma once
// Resource loading that prefers the current language's folder ("en/UI/Title") over the plain path.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Resources.h"

namespace game {

class LResources {
 public:
  // Null when neither path holds an asset of that type.
  static eng::Asset* Load(std::string_view path, const eng::TypeInfo& type);
  static eng::Asset* Load(std::string_view path) { return Load(path, eng::Asset::StaticType()); }
  template <class T>
  static T* Load(std::string_view path) {
    return static_cast<T*>(Load(path, T::StaticType()));
  }
  // The engine loads from memory-indexed files, so "asynchronous" loads finish before returning; the
  // callback still runs on the main thread, as callers expect.
  static void LoadAsync(std::string_view path, const eng::TypeInfo& type,
                        const std::function<void(eng::Asset*)>& onDone);
  template <class T>
  static void LoadAsync(std::string_view path, const std::function<void(T*)>& onDone) {
    LoadAsync(path, T::StaticType(), [&onDone](eng::Asset* a) { onDone(static_cast<T*>(a)); });
  }

  // A file under StreamingAssets ('/' separated): the language's copy first, then the plain one;
  // nothing when neither reads. Paths that climb out of the folder are refused.
  static std::optional<std::string> LoadStreamingAsset(std::string_view path);
  static void LoadStreamingAssetAsync(std::string_view path,
                                      const std::function<void(std::optional<std::string>)>& onDone);
  // The plain streaming-asset read, without the language folder.
  static std::optional<std::string> ReadStreamingAsset(std::string_view path);

  // A downloaded (patch) file under the player's data folder: the language's copy, else the plain one;
  // empty when neither exists.
  static std::string ReqFile(std::string_view path);
};

}  // namespace game
