#include "engine/FolderLock.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace eng {

std::unique_ptr<FolderLock> FolderLock::Acquire(const std::filesystem::path& folder, const std::string& name,
                                                bool& busy, std::string& why) {
  busy = false;
  const std::filesystem::path file = folder / name;
  int fd;
  do {
    fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EINTR);
  // A lock file made earlier still locks a folder that has since become read-only.
  if (fd < 0 && (errno == EROFS || errno == EACCES)) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    why = "cannot open " + file.string() + ": " + std::system_category().message(errno);
    return nullptr;
  }
  // flock belongs to the open file, so the kernel drops it however the process ends, kill -9 included.
  int r;
  do {
    r = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (r != 0 && errno == EINTR);
  if (r != 0) {
    const int err = errno;
    ::close(fd);
    busy = err == EWOULDBLOCK;
    why = busy ? "another copy of the game is using " + folder.string()
               : "cannot lock " + file.string() + ": " + std::system_category().message(err);
    return nullptr;
  }
  return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

FolderLock::~FolderLock() {
  ::close(fd_);
}

}  // namespace eng
