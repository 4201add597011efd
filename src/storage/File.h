#pragma once
// Every access of the storage engine to files: reads and writes at an offset, size, sync, and
// byte-range locks. The real implementation is PosixFileSystem; FaultyFileSystem wraps it to
// inject failed and short writes, failed syncs and flipped bytes in tests.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/Status.h"

namespace vemba::storage {

enum class LockType { Read, Write };

// How a file is opened.
enum class OpenMode {
  ReadOnly,
  ReadWrite,
  CreateNew,       // create; fails (Busy) when the file already exists
  CreateTruncate,  // create or empty an existing file
};

// One open file. Not copyable: it owns a descriptor and the locks taken through it.
class File {
 public:
  File() = default;
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  virtual ~File() = default;

  // Reads up to `length` bytes at `offset`. Returns the count read, which is short only at
  // the end of the file.
  virtual Result<std::size_t> readAt(std::uint64_t offset, void* data, std::size_t length) = 0;
  // Writes all `length` bytes at `offset`, or fails with IoError; a failed write may have
  // written a part.
  virtual Status writeAt(std::uint64_t offset, const void* data, std::size_t length) = 0;
  virtual Result<std::uint64_t> size() = 0;
  virtual Status truncate(std::uint64_t size) = 0;
  // Makes every write so far durable on the disk.
  virtual Status sync() = 0;

  // Locks a byte range for this open of the file. It conflicts with every other open of the
  // same file, in this process or another (open-file-description locks); a second call on a
  // range this open already holds changes the lock's type. With `wait` false a lock held
  // elsewhere gives Busy at once; with `wait` true the call blocks until it is granted.
  virtual Status lock(std::uint64_t offset, std::uint64_t length, LockType type, bool wait) = 0;
  virtual Status unlock(std::uint64_t offset, std::uint64_t length) = 0;

  // A mapping of the file that shares the machine's page cache with every other open of the
  // file: other processes' writes show in it at once, without a system call, and (on a file
  // open for writing) a store into `writable` is a write of the file, seen by others at once
  // and made durable by sync(). It covers at least `length` bytes, the whole file as it was
  // when mapped. Empty where that cannot be promised (network file systems, the
  // fault-injecting layer) or when the file is shorter than `length`. A later call for a
  // longer view may move it, which makes earlier pointers invalid. The file must never be
  // cut below a view of it.
  struct View {
    const unsigned char* data = nullptr;
    unsigned char* writable = nullptr;  // null on a file open for reading only
    std::size_t length = 0;             // bytes of the file mapped (touching past them is an error)
    std::size_t capacity = 0;           // address space reserved: once the file has grown (by a
                                        // write), the view reaches up to here without moving
  };
  virtual View view(std::size_t length) = 0;

  virtual const std::string& path() const = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // NotFound when a file to open does not exist; Busy when CreateNew finds one.
  virtual Result<std::unique_ptr<File>> open(const std::string& path, OpenMode mode) = 0;
  virtual bool exists(const std::string& path) = 0;
  virtual Status remove(const std::string& path) = 0;
  // Renames `from` over `to` in one step and makes the rename durable.
  virtual Status rename(const std::string& from, const std::string& to) = 0;
  // `path` when it exists, else an existing file in the same folder whose name differs only
  // in ASCII letter case; nothing when there is none. Table and index names come from a
  // system whose file names ignore case.
  virtual std::optional<std::string> findIgnoringCase(const std::string& path) = 0;
};

}  // namespace vemba::storage
