/*
 * Every file opened through this layer is wrapped so that its sync only adds its path to a set
 * shared with the layer. remove and rename keep that set in step with the files on disk. syncAll
 * empties the set and syncs each listed file by reopening it.
 */
#include "demo/DeferredSyncFileSystem.h"

namespace vemba::demo {
namespace {

// A file of the base layer whose sync only notes the file for syncAll.
class DeferredSyncFile final : public storage::ForwardingFile {
 public:
  DeferredSyncFile(std::unique_ptr<storage::File> file,
                   std::shared_ptr<DeferredSyncFileSystem::Unsynced> unsynced)
      : ForwardingFile(std::move(file)), m_unsynced(std::move(unsynced)) {}

  Status sync() override {
    m_unsynced->add(path());
    return Status::ok();
  }

 private:
  std::shared_ptr<DeferredSyncFileSystem::Unsynced> m_unsynced;
};

}  // namespace

std::unique_ptr<storage::File> DeferredSyncFileSystem::wrap(std::unique_ptr<storage::File> file) {
  return std::make_unique<DeferredSyncFile>(std::move(file), m_unsynced);
}

void DeferredSyncFileSystem::Unsynced::add(const std::string& path) {
  const std::lock_guard<std::mutex> held(mutex);
  paths.insert(path);
}

Status DeferredSyncFileSystem::remove(const std::string& path) {
  {
    const std::lock_guard<std::mutex> held(m_unsynced->mutex);
    // The path is dropped so syncAll does not try a file that is gone; a later file at the same
    // path is listed again by its own sync.
    m_unsynced->paths.erase(path);
  }
  return ForwardingFileSystem::remove(path);
}

Status DeferredSyncFileSystem::rename(const std::string& from, const std::string& to) {
  {
    const std::lock_guard<std::mutex> held(m_unsynced->mutex);
    // Only a listed path carries over, so renaming a file whose sync was not held back adds
    // nothing.
    if (m_unsynced->paths.erase(from) > 0) m_unsynced->paths.insert(to);
  }
  return ForwardingFileSystem::rename(from, to);
}

Status DeferredSyncFileSystem::syncAll() {
  std::set<std::string> paths;
  {
    const std::lock_guard<std::mutex> held(m_unsynced->mutex);
    // Swapping the set out lets the slow syncs run without holding the lock; base().open gives an
    // unwrapped file, so its sync reaches the disk.
    paths.swap(m_unsynced->paths);
  }
  Status first = Status::ok();
  for (const std::string& path : paths) {
    if (!base().exists(path)) continue;
    auto file = base().open(path, storage::OpenMode::ReadWrite);
    Status synced = file ? (*file)->sync() : file.status();
    if (!synced && first) first = synced;
  }
  return first;
}

}  // namespace vemba::demo
