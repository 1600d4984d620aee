#include "FuzzEntries.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "core/json/Json.h"
#include "core/json/JsonCompare.h"
#include "core/json/JsonLiteDB.h"
#include "core/security/AESUtil.h"
#include "core/security/Base64.h"
#include "core/security/CryptographicException.h"
#include "core/security/DESUtil.h"
#include "core/security/FormatException.h"
#include "core/security/Utf8Text.h"
#include "engine/Element.h"
#include "engine/EntryDocument.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/SaveData.h"
#include "engine/Template.h"
#include "engine/World.h"
#include "engine/input/KeyMap.h"
#include "engine/render/Texture.h"

namespace fuzz {

namespace {

using nlohmann::json;
namespace sec = KelmPlugin::Security;

// A broken property: says which, then aborts so that libFuzzer keeps the input and the replay test
// fails on it.
[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "fuzz property broken: %s\n", what);
  std::abort();
}

void Require(bool ok, const char* what) {
  if (!ok) Fail(what);
}

std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

std::span<const std::uint8_t> Bytes(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// ---- JSON model ----

namespace js = KelmPlugin::Data::Json;

bool IsAsciiJson(const std::string& text) {
  for (unsigned char c : text) {
    if (c >= 0x80 || (c < 0x20 && c != '\n' && c != '\t')) return false;
  }
  return true;
}

// Lenient reads never throw; the path walk throws only JSON errors (array parts out of range).
void ReadAround(const js::JRef<js::JToken>& t) {
  (void)t->OptInt(0);
  (void)t->OptDouble(0);
  (void)t->OptBool(false);
  (void)t->OptString();
  (void)t->GetString();
  (void)t->ToString();
  if (auto o = t->GetObject()) {
    for (const js::JObject::Member& m : *o) {
      try {
        (void)o->Get(m.key + ".0.x");
      } catch (const js::JsonException&) {
      }
    }
  }
}

// ---- stores ----

// Temp folders of this process, removed when it exits.
struct Folders {
  std::filesystem::path stores;     // emptied after every run so that runs do not see each other's files
  std::filesystem::path resources;  // see UseResourceFile
  Folders() {
    std::random_device rd;
    const std::string stem = "fk-fuzz-" + std::to_string(::getpid()) + "-" + std::to_string(rd());
    stores = std::filesystem::temp_directory_path() / stem;
    resources = std::filesystem::temp_directory_path() / (stem + "-res");
    std::filesystem::create_directories(stores);
    // The files exist before the resources are indexed; runs only rewrite them.
    for (const char* f : {"Input/KeyMap.json", "Fuzz/Input.tmpl.json", "Fuzz/Input.scene.json"}) {
      std::filesystem::create_directories((resources / f).parent_path());
      std::ofstream((resources / f).string()) << "{}";
    }
    // The shipped atlases, pictures and keys sit at the top of the real folder: copied in (the index
    // would see through links), a template's sprites and pictures load as in the game.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(eng::Paths::ResourcesDir(), ec))
      if (e.is_regular_file(ec)) std::filesystem::copy_file(e.path(), resources / e.path().filename(), ec);
  }
  ~Folders() {
    std::error_code ec;
    std::filesystem::remove_all(stores, ec);
    std::filesystem::remove_all(resources, ec);
  }
};

const Folders& TempFolders() {
  static const Folders folders;
  return folders;
}

void EmptyFolder(const std::filesystem::path& dir) {
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec))
    std::filesystem::remove_all(e.path(), ec);
}

void WriteFile(const std::filesystem::path& file, std::string_view content) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  Require(static_cast<bool>(out), "cannot write the fuzz input to the temp folder");
}

// Key maps, templates and scenes are read from a resources folder of our own by the game's own loaders.
// Each run rewrites the input file and empties the cache.
void UseResourceFile(const char* file, std::string_view content) {
  const std::filesystem::path& dir = TempFolders().resources;
  if (eng::Resources::Root() != dir) eng::Resources::SetRoot(dir);
  WriteFile(dir / file, content);
  eng::Resources::ClearCache();
}

