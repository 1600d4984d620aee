/*
 * Builds a new JSON object for each call, with the kind stored as its number.
 */
#include "data/meta/TodayTaskInfo.h"

namespace game {

namespace J = KelmPlugin::Data::Json;

J::JRef<J::JObject> TodayTaskInfo::ToJson() const {
  J::JRef<J::JObject> o = J::JObject::New();
  o->Set("Type", static_cast<int>(Type));
  o->Set("Level", Level);
  return o;
}

}  // namespace game
