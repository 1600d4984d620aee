#include "engine/DurableFile.h"

#include <cerrno>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/Log.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

std::string ErrnoText(int err) {
  return std::system_category().message(err);
}

std::filesystem::path WithSuffix(const fs::path& p, const char* suffix) {
  fs::path out = p;
  out += suffix;
  return out;
}

// A relative file name like "prefs.json" lives in the current folder.
fs::path FolderOf(const fs::path& file) {
  fs::path parent = file.parent_path();
  return parent.empty() ? fs::path(".") : parent;
}

bool WriteAll(int fd, std::string_view data) {
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

bool SyncFd(int fd) {
  while (::fsync(fd) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

// Makes a rename (or a new entry) in `folder` durable. Some file systems cannot sync a folder at all;
// they report EINVAL, and there is nothing more we could do there.
bool SyncFolder(const fs::path& folder, std::string& error) {
  int fd;
  do {
    fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    error = "cannot open folder " + folder.string() + ": " + ErrnoText(errno);
    return false;
  }
  bool ok = SyncFd(fd) || errno == EINVAL;
  int err = errno;
  ::close(fd);
  if (!ok) error = "cannot sync folder " + folder.string() + ": " + ErrnoText(err);
  return ok;
}

// tmp -> fsync -> rename over target -> fsync folder. Returns false with `error` set.
bool ReplaceFile(const fs::path& target, const fs::path& tmp, std::string_view content, std::string& error) {
  int fd;
  do {
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    error = "cannot create " + tmp.string() + ": " + ErrnoText(errno);
    return false;
  }
  const char* step = nullptr;
  if (!WriteAll(fd, content)) {
    step = "write";
  } else if (!SyncFd(fd)) {
    step = "sync";
  }
  int err = errno;
  // close() may report a deferred write error (e.g. NFS); EINTR still means the fd is gone on Linux.
  if (::close(fd) != 0 && errno != EINTR && step == nullptr) {
    step = "close";
    err = errno;
  }
  if (step != nullptr) {
    error = std::string("cannot ") + step + " " + tmp.string() + ": " + ErrnoText(err);
    ::unlink(tmp.c_str());
    return false;
  }
  if (::rename(tmp.c_str(), target.c_str()) != 0) {
    error = "cannot rename " + tmp.string() + " to " + target.string() + ": " + ErrnoText(errno);
    ::unlink(tmp.c_str());
    return false;
  }
  return SyncFolder(FolderOf(target), error);
}

// Creates `folder` and any missing parents, syncing the folder that gains each new entry, since a file
// in a folder whose own entry never reached the disk is lost with it.
bool EnsureFolder(const fs::path& folder, std::string& error) {
  std::error_code ec;
  if (fs::is_directory(folder, ec)) return true;
  std::vector<fs::path> missing;
  for (fs::path p = folder; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
    missing.push_back(p);
    if (p == p.parent_path()) break;
  }
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder, ec)) {
    error = "cannot create folder " + folder.string() + ": " + (ec ? ec.message() : "not a folder");
    return false;
  }
  for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
    if (!SyncFolder(FolderOf(*it), error)) return false;
  }
  return true;
}

enum class ReadResult { Ok, Missing, Failed };

ReadResult ReadWhole(const fs::path& file, std::string& out, int& err) {
  out.clear();
  int fd;
  do {
    fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    err = errno;
    return (err == ENOENT || err == ENOTDIR) ? ReadResult::Missing : ReadResult::Failed;
  }
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      ::close(fd);
      return ReadResult::Failed;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return ReadResult::Ok;
}

// Renames `from` to `base`, or `base.1`, `base.2`... whichever does not exist yet: a copy set aside
// earlier is the player's only copy of an older save and must never be replaced.
bool RenameToFreeName(const fs::path& from, const fs::path& base, fs::path& to, std::string& why) {
  for (int n = 0; n < 1000; ++n) {
    to = n == 0 ? base : WithSuffix(base, ("." + std::to_string(n)).c_str());
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
      std::string ignored;
      SyncFolder(FolderOf(to), ignored);
      return true;
    }
    if (errno == EEXIST) continue;
    if (errno != EINVAL && errno != ENOSYS) {
      why = ErrnoText(errno);
      return false;
    }
    // No RENAME_NOREPLACE on this file system: a hard link fails on an existing name just the same.
    if (::link(from.c_str(), to.c_str()) == 0) {
      ::unlink(from.c_str());
      std::string ignored;
      SyncFolder(FolderOf(to), ignored);
      return true;
    }
    if (errno == EEXIST) continue;
    why = ErrnoText(errno);
    return false;
  }
  why = "too many copies already set aside";
  return false;
}

}  // namespace

