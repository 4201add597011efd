#include "storage/FaultyFileSystem.h"

#include <algorithm>

namespace vemba::storage {
namespace {

class FaultyFile final : public File {
 public:
  FaultyFile(std::unique_ptr<File> base, std::shared_ptr<FaultyFileSystem::Plan> plan)
      : m_base(std::move(base)), m_plan(std::move(plan)) {}

  Result<std::size_t> readAt(std::uint64_t offset, void* data, std::size_t length) override {
    auto got = m_base->readAt(offset, data, length);
    if (!got || !applies() || !m_plan->flipOffset) return got;
    const std::uint64_t at = *m_plan->flipOffset;
    if (at >= offset && at < offset + *got) {
      static_cast<unsigned char*>(data)[at - offset] ^= m_plan->flipMask;
    }
    return got;
  }

  Status writeAt(std::uint64_t offset, const void* data, std::size_t length) override {
    if (!applies()) return m_base->writeAt(offset, data, length);
    if (m_plan->beforeWrite) m_plan->beforeWrite(offset, length);
    if (m_plan->failWriteIn > 0 && --m_plan->failWriteIn == 0) {
      return Status::error(StatusCode::IoError, "injected write failure: " + path());
    }
    if (m_plan->writeBudget) {
      const std::uint64_t allowed = std::min<std::uint64_t>(*m_plan->writeBudget, length);
      *m_plan->writeBudget -= allowed;
      if (allowed < length) {
        if (allowed > 0) {
          Status partial = m_base->writeAt(offset, data, static_cast<std::size_t>(allowed));
          (void)partial;
        }
        return Status::error(StatusCode::IoError, "injected short write: " + path());
      }
    }
    return m_base->writeAt(offset, data, length);
  }

  Result<std::uint64_t> size() override { return m_base->size(); }
  Status truncate(std::uint64_t size) override {
    if (applies() && m_plan->writeBudget && *m_plan->writeBudget == 0) {
      return Status::error(StatusCode::IoError, "injected failure: " + path());
    }
    return m_base->truncate(size);
  }
  Status sync() override {
    if (applies() && m_plan->failSyncs) {
      return Status::error(StatusCode::IoError, "injected sync failure: " + path());
    }
    return m_base->sync();
  }
  Status lock(std::uint64_t offset, std::uint64_t length, LockType type, bool wait) override {
    return m_base->lock(offset, length, type, wait);
  }
  Status unlock(std::uint64_t offset, std::uint64_t length) override {
    return m_base->unlock(offset, length);
  }
  View view(std::size_t) override { return {}; }
  const std::string& path() const override { return m_base->path(); }

 private:
  bool applies() const {
    return m_plan->target.empty() || path().find(m_plan->target) != std::string::npos;
  }
  std::unique_ptr<File> m_base;
  std::shared_ptr<FaultyFileSystem::Plan> m_plan;
};

}  // namespace

FaultyFileSystem::FaultyFileSystem(FileSystem& base)
    : m_base(base), m_plan(std::make_shared<Plan>()) {}
FaultyFileSystem::~FaultyFileSystem() = default;

void FaultyFileSystem::target(std::string text) { m_plan->target = std::move(text); }
void FaultyFileSystem::failWrite(int n) { m_plan->failWriteIn = n; }
void FaultyFileSystem::stopWritingAfter(std::uint64_t bytes) { m_plan->writeBudget = bytes; }
void FaultyFileSystem::failSyncs(bool fail) { m_plan->failSyncs = fail; }
void FaultyFileSystem::flipOnRead(std::uint64_t offset, unsigned char mask) {
  m_plan->flipOffset = offset;
  m_plan->flipMask = mask;
}
void FaultyFileSystem::beforeEachWrite(
    std::function<void(std::uint64_t offset, std::size_t length)> hook) {
  m_plan->beforeWrite = std::move(hook);
}

void FaultyFileSystem::heal() {
  const std::string keep = m_plan->target;
  *m_plan = Plan{};
  m_plan->target = keep;
}

Result<std::unique_ptr<File>> FaultyFileSystem::open(const std::string& path, OpenMode mode) {
  auto file = m_base.open(path, mode);
  if (!file) return file.status();
  return std::unique_ptr<File>(std::make_unique<FaultyFile>(std::move(*file), m_plan));
}
bool FaultyFileSystem::exists(const std::string& path) { return m_base.exists(path); }
Status FaultyFileSystem::remove(const std::string& path) { return m_base.remove(path); }
Status FaultyFileSystem::rename(const std::string& from, const std::string& to) {
  return m_base.rename(from, to);
}
std::optional<std::string> FaultyFileSystem::findIgnoringCase(const std::string& path) {
  return m_base.findIgnoringCase(path);
}

}  // namespace vemba::storage
