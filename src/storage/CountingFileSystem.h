#pragma once
// A file layer for benchmarks that wraps another one, counts every call by kind, and can add
// a fixed delay to each call: a station whose data folder lies on a network share pays about
// one round trip to the server per call, so the number of calls an operation makes decides
// its speed there. It offers no shared views, so the engine reads and writes everything
// through calls, as it does on a network share.

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "storage/File.h"

namespace vemba::storage {

class CountingFileSystem final : public FileSystem {
 public:
  // The calls counted, one counter per kind. `open` counts opens of files; the name look-ups
  // (exists, findIgnoringCase), remove and rename count as `other`.
  enum class Call { Read, Write, Size, Truncate, Sync, Lock, Unlock, Open, Other };
  static constexpr std::size_t kKinds = 9;
  static const char* name(Call call);

  struct Counts {
    std::array<std::uint64_t, kKinds> byKind{};
    std::uint64_t of(Call call) const { return byKind[static_cast<std::size_t>(call)]; }
    std::uint64_t total() const;
    Counts operator-(const Counts& earlier) const;
  };

  // REQUIRES: `base` outlives this object and every file it opens.
  explicit CountingFileSystem(FileSystem& base);
  ~CountingFileSystem() override;

  // Every call from now on takes at least `delay` (a network round trip); zero for none.
  void setDelay(std::chrono::nanoseconds delay);
  // The calls made so far, through this object and every file it opened.
  const Counts& counts() const;
  void reset();

  Result<std::unique_ptr<File>> open(const std::string& path, OpenMode mode) override;
  bool exists(const std::string& path) override;
  Status remove(const std::string& path) override;
  Status rename(const std::string& from, const std::string& to) override;
  std::optional<std::string> findIgnoringCase(const std::string& path) override;

  struct State;

 private:
  FileSystem& m_base;
  std::shared_ptr<State> m_state;
};

}  // namespace vemba::storage
