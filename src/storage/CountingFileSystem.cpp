/*
 * Wraps another FileSystem to count its calls by kind and, when a delay is set, to make each call
 * last at least that delay. Files it opens are wrapped in CountingFile, which shares the system's
 * State through a shared_ptr. Calls on those files therefore land in the same counts and use the
 * current delay, and the State stays alive as long as any wrapped file does. counts() returns the
 * live counts; Counts::operator- gives the calls made between two copies.
 */
#include "storage/CountingFileSystem.h"

#include <thread>

namespace vemba::storage {

struct CountingFileSystem::State {
  Counts counts;
  std::chrono::nanoseconds delay{0};

  // Counts one call of `kind` and makes it last at least the delay: sleeps for most of it and
  // spins the last stretch, since a sleep overshoots by more than a short round trip allows.
  void call(Call kind) {
    // Counted before the delay and before forwarding, so calls that fail are counted too.
    ++counts.byKind[static_cast<std::size_t>(kind)];
    if (delay.count() <= 0) return;
    const auto until = std::chrono::steady_clock::now() + delay;
    constexpr std::chrono::microseconds kSpin{80};
    // With a 1 ms delay it sleeps 920 µs, then spins until the full 1 ms has passed; a delay of 80
    // µs or less is spun entirely.
    if (delay > kSpin) std::this_thread::sleep_for(delay - kSpin);
    while (std::chrono::steady_clock::now() < until) {
    }
  }
};

namespace {

using Call = CountingFileSystem::Call;

class CountingFile final : public File {
 public:
  CountingFile(std::unique_ptr<File> base, std::shared_ptr<CountingFileSystem::State> state)
      : m_base(std::move(base)), m_state(std::move(state)) {}

  Result<std::size_t> readAt(std::uint64_t offset, void* data, std::size_t length) override {
    m_state->call(Call::Read);
    return m_base->readAt(offset, data, length);
  }
  Status writeAt(std::uint64_t offset, const void* data, std::size_t length) override {
    m_state->call(Call::Write);
    return m_base->writeAt(offset, data, length);
  }
  Result<std::uint64_t> size() override {
    m_state->call(Call::Size);
    return m_base->size();
  }
  Status truncate(std::uint64_t size) override {
    m_state->call(Call::Truncate);
    return m_base->truncate(size);
  }
  Status sync() override {
    m_state->call(Call::Sync);
    return m_base->sync();
  }
  Status lock(std::uint64_t offset, std::uint64_t length, LockType type, bool wait) override {
    m_state->call(Call::Lock);
    return m_base->lock(offset, length, type, wait);
  }
  Status unlock(std::uint64_t offset, std::uint64_t length) override {
    m_state->call(Call::Unlock);
    return m_base->unlock(offset, length);
  }
  View view(std::size_t) override { return {}; }
  const std::string& path() const override { return m_base->path(); }

 private:
  std::unique_ptr<File> m_base;
  std::shared_ptr<CountingFileSystem::State> m_state;
};

}  // namespace

const char* CountingFileSystem::name(Call call) {
  switch (call) {
    case Call::Read:
      return "read";
    case Call::Write:
      return "write";
    case Call::Size:
      return "size";
    case Call::Truncate:
      return "truncate";
    case Call::Sync:
      return "sync";
    case Call::Lock:
      return "lock";
    case Call::Unlock:
      return "unlock";
    case Call::Open:
      return "open";
    case Call::Other:
      return "other";
  }
  // Reached only for a value outside the listed enumerators.
  return "?";
}

std::uint64_t CountingFileSystem::Counts::total() const {
  std::uint64_t sum = 0;
  // Includes Open and Other.
  for (std::uint64_t n : byKind) sum += n;
  return sum;
}

CountingFileSystem::Counts CountingFileSystem::Counts::operator-(const Counts& earlier) const {
  Counts d;
  // The subtraction is unsigned: `earlier` must be an older copy of these counts, since after
  // reset() a difference wraps around.
  for (std::size_t i = 0; i < kKinds; ++i) d.byKind[i] = byKind[i] - earlier.byKind[i];
  return d;
}

CountingFileSystem::CountingFileSystem(FileSystem& base)
    : m_base(base), m_state(std::make_shared<State>()) {}
CountingFileSystem::~CountingFileSystem() = default;

void CountingFileSystem::setDelay(std::chrono::nanoseconds delay) { m_state->delay = delay; }
const CountingFileSystem::Counts& CountingFileSystem::counts() const { return m_state->counts; }
// Only the counts are cleared; the delay stays.
void CountingFileSystem::reset() { m_state->counts = Counts{}; }

Result<std::unique_ptr<File>> CountingFileSystem::open(const std::string& path, OpenMode mode) {
  // Counted even when the base open fails.
  m_state->call(Call::Open);
  auto file = m_base.open(path, mode);
  if (!file) return file.status();
  // The wrapped file holds the same State, so a delay set later applies to files already open.
  return std::unique_ptr<File>(std::make_unique<CountingFile>(std::move(*file), m_state));
}
bool CountingFileSystem::exists(const std::string& path) {
  // exists, remove, rename and findIgnoringCase all count as Other, so the counts cannot tell them
  // apart.
  m_state->call(Call::Other);
  return m_base.exists(path);
}
Status CountingFileSystem::remove(const std::string& path) {
  m_state->call(Call::Other);
  return m_base.remove(path);
}
Status CountingFileSystem::rename(const std::string& from, const std::string& to) {
  m_state->call(Call::Other);
  return m_base.rename(from, to);
}
std::optional<std::string> CountingFileSystem::findIgnoringCase(const std::string& path) {
  m_state->call(Call::Other);
  return m_base.findIgnoringCase(path);
}

}  // namespace vemba::storage
