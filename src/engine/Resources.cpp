/*
 * Finds asset files by extensionless path and wanted type, loads them and keeps the results. Load
 * looks the path up in an index of the resource folder, built on first need, lets the registered
 * loaders choose among the files sharing that key, and then returns the cached asset or creates
 * it. Paths containing '#' bypass the index and go to the sub-resolvers. The index, loaders and
 * cache live in one ResourceState; the cache owns the file assets, so pointers returned for them
 * last until ClearCache or SetRoot.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <unordered_map>

#include "engine/JsonGuard.h"
#include "engine/Log.h"
#include "engine/Paths.h"

namespace eng {

// Each registration needs a line of its own, since ENG_REGISTER builds its function name from
// __LINE__. The empty bodies expose no fields or methods to data.
ENG_REGISTER(Asset, "Asset") {}
ENG_REGISTER(TextAsset, "TextAsset") {}
ENG_REGISTER(JsonAsset, "JsonAsset") {}
ENG_REGISTER(Template, "Template") {}
ENG_REGISTER(SceneAsset, "SceneAsset") {}

namespace {

struct FileEntry {
  std::string key;  // resource path as on disk, without extension
  std::string ext;  // lower case, with the dot
  std::filesystem::path file;
};

struct LoaderEntry {
  const TypeInfo* type;
  std::vector<std::string> exts;
  Resources::Loader load;
};

struct ResourceState {
  bool indexed = false;
  std::filesystem::path root;
  // Both maps hold the same files: exact is keyed by the spelling on disk, folded by its
  // lower-case form. A key can have several files that differ in extension.
  std::unordered_map<std::string, std::vector<FileEntry>> exact;
  std::unordered_map<std::string, std::vector<FileEntry>> folded;
  std::vector<LoaderEntry> loaders;
  // Keyed by the loader's type and the real file, not by the request, so "ui/Title" and "UI/title"
  // share one asset when they lead to the same file.
  std::map<std::pair<const TypeInfo*, std::string>, std::unique_ptr<Asset>> cache;
  std::vector<std::pair<const TypeInfo*, Resources::SubResolver>> subResolvers;
};

// Only ASCII letters change, whatever the locale, and the length stays the same. SplitName depends
// on that when it applies positions found in the lower-case copy to the original.
std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return out;
}

bool ReadFile(const std::filesystem::path& file, std::string& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  // An empty file counts as success: inserting nothing sets the fail bit on ss, but out simply
  // becomes empty and the result is true.
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

std::unique_ptr<Asset> LoadText(const std::filesystem::path& file) {
  std::string text;
  if (!ReadFile(file, text)) {
    Log::Error("Resources", "cannot read " + file.string());
    return nullptr;
  }
  return std::make_unique<TextAsset>(std::move(text));
}

template <class T>
std::unique_ptr<Asset> LoadJsonDoc(const std::filesystem::path& file) {
  std::string text;
  if (!ReadFile(file, text)) {
    Log::Error("Resources", "cannot read " + file.string());
    return nullptr;
  }
  nlohmann::json doc = ParseOutsideJson(text);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Error("Resources", "not a JSON object: " + file.string());
    return nullptr;
  }
  return std::make_unique<T>(std::move(doc));
}

// Created on first use, so loaders can be registered during static initialisation. The built-in
// loaders go in first, which gives later ones precedence in Pick.
ResourceState& State() {
  static ResourceState s = [] {
    ResourceState st;
    st.loaders.push_back({&TextAsset::StaticType(), {".txt", ".json", ".bytes", ".csv"}, LoadText});
    st.loaders.push_back({&Template::StaticType(), {".tmpl.json"}, LoadJsonDoc<Template>});
    st.loaders.push_back({&SceneAsset::StaticType(), {".scene.json"}, LoadJsonDoc<SceneAsset>});
    return st;
  }();
  return s;
}

// Checked before the last dot, so "ui/Menu.tmpl.json" splits into "ui/Menu" and ".tmpl.json" and
// isn't taken for plain .json text. A loader for another two-part extension can match only once
// that extension is listed here.
const char* const kCompoundExts[] = {".tmpl.json", ".scene.json", ".atlas.json"};

void SplitName(const std::string& rel, std::string& key, std::string& ext) {
  std::string lower = Lower(rel);
  for (const char* c : kCompoundExts) {
    std::string_view ce(c);
    if (lower.size() > ce.size() && lower.ends_with(ce)) {
      key = rel.substr(0, rel.size() - ce.size());
      ext = std::string(ce);
      return;
    }
  }
  auto slash = rel.find_last_of('/');
  auto dot = rel.find_last_of('.');
  // No extension when there is no dot, when the last dot belongs to a folder ("v1.2/readme"), or
  // when it starts the file name ("ui/.hidden"). For ".hidden" without a folder, slash is npos and
  // slash + 1 wraps to 0, which equals dot.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot == slash + 1) {
    key = rel;
    ext.clear();
    return;
  }
  key = rel.substr(0, dot);
  ext = lower.substr(dot);
}

void Index(ResourceState& s) {
  // Set before the folder is checked, so a missing folder gives an empty index and one warning
  // instead of a new scan on each lookup. Files added later are not seen until SetRoot indexes
  // again.
  s.indexed = true;
  s.exact.clear();
  s.folded.clear();
  if (s.root.empty()) s.root = Paths::ResourcesDir();
  std::error_code ec;
  if (!std::filesystem::is_directory(s.root, ec)) {
    Log::Warning("Resources", "resource folder missing: " + s.root.string());
    return;
  }
  std::vector<FileEntry> files;
  for (auto it = std::filesystem::recursive_directory_iterator(s.root, ec);
       !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string rel = std::filesystem::relative(it->path(), s.root, ec).generic_string();
    FileEntry f;
    SplitName(rel, f.key, f.ext);
    f.file = it->path();
    files.push_back(std::move(f));
  }
  // Sorted so the case-insensitive fallback picks the same file on every machine.
  std::sort(files.begin(), files.end(),
            [](const FileEntry& a, const FileEntry& b) { return a.file < b.file; });
  for (auto& f : files) {
    // The copy has to come first, because the next line moves f away.
    s.folded[Lower(f.key)].push_back(f);
    s.exact[f.key].push_back(std::move(f));
  }
}

std::string Normalise(std::string_view path) {
  std::string p(path);
  std::replace(p.begin(), p.end(), '\\', '/');
  while (!p.empty() && p.front() == '/') p.erase(p.begin());
  return p;
}

// The first file under `key` that a loader serving `type` accepts.
const FileEntry* Pick(ResourceState& s, const std::vector<FileEntry>& files, const TypeInfo& type,
                      const LoaderEntry** loaderOut) {
  // Newest loader first, and its type must be the requested one or derived from it. Loader order
  // outranks file order: asking for Asset where a.txt and a.scene.json exist tries the SceneAsset
  // loader before the text one.
  for (auto it = s.loaders.rbegin(); it != s.loaders.rend(); ++it) {
    if (!it->type->IsA(type)) continue;
    for (const auto& f : files)
      if (std::find(it->exts.begin(), it->exts.end(), f.ext) != it->exts.end()) {
        *loaderOut = &*it;
        return &f;
      }
  }
  return nullptr;
}

const FileEntry* Find(ResourceState& s, std::string_view path, const TypeInfo& type,
                      const LoaderEntry** loader) {
  if (!s.indexed) Index(s);
  std::string key = Normalise(path);
  if (auto it = s.exact.find(key); it != s.exact.end())
    if (const FileEntry* f = Pick(s, it->second, type, loader)) return f;
  // Also tried when the exact key exists but has no file for this type. With "Hero.txt" and
  // "hero.tmpl.json" on disk, asking for "Hero" as a Template ends up here and finds the second.
  if (auto it = s.folded.find(Lower(key)); it != s.folded.end())
    if (const FileEntry* f = Pick(s, it->second, type, loader)) return f;
  return nullptr;
}

}  // namespace

void Resources::RegisterLoader(const TypeInfo& type, std::vector<std::string> extensions, Loader loader) {
  // Extensions are compared with the lower-case ones in the index, so they must include the
  // leading dot.
  for (auto& e : extensions) e = Lower(e);
  State().loaders.push_back({&type, std::move(extensions), std::move(loader)});
}

void Resources::SetRoot(std::filesystem::path resourcesDir) {
  ResourceState& s = State();
  s.root = std::move(resourcesDir);
  // Destroys the assets loaded from the old root. An empty path makes Index fall back to
  // Paths::ResourcesDir().
  s.cache.clear();
  Index(s);
}

std::filesystem::path Resources::Root() {
  ResourceState& s = State();
  // Indexing is what fills in the default root, so without it the first call could return an empty
  // path.
  if (!s.indexed) Index(s);
  return s.root;
}

Asset* Resources::Load(std::string_view path, const TypeInfo& type) {
  ResourceState& s = State();
  // "sheet#icon" is split at the first '#' into "sheet" and "icon". Resolvers of a fitting type
  // are asked in order of registration until one returns an asset; the result is not cached here.
  if (auto hash = path.find('#'); hash != std::string_view::npos) {
    for (auto& [t, resolve] : s.subResolvers)
      if (t->IsA(type))
        if (Asset* a = resolve(path.substr(0, hash), path.substr(hash + 1))) return a;
    return nullptr;
  }
  const LoaderEntry* loader = nullptr;
  const FileEntry* f = Find(s, path, type, &loader);
  if (!f) return nullptr;
  auto cacheKey = std::make_pair(loader->type, f->file.string());
  if (auto it = s.cache.find(cacheKey); it != s.cache.end()) return it->second.get();
  // f and loader point into the index and the loader list, so a loader must not call SetRoot or
  // RegisterLoader while it runs.
  std::unique_ptr<Asset> a = loader->load(f->file);
  // Failures are not remembered, so the next Load of this path tries the file again.
  if (!a) return nullptr;
  a->set_path(f->key);
  // A name set by the loader is kept. Otherwise it is the last part of the key, taken with
  // filename() because the extension is already gone and a dot in "ui/v1.2" belongs to the name.
  if (a->name().empty()) a->set_name(std::filesystem::path(f->key).filename().string());
  Asset* raw = a.get();
  s.cache.emplace(cacheKey, std::move(a));
  return raw;
}

std::filesystem::path Resources::Resolve(std::string_view path, const TypeInfo& type) {
  const LoaderEntry* loader = nullptr;
  const FileEntry* f = Find(State(), path, type, &loader);
  return f ? f->file : std::filesystem::path();
}

void Resources::ClearCache() {
  // The index and the loaders stay, so the next Load reads the file again without a new scan.
  State().cache.clear();
}

void Resources::RegisterSubResolver(const TypeInfo& type, SubResolver resolver) {
  State().subResolvers.emplace_back(&type, std::move(resolver));
}

}  // namespace eng
