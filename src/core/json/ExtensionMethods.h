#pragma once
// JSON shapes of the level-list collections, colours and grid vectors, and the free-slot helper.
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "core/json/IToJson.h"
#include "core/json/JArray.h"
#include "core/json/JObject.h"
#include "engine/Math.h"

namespace game {

class ExtensionMethods {
 public:
  using JArray = KelmPlugin::Data::Json::JArray;
  template <class T>
  using JRef = KelmPlugin::Data::Json::JRef<T>;

  // [1, 2, 3]
  static JRef<JArray> ToJson(const std::set<int>& themes);
  // ["a", "b"]
  static JRef<JArray> ToJson(const std::set<std::string>& strings);
  // [{"levelId": key, "isLocked": value}, ...]
  static JRef<JArray> ToJson(const std::map<int, bool>& map);
  // [{"gameDiff": key, "maxLevel": value}, ...]
  static JRef<JArray> ToJson(const std::map<int, int>& gameDiffAndMaxLevel);
  // [{"gameDiff": key, "lastInIn": value}, ...]
  static JRef<JArray> ToJsonDic(const std::map<int, int>& gameDiffLastIn);
  // [{"gameDiff": key, "levelList": [...]}, ...]
  static JRef<JArray> ToJson(const std::map<int, std::vector<int>>& diff2Index);
  // [{"GameDiff": key, "lastInAndMaxIndex": [...]}, ...]
  static JRef<JArray> DicToJson(const std::map<int, std::vector<int>>& gameDiffDict);
  // [x, y]
  static JRef<JArray> ToJson(const glm::ivec2& vector);
  // [r, g, b] as floats; alpha is not written.
  static JRef<JArray> ToJson(const eng::Color& color);
  // Each record's ToJson().
  static JRef<JArray> ListToJson(const std::vector<std::shared_ptr<KelmPlugin::Data::Json::IToJson>>& list);

  // Claims the first free (0) slot among the first four: sets it to its 1-based number and returns that
  // number; 0 when they are all taken. Only the slots the array has are looked at.
  static int GetCutSeqIndex(std::span<int> seqArray);
};

}  // namespace game
