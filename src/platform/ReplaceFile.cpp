#include "platform/ReplaceFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

namespace vemba::platform {
namespace {

Status ioError(const std::filesystem::path& target, std::string_view step, int error) {
  return Status::error(StatusCode::IoError, "cannot " + std::string(step) + " " + target.string() +
                                                ": " + std::strerror(error));
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// The file a write really lands on: a symbolic link is followed so the link stays a link.
std::filesystem::path realTarget(const std::filesystem::path& target) {
  std::error_code ec;
  if (std::filesystem::is_symlink(target, ec)) {
    const auto resolved = std::filesystem::weakly_canonical(target, ec);
    if (!ec) return resolved;
  }
  return target;
}

}  // namespace

Status replaceFile(const std::filesystem::path& requested, std::string_view bytes) {
  const std::filesystem::path target = realTarget(requested);
  const std::filesystem::path folder =
      target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");

  // A name no other writer uses: the process id and a counter, created exclusively.
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path temp =
      folder / ("." + target.filename().string() + ".tmp." + std::to_string(::getpid()) + "." +
                std::to_string(counter++));

  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return ioError(target, "write", errno);

  struct stat old {};
  if (::stat(target.c_str(), &old) == 0) {
    // Keep the old file's owner and permissions; failing to keep the owner is not fatal.
    [[maybe_unused]] const int chownResult = ::fchown(fd, old.st_uid, old.st_gid);
    ::fchmod(fd, old.st_mode & 07777);
  }

  int failure = 0;
  if (!writeAll(fd, bytes)) failure = errno;
  if (failure == 0 && ::fsync(fd) != 0) failure = errno;
  if (::close(fd) != 0 && failure == 0) failure = errno;
  if (failure == 0 && ::rename(temp.c_str(), target.c_str()) != 0) failure = errno;
  if (failure != 0) {
    ::unlink(temp.c_str());
    return ioError(target, "write", failure);
  }

  // Make the rename durable. Some file systems refuse fsync on a folder; the data is written.
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return Status::ok();
}

}  // namespace vemba::platform
