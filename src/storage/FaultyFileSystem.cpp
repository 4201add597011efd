/*
 * Every file the base opens is wrapped in a FaultyFile that holds the same Plan as the file
 * system, so faults set or healed later also reach files that are already open. Each call first
 * checks whether the file's path matches the plan's target. Non-matching files and unset faults
 * pass straight through to the base file. Writes pass through the hook, the countdown and the byte
 * budget in that order.
 */
#include "storage/FaultyFileSystem.h"

#include <algorithm>

namespace vemba::storage {
namespace {

class FaultyFile final : public ForwardingFile {
 public:
  FaultyFile(std::unique_ptr<File> file, std::shared_ptr<FaultyFileSystem::Plan> plan)
      : ForwardingFile(std::move(file)), m_plan(std::move(plan)) {}

  Result<std::size_t> readAt(std::uint64_t offset, void* data, std::size_t length) override {
    auto got = base().readAt(offset, data, length);
    // A failed read, a non-target file or no flip set returns the base result untouched.
    if (!got || !applies() || !m_plan->flipOffset) return got;
    const std::uint64_t at = *m_plan->flipOffset;
    // Only bytes the read actually returned are flipped: with flip offset 100, a read at 96 that
    // gets 8 bytes XORs data[4].
    if (at >= offset && at < offset + *got) {
      static_cast<unsigned char*>(data)[at - offset] ^= m_plan->flipMask;
    }
    return got;
  }

  Status writeAt(std::uint64_t offset, const void* data, std::size_t length) override {
    if (!applies()) return base().writeAt(offset, data, length);
    // The hook runs before any injected failure, so it also sees writes that then fail.
    if (m_plan->beforeWrite) m_plan->beforeWrite(offset, length);
    // The count drops only on target writes and stops at 0 once it fires, so one armed failure
    // fails exactly one write.
    if (m_plan->failWriteIn > 0 && --m_plan->failWriteIn == 0) {
      return Status::error(StatusCode::IoError, "injected write failure: " + path());
    }
    // Budget 10 and a 16-byte write: 10 bytes reach the file, the budget falls to 0 and the write
    // fails; any later non-empty write then gets 0 bytes and fails.
    if (m_plan->writeBudget) {
      const std::uint64_t allowed = std::min<std::uint64_t>(*m_plan->writeBudget, length);
      *m_plan->writeBudget -= allowed;
      if (allowed < length) {
        if (allowed > 0) {
          Status partial = base().writeAt(offset, data, static_cast<std::size_t>(allowed));
          (void)partial;
        }
        return Status::error(StatusCode::IoError, "injected short write: " + path());
      }
    }
    return base().writeAt(offset, data, length);
  }

  Status truncate(std::uint64_t size) override {
    // Truncation fails only once a set budget is used up, as after the simulated crash.
    if (applies() && m_plan->writeBudget && *m_plan->writeBudget == 0) {
      return Status::error(StatusCode::IoError, "injected failure: " + path());
    }
    return base().truncate(size);
  }
  Status sync() override {
    if (applies() && m_plan->failSyncs) {
      return Status::error(StatusCode::IoError, "injected sync failure: " + path());
    }
    return base().sync();
  }
  View view(std::size_t) override { return {}; }

 private:
  bool applies() const {
    // An empty target matches every path; otherwise a plain substring match.
    return m_plan->target.empty() || path().find(m_plan->target) != std::string::npos;
  }
  std::shared_ptr<FaultyFileSystem::Plan> m_plan;
};

}  // namespace

FaultyFileSystem::FaultyFileSystem(FileSystem& base)
    : ForwardingFileSystem(base), m_plan(std::make_shared<Plan>()) {}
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
  // The target survives healing, so a test can re-arm faults on the same files.
  const std::string keep = m_plan->target;
  *m_plan = Plan{};
  m_plan->target = keep;
}

std::unique_ptr<File> FaultyFileSystem::wrap(std::unique_ptr<File> file) {
  return std::make_unique<FaultyFile>(std::move(file), m_plan);
}

}  // namespace vemba::storage
