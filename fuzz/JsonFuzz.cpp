// Fuzzes the JSON reader, the writer and the table store: any input either parses or raises a
// JsonException; what parses writes back (compact and pretty) as ASCII JSON that reads as the same
// document. Anything else (a crash, a sanitizer report, another exception) is a finding.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/json/Json.h"
#include "core/json/JsonCompare.h"
#include "core/json/JsonLiteDB.h"

namespace {

using namespace KelmPlugin::Data::Json;

bool IsAsciiJson(const std::string& text) {
  for (unsigned char c : text) {
    if (c >= 0x80 || (c < 0x20 && c != '\n' && c != '\t')) return false;
  }
  return true;
}

// Lenient reads never throw; the path walk throws only JSON errors (array parts out of range).
void ReadAround(const JRef<JToken>& t) {
  (void)t->OptInt(0);
  (void)t->OptDouble(0);
  (void)t->OptBool(false);
  (void)t->OptString();
  (void)t->GetString();
  (void)t->ToString();
  if (auto o = t->GetObject()) {
    for (const JObject::Member& m : *o) {
      try {
        (void)o->Get(m.key + ".0.x");
      } catch (const JsonException&) {
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  JRef<JToken> root;
  try {
    root = JToken::Parse(text);
  } catch (const JsonException&) {
    return 0;
  }
  if (!root) return 0;
  ReadAround(root);
  if (!root->IsObject() && !root->IsArray()) return 0;

  const std::string compact = root->ToString();
  const std::string pretty = root->ToFormatString();
  if (!IsAsciiJson(compact) || !IsAsciiJson(pretty)) __builtin_trap();
  JRef<JToken> fromCompact = JToken::Parse(compact);
  JRef<JToken> fromPretty = JToken::Parse(pretty);
  if (!fromCompact || !SameDocument(*root, *fromCompact)) __builtin_trap();
  if (!fromPretty || fromPretty->ToString() != fromCompact->ToString()) __builtin_trap();

  if (JRef<JObject> object = root->GetObject()) {
    KelmPlugin::Data::JsonLiteDB::JsonLiteDB db;
    try {
      db.Load(object);
    } catch (const JsonException&) {
    }
    for (const JObject::Member& m : *object) {
      if (auto table = db[m.key]) {
        auto reader = table->GetReader();
        while (reader.Read()) (void)reader.ToString();
      }
    }
  }
  return 0;
}
