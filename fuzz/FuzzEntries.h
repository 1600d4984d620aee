#pragma once
// One body per fuzz target, shared by the libFuzzer programs (FuzzMain.cpp) and the test that replays
// the committed corpus (fuzz/corpus/<name>/). Every entry must return normally for any input; a crash,
// a sanitizer report, an escaping exception or a failed property check (which aborts) is a finding.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace fuzz {

using Entry = void (*)(const std::uint8_t* data, std::size_t size);

struct Target {
  std::string_view name;  // the program is <name>_fuzz, its corpus fuzz/corpus/<name>/
  Entry run;
};

// The game's JSON model: reader, writer, table store.
void Json(const std::uint8_t* data, std::size_t size);
// The document the preferences and save files share, parsed and written back.
void EntryDocument(const std::uint8_t* data, std::size_t size);
// Whole preference and save files loaded from a folder, saved and loaded again.
void StoreFiles(const std::uint8_t* data, std::size_t size);
void Base64(const std::uint8_t* data, std::size_t size);
// DES and AES with keys taken from the input: deciphering anything fails cleanly, enciphering
// round-trips.
void Ciphers(const std::uint8_t* data, std::size_t size);
// The key map resource read by the game's loader.
void KeyMap(const std::uint8_t* data, std::size_t size);
// Templates and scenes, read by the resource loader, built into a fresh world and run for a few frames.
// This and KeyMap point the resources at a temp folder of their own and leave them there.
void Template(const std::uint8_t* data, std::size_t size);
// PNG and JPEG pictures.
void Picture(const std::uint8_t* data, std::size_t size);

std::span<const Target> Targets();

// Once per fuzz program: the console log off, since millions of runs would each print complaints.
void Setup();

}  // namespace fuzz
