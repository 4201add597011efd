#pragma once
// One open NTX index: a B-tree of (key, record number) in 1024-byte pages, kept in a page
// cache that is trusted only while the header's update counter (with the root, free page and
// flags) stays as it was. Readers of a shared index check the header before each operation;
// writers hold the index lock for the whole update and bump the counter. Layout and rules in
// docs/formats.md, "NTX".

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "storage/File.h"
#include "storage/KeyEncoding.h"
#include "storage/KeyExpression.h"
#include "storage/NtxHeader.h"
#include "storage/NtxPage.h"
#include "storage/SharedView.h"

namespace vemba::storage {

class Table;

class NtxIndex {
 public:
  struct OpenOptions {
    bool shared = true;
    bool readOnly = false;
    // Cached pages kept at most; beyond it the cache starts again empty.
    std::size_t cachePages = 65536;
  };
  struct CreateOptions {
    bool unique = false;
    std::string condition = {};  // FOR condition, empty for none
    bool shared = true;          // how the new index is then held open
    std::size_t cachePages = 65536;
  };

  // A position in the tree: the path from the root, each frame a page and an index. The last
  // frame's index is the current item; the others' are the child followed.
  struct Cursor {
    static constexpr int kMaxDepth = 32;
    struct Frame {
      std::uint32_t page = 0;
      int index = 0;
    };
    Frame frames[kMaxDepth];
    int depth = 0;
    std::uint64_t version = 0;  // tree version the frames belong to
    std::string key;            // the current entry, kept to find it again
    std::uint32_t recno = 0;    // 0: not on an entry
  };

  NtxIndex(const NtxIndex&) = delete;
  NtxIndex& operator=(const NtxIndex&) = delete;
  ~NtxIndex();

  // Opens an existing index for `table`, compiling its key (and FOR condition) with
  // `compiler`. Takes the open lock (shared or exclusive) on the index file, waiting while
  // another station is building it. Corrupt/Unsupported per NtxHeader::parse; Invalid when the
  // compiled key's width is not the index's key size.
  static Result<std::unique_ptr<NtxIndex>> open(FileSystem& fs, const std::string& path,
                                                Table& table, KeyCompiler& compiler,
                                                const OpenOptions& options);

  // Builds a new index on `keyText` over every record of `table` in physical order (equal
  // keys by record number) and opens it. With `replace` (an exclusive table) the index is
  // written beside and renamed over any old file; otherwise the file must not exist yet
  // (Busy when another station created it first) and is built in place under the exclusive
  // open lock.
  static Result<std::unique_ptr<NtxIndex>> create(FileSystem& fs, const std::string& path,
                                                  std::string_view keyText, Table& table,
                                                  KeyCompiler& compiler,
                                                  const CreateOptions& options, bool replace);

  const std::string& path() const { return m_path; }
  const NtxHeader& header() const { return m_header; }
  const KeyFormat& format() const { return m_format; }
  bool isShared() const { return m_shared; }
  // Changes whenever the cached pages may no longer be the index as it was when read: another
  // station's change seen in the header, or a change of our own. What was read of the table
  // for entries of one version is as new as those entries.
  std::uint64_t version() const { return m_version; }

  // The key of the table's current record, and whether the record belongs in the index (its
  // FOR condition holds).
  Status currentKey(std::string& out, bool& included);

  // Navigation of a cursor. Each returns the record number of the entry reached, 0 when there
  // is none (past either end). The cursor's key and recno follow.
  Result<std::uint32_t> first(Cursor& c);
  Result<std::uint32_t> last(Cursor& c);
  Result<std::uint32_t> next(Cursor& c);
  Result<std::uint32_t> prev(Cursor& c);
  // Moves `n` entries on (back when negative) in one read, a leaf page's entries at a time
  // rather than one by one. From past the end (recno 0) a move back starts at the last entry.
  // 0 when the move runs past either end.
  Result<std::uint32_t> skip(Cursor& c, long n);
  // How many entries come before the cursor's (all of them when it stands past the end),
  // counted a page at a time; the cursor is found again first if the index changed.
  Result<std::uint64_t> countBefore(Cursor& c);
  // First entry whose first `key.size()` bytes are >= key (at most the key size is compared).
  Result<std::uint32_t> seek(Cursor& c, std::string_view key);
  // Puts the cursor on the entry (key, recno). True when that entry exists; otherwise the
  // cursor stands on the first entry after where it would be (recno 0 past the end).
  Result<bool> find(Cursor& c, std::string_view key, std::uint32_t recno);

  // Replaces the entry (oldKey, recno) by (newKey, recno) in one locked update; either key
  // may be absent. A missing old entry is ignored (the index was already out of date).
  Status update(const std::string* oldKey, const std::string* newKey, std::uint32_t recno);

  // Builds the index anew from the table's records, beside the old file and renamed over it.
  // REQUIRES: an exclusive open (no other station has the index open).
  Status rebuild(FileSystem& fs, Table& table);

  // Flushes to disk what was written since the last sync.
  Status sync();
  bool needsSync() const { return m_unsynced; }

  // Every entry in order, with its page's depth (verification).
  Status walk(
      const std::function<Status(std::string_view key, std::uint32_t recno, int depth)>& visit);
  // Structural checks of every page: counts, offset tables, equal leaf depth, child offsets.
  // Each problem found is passed to `report`.
  Status checkStructure(const std::function<void(std::string)>& report);

