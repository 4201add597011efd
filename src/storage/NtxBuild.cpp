// NtxIndex: building an index from scratch. Keys are evaluated for every record in physical
// order, sorted (equal keys by record number) and written bottom-up as a balanced tree whose
// leaves all lie at the same depth.

#include <algorithm>
#include <array>
#include <cstring>

#include "storage/LockOffsets.h"
#include "storage/NtxIndex.h"
#include "storage/Table.h"

namespace vemba::storage {
namespace {

constexpr std::size_t kPage = NtxHeader::kPageSize;

// The full key stays in SortedKeys::store; an entry holds only its prefix, record and slot.
struct SortEntry {
  // The key's first 16 bytes as two big-endian numbers, so that most comparisons are two
  // integer comparisons.
  std::uint64_t high;
  std::uint64_t low;
  std::uint32_t recno;
  std::uint32_t slot;  // where the whole key lies in the key store
};

// Reads eight bytes from `from` as one big-endian number, bytes past the key size counting as 0,
// so integer order matches unsigned byte order. A 2-byte key "AB" gives high 0x4142000000000000
// and low 0.
std::uint64_t bigEndian(const unsigned char* key, std::size_t from, std::size_t size) {
  std::uint64_t v = 0;
  for (std::size_t i = from; i < from + 8; ++i) v = (v << 8) | (i < size ? key[i] : 0);
  return v;
}

// Keys of every record, then sorted.
struct SortedKeys {
  std::size_t keySize = 0;
  std::vector<unsigned char> store;
  std::vector<SortEntry> entries;

  const unsigned char* key(std::size_t i) const {
    return &store[static_cast<std::size_t>(entries[i].slot) * keySize];
  }
  std::uint32_t recno(std::size_t i) const { return entries[i].recno; }

  // The slot is the entry count before the push, which is where this key starts in `store` divided
  // by keySize; entries and store must grow together.
  void add(const unsigned char* key, std::uint32_t recno) {
    entries.push_back({bigEndian(key, 0, keySize), bigEndian(key, 8, keySize), recno,
                       static_cast<std::uint32_t>(entries.size())});
    store.insert(store.end(), key, key + keySize);
  }

  void sort() {
    const std::size_t rest = keySize > 16 ? keySize - 16 : 0;
    const unsigned char* base = store.data();
    const std::size_t ks = keySize;
    // Entries arrive in record order and a stable sort keeps equal keys in it. (Weighing
    // keys come nearly sorted with a tail of small ones, a pattern that drives a quicksort
    // into its slow fallback.)
    std::stable_sort(entries.begin(), entries.end(), [&](const SortEntry& a, const SortEntry& b) {
      if (a.high != b.high) return a.high < b.high;
      if (a.low != b.low) return a.low < b.low;
      // Compares the bytes after the first 16; equal keys give false so the stable sort keeps
      // record order.
      return rest > 0 && std::memcmp(base + a.slot * ks + 16, base + b.slot * ks + 16, rest) < 0;
    });
  }

  // Run after sort(): equal keys are adjacent, and the one kept is the first, the lowest record.
  // Each entry is checked against the last kept one, `high` rejecting most differences before the
  // full compare.
  void keepFirstOfEqual() {
    std::size_t out = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (out > 0 && entries[out - 1].high == entries[i].high &&
          std::memcmp(&store[entries[out - 1].slot * keySize], &store[entries[i].slot * keySize],
                      keySize) == 0) {
        continue;
      }
      entries[out++] = entries[i];
    }
    entries.resize(out);
  }
};

// Writes pages in ascending offsets through a large buffer.
class PageWriter {
 public:
  explicit PageWriter(File& file) : m_file(file) { m_buffer.reserve(kBufferSize); }

  // Returns the offset the page will have before it reaches the file. Pages start at kPage,
  // leaving the first page for the header that writeTree writes last; the limit keeps every offset
  // within 32 bits.
  Result<std::uint32_t> emit(const unsigned char* page) {
    if (m_next > 0xFFFFFC00ULL) return Status::error(StatusCode::Invalid, "index would pass 4 GB");
    const auto offset = static_cast<std::uint32_t>(m_next);
    m_buffer.insert(m_buffer.end(), page, page + kPage);
    m_next += kPage;
    if (m_buffer.size() >= kBufferSize) {
      if (Status s = flush(); !s) return s;
    }
    return offset;
  }

  Status flush() {
    if (m_buffer.empty()) return Status::ok();
    // Pages are emitted contiguously, so the buffer always starts at m_flushed. The position
    // advances even when the write fails, and the error goes back to the caller.
    Status s = m_file.writeAt(m_flushed, m_buffer.data(), m_buffer.size());
    m_flushed += m_buffer.size();
    m_buffer.clear();
    return s;
  }

