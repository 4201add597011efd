#include "demo/DeferredSyncFileSystem.h"

namespace vemba::demo {
namespace {

// A file of the base layer whose sync only notes the file for syncAll.
class DeferredSyncFile final : public storage::File {
 public:
  DeferredSyncFile(std::unique_ptr<storage::File> base,
                   std::shared_ptr<DeferredSyncFileSystem::Unsynced> unsynced)
      : m_base(std::move(base)), m_unsynced(std::move(unsynced)) {}

  Result<std::size_t> readAt(std::uint64_t offset, void* data, std::size_t length) override {
    return m_base->readAt(offset, data, length);
  }
  Status writeAt(std::uint64_t offset, const void* data, std::size_t length) override {
    return m_base->writeAt(offset, data, length);
  }
  Result<std::uint64_t> size() override { return m_base->size(); }
  Status truncate(std::uint64_t size) override { return m_base->truncate(size); }
  Status sync() override {
    m_unsynced->add(m_base->path());
    return Status::ok();
  }
  Status lock(std::uint64_t offset, std::uint64_t length, storage::LockType type,
              bool wait) override {
    return m_base->lock(offset, length, type, wait);
  }
  Status unlock(std::uint64_t offset, std::uint64_t length) override {
    return m_base->unlock(offset, length);
  }
  View view(std::size_t length) override { return m_base->view(length); }
  const std::string& path() const override { return m_base->path(); }

 private:
  std::unique_ptr<storage::File> m_base;
  std::shared_ptr<DeferredSyncFileSystem::Unsynced> m_unsynced;
};

}  // namespace

Result<std::unique_ptr<storage::File>> DeferredSyncFileSystem::open(const std::string& path,
                                                                    storage::OpenMode mode) {
  auto opened = m_base.open(path, mode);
  if (!opened) return opened.status();
  return std::unique_ptr<storage::File>(
      std::make_unique<DeferredSyncFile>(std::move(*opened), m_unsynced));
}

void DeferredSyncFileSystem::Unsynced::add(const std::string& path) {
  const std::lock_guard<std::mutex> held(mutex);
  paths.insert(path);
}

Status DeferredSyncFileSystem::remove(const std::string& path) {
  {
    const std::lock_guard<std::mutex> held(m_unsynced->mutex);
    m_unsynced->paths.erase(path);
  }
  return m_base.remove(path);
}

Status DeferredSyncFileSystem::rename(const std::string& from, const std::string& to) {
  {
    const std::lock_guard<std::mutex> held(m_unsynced->mutex);
    if (m_unsynced->paths.erase(from) > 0) m_unsynced->paths.insert(to);
  }
  return m_base.rename(from, to);
}

Status DeferredSyncFileSystem::syncAll() {
  std::set<std::string> paths;
  {
    const std::lock_guard<std::mutex> held(m_unsynced->mutex);
    paths.swap(m_unsynced->paths);
  }
  Status first = Status::ok();
  for (const std::string& path : paths) {
    if (!m_base.exists(path)) continue;
    auto file = m_base.open(path, storage::OpenMode::ReadWrite);
    Status synced = file ? (*file)->sync() : file.status();
    if (!synced && first) first = synced;
  }
  return first;
}

}  // namespace vemba::demo
