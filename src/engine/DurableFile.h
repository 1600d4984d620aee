#pragma once
// A small file that survives crashes and power loss mid-write: every write goes to a temp file that is
// synced and renamed into place, first over the main file, then over its backup. Since each rename is
// atomic and the second starts only after the first is on disk, at least one of the two is always whole.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class DurableFile {
 public:
  // Backup is `path.bak`; the temps are `path.tmp` and `path.bak.tmp`.
  explicit DurableFile(std::filesystem::path path);

  const std::filesystem::path& path() const { return path_; }
  const std::filesystem::path& backupPath() const { return backup_; }

  // After a true return both the main file and the backup hold `content`. Creates the folder when
  // missing. On failure returns false, fills *error and logs an error; the main file may then already
  // hold the new content, the backup still holds the old one.
  bool Write(std::string_view content, std::string* error = nullptr);
  // Moves main and backup aside (".unreadable", or ".unreadable.N" when that name is taken) so an
  // unreadable save can still be recovered by hand before a new one replaces it. Logs under `tag`.
  void MoveAside(std::string_view tag) const;
  // Write for stores that retry every frame: a run of failures is logged once (under `tag`), and the
  // first success after it too. `failing` carries that state between calls.
  bool WriteLogged(std::string_view content, std::string_view tag, bool& failing);

  // Reads main; if it is missing, unreadable or rejected by `valid`, reads the backup. nullopt when
  // neither is usable. Temps left by an interrupted Write are never trusted, and are removed. When main
  // serves, a backup that is not the same (damaged, missing, a write behind) is rewritten from it.
  std::optional<std::string> Read(const std::function<bool(std::string_view)>& valid,
                                  bool* fromBackup = nullptr) const;

 private:
  bool WriteQuiet(std::string_view content, std::string& why);
  void RepairBackup(std::string_view mainText) const;

  std::filesystem::path path_;
  std::filesystem::path backup_;
  std::filesystem::path mainTmp_;
  std::filesystem::path backupTmp_;
};

}  // namespace eng
