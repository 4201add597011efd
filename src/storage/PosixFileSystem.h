#pragma once
// The file layer on POSIX: pread/pwrite, fdatasync, and open-file-description byte locks
// (F_OFD_SETLK), so that two opens of one file in this process conflict exactly as two
// stations do.

#include "storage/File.h"

namespace vemba::storage {

// False when the environment variable VEMBA_FILE_VIEWS is "off" (or "0", "no").
bool fileViewsAllowedByEnvironment();

class PosixFileSystem final : public FileSystem {
 public:
  struct Options {
    // Offer shared views (mappings of the file) on local file systems. Off, every index check
    // reads the header under the lock and every page goes through read and write calls, as on
    // a network share. The environment variable VEMBA_FILE_VIEWS=off turns them off for every
    // file system made without options (to run the program or the tests on a local disk the
    // way they run on a share).
    bool liveViews = fileViewsAllowedByEnvironment();
  };

  PosixFileSystem() = default;
  explicit PosixFileSystem(Options options) : m_options(options) {}

  Result<std::unique_ptr<File>> open(const std::string& path, OpenMode mode) override;
  bool exists(const std::string& path) override;
  Status remove(const std::string& path) override;
  Status rename(const std::string& from, const std::string& to) override;
  std::optional<std::string> findIgnoringCase(const std::string& path) override;

 private:
  Options m_options;
};

}  // namespace vemba::storage