// The keys a store could have taken from these texts.
std::set<std::string> KeysIn(std::initializer_list<std::string_view> texts) {
  std::set<std::string> keys{"", "fuzz"};
  for (std::string_view t : texts) {
    json doc;
    if (!eng::entrydoc::Parse(t, doc)) continue;
    for (const auto& [key, value] : doc["entries"].items()) keys.insert(key);
  }
  return keys;
}

bool SameFloat(float a, float b) {
  return a == b || (std::isnan(a) && std::isnan(b));
}

void CheckPrefsRoundTrip(const std::filesystem::path& file, const std::set<std::string>& keys) {
  struct Seen {
    bool has;
    int i;
    float f;
    std::string s;
  };
  std::vector<Seen> first;
  {
    eng::Prefs prefs(file);
    for (const std::string& k : keys)
      first.push_back(
          {prefs.HasKey(k), prefs.GetInt(k, -7), prefs.GetFloat(k, -7.5f), prefs.GetString(k, "-")});
    prefs.SetString("fuzz", "again");
    Require(prefs.Flush(), "prefs: flushing into a writable folder failed");
  }
  eng::Prefs again(file);
  size_t n = 0;
  for (const std::string& k : keys) {
    const Seen& s = first[n++];
    if (k == "fuzz") continue;
    Require(again.HasKey(k) == s.has, "prefs: a key came or went in a save and load");
    Require(again.GetInt(k, -7) == s.i, "prefs: an int changed in a save and load");
    Require(SameFloat(again.GetFloat(k, -7.5f), s.f), "prefs: a float changed in a save and load");
    Require(again.GetString(k, "-") == s.s, "prefs: a string changed in a save and load");
  }
  Require(again.GetString("fuzz") == "again", "prefs: the value set before the flush is lost");
}

void CheckSaveDataRoundTrip(const std::filesystem::path& file, const std::set<std::string>& keys) {
  struct Seen {
    std::optional<int> i;
    std::optional<eng::SaveData::IntArray> ia;
    std::optional<json> o;
  };
  std::vector<Seen> first;
  {
    eng::SaveData save(file);
    for (const std::string& k : keys)
      first.push_back({save.GetInt(k), save.GetIntArray(k), save.GetObject(k)});
    save.SetInt("fuzz", 7);
    Require(save.Flush(), "save data: flushing into a writable folder failed");
  }
  eng::SaveData again(file);
  size_t n = 0;
  for (const std::string& k : keys) {
    const Seen& s = first[n++];
    if (k == "fuzz") continue;
    Require(again.GetInt(k) == s.i, "save data: an int changed in a save and load");
    Require(again.GetIntArray(k) == s.ia, "save data: an int array changed in a save and load");
    Require(again.GetObject(k) == s.o, "save data: an object changed in a save and load");
  }
  Require(again.GetInt("fuzz") == 7, "save data: the value set before the flush is lost");
}

// ---- ciphers ----

template <class F>
void Rejects(F&& f) {
  try {
    f();
  } catch (const sec::FormatException&) {
  } catch (const sec::CryptographicException&) {  // also the key and IV setup errors
  }
}

// Reads the first `n` bytes off `in` (fewer when it runs out).
std::string_view Take(std::string_view& in, size_t n) {
  n = std::min(n, in.size());
  std::string_view head = in.substr(0, n);
  in.remove_prefix(n);
  return head;
}

std::string WithoutTrailingZeros(std::string_view s) {
  while (!s.empty() && s.back() == '\0') s.remove_suffix(1);
  return std::string(s);
}

}  // namespace

void Json(const std::uint8_t* data, std::size_t size) {
  js::JRef<js::JToken> root;
  try {
    root = js::JToken::Parse(Text(data, size));
  } catch (const js::JsonException&) {
    return;
  }
  if (!root) return;
  ReadAround(root);
  if (!root->IsObject() && !root->IsArray()) return;

  // What parses writes back (compact and pretty) as ASCII JSON that reads as the same document.
  const std::string compact = root->ToString();
  const std::string pretty = root->ToFormatString();
  Require(IsAsciiJson(compact) && IsAsciiJson(pretty), "json: written text is not ASCII JSON");
  js::JRef<js::JToken> fromCompact = js::JToken::Parse(compact);
  js::JRef<js::JToken> fromPretty = js::JToken::Parse(pretty);
  Require(fromCompact && js::SameDocument(*root, *fromCompact), "json: compact text reads differently");
  Require(fromPretty && fromPretty->ToString() == fromCompact->ToString(),
          "json: pretty text reads differently");

  if (js::JRef<js::JObject> object = root->GetObject()) {
    KelmPlugin::Data::JsonLiteDB::JsonLiteDB db;
    try {
      db.Load(object);
    } catch (const js::JsonException&) {
    }
    for (const js::JObject::Member& m : *object) {
      if (auto table = db[m.key]) {
        auto reader = table->GetReader();
        while (reader.Read()) (void)reader.ToString();
      }
    }
  }
}