DurableFile::DurableFile(std::filesystem::path path)
    : path_(std::move(path)),
      backup_(WithSuffix(path_, ".bak")),
      mainTmp_(WithSuffix(path_, ".tmp")),
      backupTmp_(WithSuffix(backup_, ".tmp")) {}

bool DurableFile::WriteQuiet(std::string_view content, std::string& why) {
  // Main first: if we die while the backup is being replaced, main already holds the new content.
  return EnsureFolder(FolderOf(path_), why) && ReplaceFile(path_, mainTmp_, content, why) &&
         ReplaceFile(backup_, backupTmp_, content, why);
}

bool DurableFile::Write(std::string_view content, std::string* error) {
  std::string why;
  const bool ok = WriteQuiet(content, why);
  if (!ok) {
    Log::Error("DurableFile", "write failed: " + why);
    if (error) *error = why;
  }
  return ok;
}

std::optional<std::string> DurableFile::Read(const std::function<bool(std::string_view)>& valid,
                                             bool* fromBackup) const {
  if (fromBackup) *fromBackup = false;
  // A temp is only complete once renamed, so a leftover one is at best a copy of a file we still have.
  std::error_code ec;
  fs::remove(mainTmp_, ec);
  fs::remove(backupTmp_, ec);

  std::string text;
  int err = 0;
  ReadResult r = ReadWhole(path_, text, err);
  if (r == ReadResult::Ok && valid(text)) {
    RepairBackup(text);
    return text;
  }
  if (r == ReadResult::Failed)
    Log::Warning("DurableFile", "cannot read " + path_.string() + ": " + ErrnoText(err));

  r = ReadWhole(backup_, text, err);
  if (r == ReadResult::Ok && valid(text)) {
    if (fromBackup) *fromBackup = true;
    return text;
  }
  if (r == ReadResult::Failed)
    Log::Warning("DurableFile", "cannot read " + backup_.string() + ": " + ErrnoText(err));
  return std::nullopt;
}

void DurableFile::RepairBackup(std::string_view mainText) const {
  // Every Write leaves both files byte for byte the same, so a backup that differs is damaged, missing,
  // or one write behind after a crash; the main file is whole, so it serves as the new backup.
  std::string backupText;
  int err = 0;
  if (ReadWhole(backup_, backupText, err) == ReadResult::Ok && backupText == mainText) return;
  std::string why;
  if (ReplaceFile(backup_, backupTmp_, mainText, why))
    Log::Warning("DurableFile", "the backup " + backup_.string() +
                                    " was damaged, missing or out of date; rewrote it from " +
                                    path_.filename().string());
  else
    Log::Error("DurableFile", "could not repair the backup " + backup_.string() + ": " + why);
}

void DurableFile::MoveAside(std::string_view tag) const {
  for (const auto& p : {path(), backupPath()}) {
    std::error_code ec;
    if (!std::filesystem::exists(p, ec)) continue;
    fs::path aside;
    std::string why;
    if (RenameToFreeName(p, WithSuffix(p, ".unreadable"), aside, why))
      Log::Warning(tag, "kept the unreadable " + p.string() + " as " + aside.string());
    else
      Log::Error(tag, "could not move " + p.string() + " aside: " + why);
  }
}

bool DurableFile::WriteLogged(std::string_view content, std::string_view tag, bool& failing) {
  std::string error;
  if (!WriteQuiet(content, error)) {
    if (!failing)
      Log::Error(tag, "could not save " + path().string() + ", keeping changes in memory: " + error);
    failing = true;
    return false;
  }
  if (failing) Log::Info(tag, "saved " + path().string() + " after earlier failures");
  failing = false;
  return true;
}

}  // namespace eng
