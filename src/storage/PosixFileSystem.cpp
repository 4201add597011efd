/*
 * Implements the POSIX file layer. PosixFileSystem::open turns an OpenMode into open flags and
 * wraps the descriptor in a PosixFile. PosixFile reads and writes at offsets with pread/pwrite,
 * flushes with fdatasync and takes byte-range locks owned by the open file description. A
 * PosixFile can also hand out a shared mapping of the file, made on the first view() call. It does
 * so only when liveViews allowed it at open and the file sits on one of the listed local file
 * systems, and it reserves room in 8 MiB steps so the mapping can follow a growing file. A rename
 * flushes the destination folder, and findIgnoringCase resolves a name whose case differs on disk.
 */
#include "storage/PosixFileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "base/Cp874.h"

namespace vemba::storage {
namespace {

// Builds an IoError status from the action, the path and strerror's text for err. For example,
// "cannot read" and "A.DBF" give "cannot read A.DBF: " followed by the system's message.
Status ioError(const std::string& what, const std::string& path, int err) {
  return Status::error(StatusCode::IoError, what + " " + path + ": " + std::strerror(err));
}

// File systems whose page cache is the one copy of the file on this machine, so that a shared
// mapping shows every other process's write at once. Network file systems are not among them.
bool coherentFileSystem(int fd) {
  struct statfs fs {};
  // If fstatfs fails, the file counts as not coherent, so it is then reached only through read and
  // write calls.
  if (::fstatfs(fd, &fs) != 0) return false;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case 0xEF53UL:      // ext2/3/4
    case 0x58465342UL:  // xfs
    case 0x9123683EUL:  // btrfs
    case 0x01021994UL:  // tmpfs
    case 0xF2F52010UL:  // f2fs
      return true;
    default:
      return false;
  }
}

class PosixFile final : public File {
 public:
  // views says whether this file may try a shared mapping at all. writable says whether the
  // descriptor can write, which decides the mapping's protection and whether view() hands out a
  // writable pointer.
  PosixFile(int fd, std::string path, bool views, bool writable)
      : m_fd(fd), m_path(std::move(path)), m_views(views), m_writable(writable) {}
  ~PosixFile() override {
    // The mapping is unmapped with its reserved capacity, the size it was last mapped or remapped
    // with, not with its current length.
    if (m_view != nullptr) ::munmap(m_view, m_viewCapacity);
    ::close(m_fd);
  }

  Result<std::size_t> readAt(std::uint64_t offset, void* data, std::size_t length) override {
    auto* out = static_cast<char*>(data);
    std::size_t done = 0;
    // pread may return fewer bytes than asked, so each call continues where the last one stopped;
    // EINTR only retries.
    while (done < length) {
      const ssize_t n = ::pread(m_fd, out + done, length - done, static_cast<off_t>(offset + done));
      if (n < 0) {
        if (errno == EINTR) continue;
        return ioError("cannot read", m_path, errno);
      }
      // End of file ends the loop, and the result is the count actually read. For example, 512
      // bytes asked at offset 1000 of a 1200-byte file return 200.
      if (n == 0) break;
      done += static_cast<std::size_t>(n);
    }
    return done;
  }

  Status writeAt(std::uint64_t offset, const void* data, std::size_t length) override {
    const auto* in = static_cast<const char*>(data);
    std::size_t done = 0;
    // Short writes are continued at the advanced offset. EINTR retries, while any other error ends
    // the call with the earlier part already written.
    while (done < length) {
      const ssize_t n = ::pwrite(m_fd, in + done, length - done, static_cast<off_t>(offset + done));
      if (n < 0) {
        if (errno == EINTR) continue;
        return ioError("cannot write", m_path, errno);
      }
      done += static_cast<std::size_t>(n);
    }
    return Status::ok();
  }

  Result<std::uint64_t> size() override {
    struct stat st {};
    if (::fstat(m_fd, &st) != 0) return ioError("cannot measure", m_path, errno);
    return static_cast<std::uint64_t>(st.st_size);
  }

  Status truncate(std::uint64_t size) override {
    if (::ftruncate(m_fd, static_cast<off_t>(size)) != 0) {
      return ioError("cannot cut", m_path, errno);
    }
    return Status::ok();
  }