 private:
  static constexpr std::size_t kBufferSize = 1 << 20;
  File& m_file;
  std::vector<unsigned char> m_buffer;
  std::uint64_t m_next = kPage;
  std::uint64_t m_flushed = kPage;
};

class TreeBuilder {
 public:
  TreeBuilder(const NtxHeader& header, const SortedKeys& keys, PageWriter& out)
      : m_header(header), m_keys(keys), m_out(out) {}

  // The smallest height whose capacity holds every key; every leaf lies at that depth. With
  // maxItems 2 the capacities are 2, 8, 26, so 9 keys need height 3, and no keys give one empty
  // leaf.
  Result<std::uint32_t> build() {
    const std::size_t n = m_keys.entries.size();
    int height = 1;
    while (capacity(height) < n) ++height;
    return subtree(0, n, height);
  }

 private:
  // The most keys a tree of this height holds: (max+1)^height - 1.
  std::uint64_t capacity(int height) const {
    std::uint64_t c = 1;
    for (int i = 0; i < height; ++i) {
      c *= static_cast<std::uint64_t>(m_header.maxItems) + 1;
      if (c > (1ULL << 50)) return 1ULL << 50;
    }
    return c - 1;
  }

  Result<std::uint32_t> subtree(std::size_t lo, std::size_t hi, int height) {
    std::array<unsigned char, kPage> data{};
    NtxPage page(data.data(), m_header.keySize, m_header.maxItems);
    page.initEmpty();
    // A leaf takes every key in [lo, hi) with child 0; build() and the parent's split keep that
    // count within maxItems.
    if (height == 1) {
      int i = 0;
      for (std::size_t e = lo; e < hi; ++e, ++i) page.setItem(i, 0, m_keys.recno(e), m_keys.key(e));
      page.setCount(static_cast<std::uint16_t>(i));
      return m_out.emit(data.data());
    }
    // As few keys in this page as let the children hold the rest, spread evenly over them.
    const std::uint64_t n = hi - lo;
    const std::uint64_t cap = capacity(height - 1);
    // k is the fewest separators for which k+1 full children plus k separators hold n. With cap 2:
    // n 5 gives k = 8/3 - 1 = 1 and two children of 2 keys; n 8 gives k 2 and three children of 2.
    std::uint64_t k = (n + 1 + cap) / (cap + 1) - 1;
    k = std::max<std::uint64_t>(k, 1);
    k = std::min<std::uint64_t>(k, m_header.maxItems);
    const std::uint64_t children = k + 1;
    // The n-k keys outside separators are spread so child sizes differ by at most one, the first
    // `extra` children taking one more.
    const std::uint64_t base = (n - k) / children;
    const std::uint64_t extra = (n - k) % children;
    // Sized for at most 300 children, that is maxItems up to 299.
    std::array<std::uint32_t, 300> childPage{};
    std::array<std::size_t, 300> separator{};
    std::size_t pos = lo;
    // Children are written before this page, so their offsets are known when it is filled, and the
    // root is emitted last. The key right after each child but the last is its separator.
    for (std::uint64_t t = 0; t < children; ++t) {
      const std::size_t size = static_cast<std::size_t>(base + (t < extra ? 1 : 0));
      auto child = subtree(pos, pos + size, height - 1);
      if (!child) return child.status();
      childPage[t] = *child;
      pos += size;
      if (t < k) separator[t] = pos++;
    }
    for (std::uint64_t t = 0; t < k; ++t) {
      page.setItem(static_cast<int>(t), childPage[t], m_keys.recno(separator[t]),
                   m_keys.key(separator[t]));
    }
    page.setCount(static_cast<std::uint16_t>(k));
    page.setChild(static_cast<int>(k), childPage[k]);
    return m_out.emit(data.data());
  }

  const NtxHeader& m_header;
  const SortedKeys& m_keys;
  PageWriter& m_out;
};

}  // namespace

