#pragma once
// An exclusive lock on a data folder for the life of the program. Two copies of the game on one folder
// would write the same temp files and delete each other's half-written saves.
#include <filesystem>
#include <memory>
#include <string>

namespace eng {

class FolderLock {
 public:
  // Locks `folder` through the file `folder/name` (created when missing). Null when another process
  // holds it (`busy` is then true) or when no lock file can be opened, say on a read-only folder where
  // nothing can be saved anyway; `why` says which.
  static std::unique_ptr<FolderLock> Acquire(const std::filesystem::path& folder, const std::string& name,
                                             bool& busy, std::string& why);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace eng