  Status sync() override {
    if (::fdatasync(m_fd) != 0) return ioError("cannot flush", m_path, errno);
    return Status::ok();
  }

  Status lock(std::uint64_t offset, std::uint64_t length, LockType type, bool wait) override {
    struct flock fl {};
    fl.l_type = type == LockType::Read ? F_RDLCK : F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(offset);
    // A length of 0 covers from offset to the end of the file, however far the file grows.
    fl.l_len = static_cast<off_t>(length);
    // Open-file-description lock requests require l_pid to be zero.
    fl.l_pid = 0;
    for (;;) {
      // OFD locks belong to this descriptor, not to the process, so two PosixFile objects on one
      // file conflict with each other, and closing the descriptor drops its locks.
      if (::fcntl(m_fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &fl) == 0) return Status::ok();
      if (errno == EINTR) continue;
      // A non-waiting request that meets a conflicting lock fails with either EAGAIN or EACCES.
      // Both become Busy, so callers can tell a held lock from an I/O error.
      if (errno == EAGAIN || errno == EACCES) {
        return Status::error(StatusCode::Busy, "locked by another user: " + m_path);
      }
      return ioError("cannot lock", m_path, errno);
    }
  }

  Status unlock(std::uint64_t offset, std::uint64_t length) override {
    struct flock fl {};
    fl.l_type = F_UNLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(offset);
    fl.l_len = static_cast<off_t>(length);
    fl.l_pid = 0;
    while (::fcntl(m_fd, F_OFD_SETLK, &fl) != 0) {
      if (errno != EINTR) return ioError("cannot unlock", m_path, errno);
    }
    return Status::ok();
  }

  View view(std::size_t length) override {
    auto* p = map(length);
    if (p == nullptr) return {};
    // The writable pointer is null for a read-only open, since that mapping is PROT_READ. The
    // length is the file size mapped, and the capacity is the reserved reach.
    return {p, m_writable ? p : nullptr, m_viewLength, m_viewCapacity};
  }

  const std::string& path() const override { return m_path; }

 private:
  // Maps the whole file (at least `length` bytes of it) with room to grow, or extends the
  // mapping to the file's present size.
  unsigned char* map(std::size_t length) {
    // An existing mapping that already covers length is reused without any system call.
    if (m_view != nullptr && length <= m_viewLength) return static_cast<unsigned char*>(m_view);
    if (!m_views) return nullptr;
    // The file-system check runs only before the first mapping. A non-coherent result turns views
    // off for the rest of this file's life.
    if (m_view == nullptr && !coherentFileSystem(m_fd)) {
      m_views = false;
      return nullptr;
    }
    struct stat st {};
    // A file shorter than length gets no view, because touching mapped pages wholly past the end
    // of the file raises SIGBUS.
    if (::fstat(m_fd, &st) != 0 || static_cast<std::uint64_t>(st.st_size) < length) return nullptr;
    const auto size = static_cast<std::size_t>(st.st_size);
    // The file grew but still fits in the reservation, so only the usable length moves and the
    // address stays the same.
    if (m_view != nullptr && size <= m_viewCapacity) {
      m_viewLength = size;
      return static_cast<unsigned char*>(m_view);
    }
    constexpr std::size_t kRoom = 8u << 20;
    // The capacity is the size plus at least one 8 MiB step, rounded up to whole steps. A 5 MiB
    // file gets 16 MiB (5 + 8 = 13, rounded up), an empty file gets 8 MiB and an 8 MiB file gets
    // 16 MiB.
    const std::size_t capacity = (size + kRoom + kRoom - 1) / kRoom * kRoom;
    // The first view maps the file shared, so writes go to the file and other processes' writes
    // show. Growth uses mremap, which may move the mapping, so pointers must be fetched again
    // after each view() call.
    void* p = m_view == nullptr
                  ? ::mmap(nullptr, capacity, m_writable ? PROT_READ | PROT_WRITE : PROT_READ,
                           MAP_SHARED, m_fd, 0)
                  : ::mremap(m_view, m_viewCapacity, capacity, MREMAP_MAYMOVE);
    // When mmap or mremap fails, the earlier mapping, if any, stays with its old length and
    // capacity.
    if (p == MAP_FAILED) return nullptr;
    m_view = p;
    m_viewLength = size;
    m_viewCapacity = capacity;
    return static_cast<unsigned char*>(m_view);
  }

