#pragma once
// A file layer for filling a new yard in one go: it passes every call to another file layer
// but holds back the syncs, which the table engine asks for after each committed change, and
// makes them once per file at the end (syncAll). Nobody else uses a yard being made, and a
// yard whose making stopped half-way is made again, so only the end needs to be durable; one
// sync per file instead of thousands keeps the making fast on a real disk.

#include <memory>
#include <mutex>
#include <set>
#include <string>

#include "storage/ForwardingFile.h"

namespace vemba::demo {

class DeferredSyncFileSystem final : public storage::ForwardingFileSystem {
 public:
  // REQUIRES: `base` outlives this object and every file opened through it.
  explicit DeferredSyncFileSystem(storage::FileSystem& base)
      : ForwardingFileSystem(base), m_unsynced(std::make_shared<Unsynced>()) {}

  Status remove(const std::string& path) override;
  Status rename(const std::string& from, const std::string& to) override;

  // Syncs every file whose sync was held back (a file removed since is passed over); the
  // first failure, after trying them all.
  Status syncAll();

  // The files whose sync was held back. The engine syncs a table and its indexes on threads
  // of their own at once, so the list takes a lock.
  struct Unsynced {
    std::mutex mutex;
    std::set<std::string> paths;
    void add(const std::string& path);
  };

 private:
  std::unique_ptr<storage::File> wrap(std::unique_ptr<storage::File> file) override;
  std::shared_ptr<Unsynced> m_unsynced;  // shared with the open files
};

}  // namespace vemba::demo