 private:
  NtxIndex(std::string path, std::unique_ptr<File> file, NtxHeader header,
           const OpenOptions& options);
  void install(std::unique_ptr<KeyExpression> key, std::unique_ptr<KeyExpression> condition);
  // Writes header and tree for every record of `table` into an empty file, then syncs it.
  static Status writeTree(File& file, NtxHeader& header, Table& table, KeyExpression& key,
                          KeyExpression* condition);

  // Read and write sessions (NtxCache.cpp).
  Status beginRead();
  void endRead();
  Status lockWhole();  // a read session that holds the lock throughout
  Status beginWrite();
  Status endWrite(Status result);
  Status reloadHeader(bool& changed);
  void dropCache();
  Result<unsigned char*> page(std::uint32_t offset);
  Status loadPage(std::uint32_t offset, unsigned char* into);
  void readAhead(std::uint32_t offset);
  Status checkPage(std::uint32_t offset, const unsigned char* data, bool& relayout) const;
  void relayoutPage(unsigned char* data) const;
  std::unique_ptr<unsigned char[]> takeBuffer();  // a page buffer, reused when one is spare
  void markDirty(std::uint32_t offset);
  Result<std::uint32_t> allocatePage();
  NtxPage view(unsigned char* data) const {
    return NtxPage(data, m_header.keySize, m_header.maxItems);
  }
  template <typename Op>
  Result<std::uint32_t> readOp(Cursor& c, Op&& op);
  // Whether the step (+1 or -1) from the cursor stays in the leaf page read under the last
  // lock, or reaches the separator above its edge, so that the pages read under that lock may
  // serve it without a call (read/write path only; see ReadAhead.h).
  bool servesFromLeaf(const Cursor& c, int step) const;
  Status readAheadByCall(std::uint32_t offset);

  // Tree walking (NtxCursor.cpp); call inside a session.
  Status descendLeft(Cursor& c, std::uint32_t page);
  Status descendRight(Cursor& c, std::uint32_t page);
  Result<std::uint32_t> settleForward(Cursor& c);
  Result<std::uint32_t> settleBackward(Cursor& c);
  Result<std::uint32_t> firstIn(Cursor& c);
  Result<std::uint32_t> lastIn(Cursor& c);
  Result<std::uint32_t> nextIn(Cursor& c);
  Result<std::uint32_t> prevIn(Cursor& c);
  Result<std::uint32_t> skipIn(Cursor& c, long n);
  Result<std::uint64_t> entriesUnder(std::uint32_t page, int depth);
  Result<std::uint32_t> seekIn(Cursor& c, std::string_view key);
  Result<bool> findIn(Cursor& c, std::string_view key, std::uint32_t recno);
  Result<std::uint32_t> current(Cursor& c);

  // Changes (NtxUpdate.cpp); call inside a write session.
  Status insertIn(std::string_view key, std::uint32_t recno);
  Status removeIn(std::string_view key, std::uint32_t recno);
  Status insertAt(Cursor& path, int level, std::uint32_t left, std::uint32_t recno,
                  const unsigned char* key);
  Status fixUnderflow(Cursor& path, int level);

  std::string m_path;
  std::unique_ptr<File> m_file;
  NtxHeader m_header;
  KeyFormat m_format;
  std::unique_ptr<KeyExpression> m_key;
  std::unique_ptr<KeyExpression> m_condition;
  KeyValue m_value;
  KeyValue m_conditionValue;
  bool m_shared;
  bool m_readOnly;
  std::size_t m_cacheLimit;

  // Page cache, by page number.
  std::vector<std::unique_ptr<unsigned char[]>> m_pages;
  std::vector<std::unique_ptr<unsigned char[]>> m_spare;
  std::vector<unsigned char> m_aheadBuffer;  // pages read in one call
  std::size_t m_cached = 0;
  std::uint64_t m_version = 1;  // changes whenever cached pages may have changed
  // The file through the machine's page cache, where the file layer offers it: header checks
  // and page reads and writes then need no system call.
  SharedView m_view;
  bool m_headerSuspect = false;         // re-read the header before trusting it again
  // The read/write path: when the header was last read under the lock, and the leaf page the
  // cursor stood on after that read (0: none), whose other entries a walk may take from it.
  std::chrono::steady_clock::time_point m_checkedAt{};
  std::uint32_t m_walkLeaf = 0;
  bool m_unsynced = false;              // written since the last sync
  static constexpr std::uint32_t kUpdatesBeforeViewWrites = 16;
  std::uint32_t m_updatesSinceSync = 0;

  // Session state.
  bool m_locked = false;  // holding the index lock (read or write)
  bool m_writing = false;
  bool m_restart = false;  // a read found the index changed and must run again
  std::vector<std::uint32_t> m_dirty;
  std::uint64_t m_fileEnd = 0;  // where the next new page goes, 0 = not yet measured
  std::uint64_t m_knownEnd = 0;  // the file's end after our last update, 0 = unknown
  Cursor m_work;
  std::string m_savedKey;
  std::vector<unsigned char> m_carried;  // the key going up through splits  // a cursor's entry
                                         // while an operation may have to start over
};

}  // namespace vemba::storage