  int m_fd;
  std::string m_path;
  bool m_views;
  bool m_writable;
  void* m_view = nullptr;
  // Holds the file size at the last map(), and it stays at most m_viewCapacity.
  std::size_t m_viewLength = 0;
  std::size_t m_viewCapacity = 0;
};

// Flushes the folder holding path so that a new directory entry in it is durable. A path without a
// slash uses ".", and "/x" gives "/" because the slash is kept.
Status syncFolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return ioError("cannot open folder", folder, errno);
  const int rc = ::fsync(fd);
  // errno is saved before close, which may overwrite it.
  const int err = errno;
  ::close(fd);
  if (rc != 0) return ioError("cannot flush folder", folder, err);
  return Status::ok();
}

}  // namespace

bool fileViewsAllowedByEnvironment() {
  const char* value = std::getenv("VEMBA_FILE_VIEWS");
  if (value == nullptr) return true;
  // Comparison ignores case, so "OFF" and "No" also turn views off; any other value leaves them
  // on.
  const std::string v = text::lower(value);
  return v != "off" && v != "0" && v != "no";
}

Result<std::unique_ptr<File>> PosixFileSystem::open(const std::string& path, OpenMode mode) {
  // O_CLOEXEC keeps the descriptor, and with it its locks, out of programs started through exec.
  int flags = O_CLOEXEC;
  switch (mode) {
    case OpenMode::ReadOnly:
      flags |= O_RDONLY;
      break;
    case OpenMode::ReadWrite:
      flags |= O_RDWR;
      break;
    case OpenMode::CreateNew:
      // O_EXCL makes the open fail when the file exists, and that failure is reported below as
      // Busy rather than as an I/O error.
      flags |= O_RDWR | O_CREAT | O_EXCL;
      break;
    case OpenMode::CreateTruncate:
      flags |= O_RDWR | O_CREAT | O_TRUNC;
      break;
  }
  int fd;
  do {
    // New files get mode 0666, narrowed by the process umask.
    fd = ::open(path.c_str(), flags, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    if (errno == ENOENT) return Status::error(StatusCode::NotFound, "no such file: " + path);
    if (errno == EEXIST) return Status::error(StatusCode::Busy, "file already exists: " + path);
    return ioError("cannot open", path, errno);
  }
  // Views follow the filesystem's options, and every mode except ReadOnly opens the file writable.
  return std::unique_ptr<File>(
      std::make_unique<PosixFile>(fd, path, m_options.liveViews, mode != OpenMode::ReadOnly));
}

bool PosixFileSystem::exists(const std::string& path) {
  struct stat st {};
  // Only regular files count. A directory with the name gives false, as does any stat failure.
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

Status PosixFileSystem::remove(const std::string& path) {
  // Removing a file that is already gone succeeds.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return ioError("cannot remove", path, errno);
  return Status::ok();
}

Status PosixFileSystem::rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return ioError("cannot rename", from, errno);
  // The rename has already happened when a folder flush failure is returned.
  return syncFolderOf(to);
}

// An exact match wins without reading the folder. Otherwise each regular file whose name equals
// the last component, ignoring case, is a candidate, and the bytewise smallest path is kept, so
// the answer does not depend on readdir order. With data/A.DBF and data/a.DBF present,
// "data/A.DBF" wins because 'A' sorts before 'a'.
std::optional<std::string> PosixFileSystem::findIgnoringCase(const std::string& path) {
  if (exists(path)) return path;
  const auto slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // A path such as "/X.DBF" leaves an empty folder, which stands for the root.
  DIR* dir = ::opendir(folder.empty() ? "/" : folder.c_str());
  if (dir == nullptr) return std::nullopt;
  std::optional<std::string> best;
  while (const dirent* e = ::readdir(dir)) {
    if (!text::equalsIgnoreCase(e->d_name, name)) continue;
    // The caller's folder spelling is kept, and only the file name takes the case found on disk.
    std::string candidate =
        slash == std::string::npos ? std::string(e->d_name) : folder + "/" + e->d_name;
    if (!exists(candidate)) continue;
    if (!best || candidate < *best) best = std::move(candidate);
  }
  ::closedir(dir);
  return best;
}

}  // namespace vemba::storage