void EntryDocument(const std::uint8_t* data, std::size_t size) {
  json doc;
  if (!eng::entrydoc::Parse(Text(data, size), doc)) return;
  for (const auto& [key, entry] : doc["entries"].items()) {
    (void)eng::entrydoc::IntFromJson(entry);
    if (entry.is_array())
      for (const json& e : entry) (void)eng::entrydoc::IntFromJson(e);
  }
  // The entries written back read as the same entries.
  const std::string text = eng::entrydoc::Text(doc["entries"]);
  json again;
  Require(eng::entrydoc::Parse(text, again), "entry document: written text does not parse");
  Require(again["entries"] == doc["entries"], "entry document: entries changed in a write and read");
}

// The first byte says which of the two files get the rest of the input: the main file, its backup,
// both, or the main file with a good backup beside it.
void StoreFiles(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  const int layout = data[0] % 4;
  const std::string_view content = Text(data + 1, size - 1);
  static constexpr std::string_view kGoodBackup =
      R"({"format":1,"entries":{"a":["i",1],"b":["s","two"],"c":["ia",[1,2]],"d":["o",{"x":1}]}})";
  const std::filesystem::path& dir = TempFolders().stores;
  for (const char* name : {"prefs.json", "savedata.json"}) {
    EmptyFolder(dir);
    const std::filesystem::path file = dir / name;
    const std::filesystem::path backup = dir / (std::string(name) + ".bak");
    if (layout != 1) WriteFile(file, content);
    if (layout == 1 || layout == 2) WriteFile(backup, content);
    if (layout == 3) WriteFile(backup, kGoodBackup);
    const std::set<std::string> keys = KeysIn({content, kGoodBackup});
    if (std::string_view(name) == "prefs.json")
      CheckPrefsRoundTrip(file, keys);
    else
      CheckSaveDataRoundTrip(file, keys);
  }
  EmptyFolder(dir);
}

void Base64(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = Text(data, size);
  // Any bytes encode to padded text of 4 characters per 3 bytes that decodes back to them.
  const std::string encoded = sec::Base64::Encode(Bytes(text));
  Require(encoded.size() == (size + 2) / 3 * 4, "base64: encoded length");
  Require(sec::Base64::Decode(encoded) == sec::Bytes(text.begin(), text.end()), "base64: round trip");
  // Any text decodes or is refused; what decodes encodes to text that decodes the same.
  try {
    const sec::Bytes decoded = sec::Base64::Decode(text);
    Require(sec::Base64::Decode(sec::Base64::Encode(decoded)) == decoded, "base64: decoded bytes re-encode");
  } catch (const sec::FormatException&) {
  }
}

