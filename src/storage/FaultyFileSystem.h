#pragma once
// A file layer for tests that wraps another one and injects faults: a write that fails, a
// write cut short (a crash in the middle of writing), syncs that fail, and a byte flipped
// whenever it is read. Faults apply to files whose path contains the chosen text.
// It offers no shared views, so every index read and write goes through readAt and writeAt.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "storage/ForwardingFile.h"

namespace vemba::storage {

class FaultyFileSystem final : public ForwardingFileSystem {
 public:
  // REQUIRES: `base` outlives this object and every file it opens.
  explicit FaultyFileSystem(FileSystem& base);
  ~FaultyFileSystem() override;

  // Faults touch only files whose path contains `text` (every file when empty).
  void target(std::string text);
  // The n-th write from now (1 = the next) fails without writing anything.
  void failWrite(int n);
  // After `bytes` more bytes, writing stops: the write that crosses the limit writes only
  // the bytes up to it and fails, and so does every later write. Like a crash mid-write.
  void stopWritingAfter(std::uint64_t bytes);
  void failSyncs(bool fail);
  // Every read that covers `offset` sees that byte XORed with `mask`.
  void flipOnRead(std::uint64_t offset, unsigned char mask);
  // Calls `hook` with the offset and length before every write to a target file (from the
  // writing thread), e.g. to hold a writer at a chosen moment while another one runs.
  void beforeEachWrite(std::function<void(std::uint64_t offset, std::size_t length)> hook);
  // Removes every fault and the hook.
  void heal();

  struct Plan {
    std::string target;
    int failWriteIn = 0;  // 0 = none
    std::optional<std::uint64_t> writeBudget;
    bool failSyncs = false;
    std::optional<std::uint64_t> flipOffset;
    unsigned char flipMask = 0;
    std::function<void(std::uint64_t, std::size_t)> beforeWrite;
  };

 private:
  std::unique_ptr<File> wrap(std::unique_ptr<File> file) override;
  std::shared_ptr<Plan> m_plan;
};

}  // namespace vemba::storage