Status NtxIndex::writeTree(File& file, NtxHeader& header, Table& table, KeyExpression& key,
                           KeyExpression* condition) {
  const KeyFormat format{key.type(), header.keySize, header.keyDecimals};
  auto count = table.recCount();
  if (!count) return count.status();
  SortedKeys keys;
  keys.keySize = header.keySize;
  keys.store.reserve(static_cast<std::size_t>(*count) * header.keySize);
  keys.entries.reserve(*count);
  KeyValue value;
  KeyValue test;
  std::string encoded;
  // Records whose condition is false get no key; a failing evaluation stops the scan and its
  // status is returned.
  Status scanned = table.scan([&](std::uint32_t recno) -> Status {
    if (condition != nullptr) {
      if (Status s = condition->evaluate(test); !s) return s;
      if (!test.logical) return Status::ok();
    }
    if (Status s = key.evaluate(value); !s) return s;
    if (Status s = encodeKey(format, value, encoded); !s) {
      return Status::error(s.code(), s.message() + " (record " + std::to_string(recno) + ")");
    }
    keys.add(reinterpret_cast<const unsigned char*>(encoded.data()), recno);
    return Status::ok();
  });
  if (!scanned) return scanned;
  keys.sort();
  // A unique index keeps one entry per key value, the one from the lowest record.
  if (header.unique) keys.keepFirstOfEqual();

  PageWriter out(file);
  auto root = TreeBuilder(header, keys, out).build();
  if (!root) return root.status();
  if (Status s = out.flush(); !s) return s;
  header.root = *root;
  header.freePage = 0;
  // Page 0 is written only after every tree page is flushed and carries the root the builder
  // returned; the sync then makes both durable.
  const std::string page0 = header.serialize();
  if (Status s = file.writeAt(0, page0.data(), page0.size()); !s) return s;
  return file.sync();
}

Result<std::unique_ptr<NtxIndex>> NtxIndex::create(FileSystem& fs, const std::string& path,
                                                   std::string_view keyText, Table& table,
                                                   KeyCompiler& compiler,
                                                   const CreateOptions& options, bool replace) {
  auto key = compiler.compile(keyText, table);
  if (!key) return key.status();
  std::unique_ptr<KeyExpression> condition;
  if (!options.condition.empty()) {
    auto c = compiler.compile(options.condition, table);
    if (!c) return c.status();
    if ((*c)->type() != KeyType::Logical) {
      return Status::error(StatusCode::Invalid,
                           "index condition is not logical: " + options.condition);
    }
    condition = std::move(*c);
  }
  auto header = NtxHeader::forKey(keyText, (*key)->length(), (*key)->decimals(), options.unique,
                                  options.condition);
  if (!header) return header.status();

  // When replacing, the tree is built in path + ".new" and renamed over path only once complete,
  // so the old index stays whole until then; otherwise CreateNew fails with Busy when the file
  // exists.
  const std::string target = replace ? path + ".new" : path;
  auto file = fs.open(target, replace ? OpenMode::CreateTruncate : OpenMode::CreateNew);
  if (!file) return file.status();
  // The exclusive open-mode lock is held while building; a shared open then turns it into a read
  // lock on the same byte.
  Status s = (*file)->lock(locks::kOpenMode, 1, LockType::Write, true);
  if (s) s = writeTree(**file, *header, table, **key, condition.get());
  if (s && replace) s = fs.rename(target, path);
  if (s && options.shared) s = (*file)->lock(locks::kOpenMode, 1, LockType::Read, true);
  if (!s) {
    // Closing the file releases its locks before what was created is removed.
    file->reset();
    Status removed = fs.remove(target);
    (void)removed;
    return s;
  }
  OpenOptions open;
  open.shared = options.shared;
  open.cachePages = options.cachePages;
  std::unique_ptr<NtxIndex> index(new NtxIndex(path, std::move(*file), std::move(*header), open));
  index->install(std::move(*key), std::move(condition));
  return index;
}

Status NtxIndex::rebuild(FileSystem& fs, Table& table) {
  // The file is replaced under the open, so only an exclusive, writable open may rebuild.
  if (m_shared || m_readOnly) {
    return Status::error(StatusCode::Invalid,
                         "an index is rebuilt only in an exclusive open: " + path());
  }
  const std::string target = path() + ".new";
  auto file = fs.open(target, OpenMode::CreateTruncate);
  if (!file) return file.status();
  NtxHeader header = m_header;
  header.counter = 1;
  Status s = (*file)->lock(locks::kOpenMode, 1, LockType::Write, true);
  if (s) s = writeTree(**file, header, table, *m_key, m_condition.get());
  if (s) s = fs.rename(target, m_path);
  if (!s) {
    file->reset();
    Status removed = fs.remove(target);
    (void)removed;
    return s;
  }
  // The old file closes here, after the new one already holds the write lock. The view is pointed
  // at the new file, and cached pages are dropped because they came from the old one.
  m_file = std::move(*file);
  m_header = std::move(header);
  m_view.reset();
  m_view.cover(*m_file, NtxHeader::kPageSize, m_readOnly);
  dropCache();
  return Status::ok();
}

}  // namespace vemba::storage
