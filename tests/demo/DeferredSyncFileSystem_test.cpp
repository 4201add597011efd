// The file layer that fills a new yard: syncs asked for while the yard is made, from several
// threads at once as the table engine asks for them, reach the disk only at the end, once per
// file that is still there.

#include "demo/DeferredSyncFileSystem.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "storage/CountingFileSystem.h"
#include "storage/PosixFileSystem.h"
#include "support/TempFolder.h"

namespace vemba::demo {
namespace {

namespace fs = std::filesystem;
using Call = storage::CountingFileSystem::Call;

TEST(DeferredSyncFileSystem, HoldsBackEverySyncAndMakesEachFileDurableOnceAtTheEnd) {
  const ::vemba::testing::TempFolder folder("vemba-sync");
  const fs::path& root = folder.path();
  storage::PosixFileSystem disk;
  storage::CountingFileSystem counting(disk);
  DeferredSyncFileSystem files(counting);

  // Four threads at once, each syncing files of its own for the first time, as the engine
  // syncs a table and its indexes together.
  constexpr int kThreads = 4, kEach = 64;
  std::vector<std::unique_ptr<storage::File>> opened;
  for (int n = 0; n < kThreads * kEach; ++n) {
    auto file = files.open((root / (std::to_string(n) + ".ntx")).string(),
                           storage::OpenMode::CreateTruncate);
    ASSERT_TRUE(file.isOk()) << n;
    ASSERT_TRUE((*file)->writeAt(0, "record", 6).isOk());
    opened.push_back(std::move(*file));
  }
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&opened, t] {
      for (int round = 0; round < 2; ++round) {
        for (int n = t * kEach; n < (t + 1) * kEach; ++n) EXPECT_TRUE(opened[n]->sync().isOk());
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(counting.counts().of(Call::Sync), 0u);

  // Files removed since are passed over, a renamed one is synced under its new name; each
  // file left is synced once.
  opened.clear();
  for (int n = 0; n < kThreads * kEach; ++n) {
    if (n % 8 == 0) continue;
    ASSERT_TRUE(files.remove((root / (std::to_string(n) + ".ntx")).string()).isOk());
  }
  ASSERT_TRUE(files.rename((root / "8.ntx").string(), (root / "renamed.ntx").string()).isOk());
  ASSERT_TRUE(files.syncAll().isOk());
  EXPECT_EQ(counting.counts().of(Call::Sync), kThreads * kEach / 8u);
  ASSERT_TRUE(files.syncAll().isOk());
  EXPECT_EQ(counting.counts().of(Call::Sync), kThreads * kEach / 8u);  // nothing left to sync
}

}  // namespace
}  // namespace vemba::demo