// Input: a mode byte, then the key, the IV and the payload. The mode's low bit picks DES or AES, the
// next two AES's key length; bit 3 takes the key length from the following byte instead, so that
// setup errors get their share.
void Ciphers(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  std::string_view in = Text(data + 1, size - 1);
  const std::uint8_t mode = data[0];
  const bool des = (mode & 1) == 0;
  size_t keyLength = des ? 8 : std::array<size_t, 4>{16, 24, 32, 16}[(mode >> 1) & 3];
  size_t ivLength = des ? 8 : 16;
  if ((mode & 8) != 0 && !in.empty()) {
    const auto lengths = static_cast<unsigned char>(Take(in, 1)[0]);
    keyLength = lengths & 0x3F;
    ivLength = des ? 8 : 16 + ((lengths >> 6) & 1);
  }
  const std::string key(Take(in, keyLength));
  const std::string iv(Take(in, ivLength));
  const std::string_view payload = in;

  if (des) {
    Rejects([&] { (void)sec::DESUtil::Decrypt(payload, key, iv); });
    Rejects([&] { (void)sec::DESUtil::Decrypt(Bytes(payload), key, iv); });
    Rejects([&] {
      const sec::Bytes sealed = sec::DESUtil::Encrypt(Bytes(payload), key, iv);
      Require(sealed.size() == payload.size() / 8 * 8 + 8, "des: ciphertext length");
      Require(sec::DESUtil::Decrypt(sealed, key, iv) == sec::Bytes(payload.begin(), payload.end()),
              "des: byte round trip");
      const std::string text = sec::DESUtil::Encrypt(payload, key, iv);
      Require(sec::DESUtil::Decrypt(text, key, iv) == sec::Utf8Text::FromBytes(Bytes(payload)),
              "des: text round trip");
    });
  } else {
    Rejects([&] { (void)sec::AESUtil::Decrypt(payload, key, iv); });
    Rejects([&] { (void)sec::AESUtil::DecryptInternal(payload, key, iv); });
    Rejects([&] {
      const std::string text = sec::AESUtil::Encrypt(payload, key, iv);
      const sec::Bytes plain = sec::AESUtil::DecryptInternal(text, key, iv);
      Require(std::string(plain.begin(), plain.end()) == WithoutTrailingZeros(payload), "aes: round trip");
      Require(sec::AESUtil::Decrypt(text, key, iv) ==
                  sec::Utf8Text::FromBytes(Bytes(WithoutTrailingZeros(payload))),
              "aes: text round trip");
    });
  }
}

void KeyMap(const std::uint8_t* data, std::size_t size) {
  UseResourceFile("Input/KeyMap.json", Text(data, size));
  const eng::KeyMap map = eng::KeyMap::Load();
  for (const char* name : {"", "a", "Z", "9", "F12", "F13", "Up", "RETURN", "Backspace", "\xff"}) {
    (void)map.Key(name, false);
    (void)map.Key(name, true);
  }
  for (const char* name : {"", "a", "dpup", "guide", "START"}) (void)map.Button(name);
}

// The input is written as a template and as a scene: the loaders go by extension, not content.
void Template(const std::uint8_t* data, std::size_t size) {
  UseResourceFile("Fuzz/Input.tmpl.json", Text(data, size));
  UseResourceFile("Fuzz/Input.scene.json", Text(data, size));
  eng::World world;
  if (const auto* tmpl = eng::Resources::Load<eng::Template>("Fuzz/Input")) {
    if (eng::Element* root = eng::Instantiate(*tmpl)) {
      // The copy written back builds again, and so does a copy of the live tree.
      const json written = eng::SerializeTemplate(*root);
      Require(eng::InstantiateJson(written, nullptr, "fuzz copy") != nullptr,
              "template: a serialized tree does not build");
      (void)eng::Instantiate(*root);
    }
  }
  world.Frame(1.0 / 60.0);
  if (const auto* scene = eng::Resources::Load<eng::SceneAsset>("Fuzz/Input")) {
    world.RegisterScene("Fuzz", scene->data());
    (void)world.LoadSceneImmediate("Fuzz");
  }
  for (int i = 0; i < 2; ++i) world.Frame(1.0 / 60.0);
}

void Picture(const std::uint8_t* data, std::size_t size) {
  const std::unique_ptr<eng::Texture> tex = eng::Texture::Decode(std::string(Text(data, size)), "fuzz.png");
  if (!tex) return;
  Require(tex->width() > 0 && tex->height() > 0 && tex->width() <= 8192 && tex->height() <= 8192,
          "picture: decoded size out of range");
  Require(tex->pixels().size() == static_cast<size_t>(tex->width()) * tex->height() * 4,
          "picture: pixel buffer does not match the size");
}

void Setup() {
  eng::Log::SetConsoleEnabled(false);
}

std::span<const Target> Targets() {
  static constexpr Target kTargets[] = {
      {"json", &Json},         {"entry_doc", &EntryDocument}, {"store_files", &StoreFiles},
      {"base64", &Base64},     {"ciphers", &Ciphers},         {"key_map", &KeyMap},
      {"template", &Template}, {"picture", &Picture},
  };
  return kTargets;
}

}  // namespace fuzz
