// NtxIndex: walking the tree with a cursor (first, last, next, prev, moves of many entries,
// counting the entries before one, seek, find).

#include <cstdlib>
#include <cstring>
#include <vector>

#include "storage/NtxIndex.h"

namespace vemba::storage {
namespace {

Status tooDeep(const std::string& path) {
  return Status::error(StatusCode::Corrupt, "index tree deeper than any valid one: " + path);
}

// First item in [0, n) whose key, compared over len bytes, is >= key (or > key with `after`).
int bound(const NtxPage& p, const unsigned char* key, std::size_t len, bool after) {
  // Example over keys AB, AC, BA with key A and len 1: AB and AC both compare equal on one byte,
  // so the bound is 0, or 2 with after. A result of count() means every key is smaller.
  int lo = 0;
  int hi = p.count();
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    const int c = std::memcmp(p.key(mid), key, len);
    if (c < 0 || (after && c == 0)) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo;
}

}  // namespace

// Precondition: the top frame's index is below count(). The version stamp lets next, prev, skip
// and countBefore tell whether the cached pages changed since. A recno of 0 is kept to mean past
// the end, so an item holding it is damage.
Result<std::uint32_t> NtxIndex::current(Cursor& c) {
  const Cursor::Frame& top = c.frames[c.depth - 1];
  auto data = page(top.page);
  if (!data) return data.status();
  const NtxPage p = view(*data);
  c.key.assign(reinterpret_cast<const char*>(p.key(top.index)), m_header.keySize);
  c.recno = p.recno(top.index);
  c.version = m_version;
  if (c.recno == 0) {
    return Status::error(StatusCode::Corrupt, "index entry without a record number: " + path());
  }
  return c.recno;
}

Status NtxIndex::descendLeft(Cursor& c, std::uint32_t offset) {
  for (;;) {
    if (c.depth >= Cursor::kMaxDepth) return tooDeep(path());
    auto data = page(offset);
    if (!data) return data.status();
    c.frames[c.depth++] = {offset, 0};
    const std::uint32_t child = view(*data).child(0);
    if (child == 0) return Status::ok();
    offset = child;
  }
}

Status NtxIndex::descendRight(Cursor& c, std::uint32_t offset) {
  for (;;) {
    if (c.depth >= Cursor::kMaxDepth) return tooDeep(path());
    auto data = page(offset);
    if (!data) return data.status();
    const NtxPage p = view(*data);
    const int n = p.count();
    // Index n is one past the last key. In the leaf, settleBackward steps it back to the last key;
    // in upper pages it records that child(n) was followed.
    c.frames[c.depth++] = {offset, n};
    const std::uint32_t child = p.child(n);
    if (child == 0) return Status::ok();
    offset = child;
  }
}

// A page of count n holds n keys and n + 1 child links, with child(i) left of key i, so a frame at
// index n has no key and popping lands on the separator after that subtree. Example: a leaf of 3
// keys at index 3 under a parent at index 1 yields the parent's key 1.
Result<std::uint32_t> NtxIndex::settleForward(Cursor& c) {
  while (c.depth > 0) {
    const Cursor::Frame& top = c.frames[c.depth - 1];
    auto data = page(top.page);
    if (!data) return data.status();
    if (top.index < view(*data).count()) return current(c);
    --c.depth;
  }
  c.recno = 0;
  return 0u;
}

Result<std::uint32_t> NtxIndex::settleBackward(Cursor& c) {
  while (c.depth > 0) {
    Cursor::Frame& top = c.frames[c.depth - 1];
    // A frame at index i either followed child(i) or stood on key i; the entry before either is
    // key i - 1.
    if (top.index > 0) {
      --top.index;
      return current(c);
    }
    --c.depth;
  }
  c.recno = 0;
  return 0u;
}

Result<std::uint32_t> NtxIndex::firstIn(Cursor& c) {
  c.depth = 0;
  if (Status s = descendLeft(c, m_header.root); !s) return s;
  return settleForward(c);
}

Result<std::uint32_t> NtxIndex::lastIn(Cursor& c) {
  c.depth = 0;
  if (Status s = descendRight(c, m_header.root); !s) return s;
  return settleBackward(c);
}

Result<std::uint32_t> NtxIndex::nextIn(Cursor& c) {
  Cursor::Frame& top = c.frames[c.depth - 1];
  auto data = page(top.page);
  if (!data) return data.status();
  // Read before the index moves: child(index + 1) is the subtree right of the current key. After
  // its keys, settleForward comes back to this page at the new index, which is the next key.
  const std::uint32_t child = view(*data).child(top.index + 1);
  ++top.index;
  if (child != 0) {
    if (Status s = descendLeft(c, child); !s) return s;
  }
  return settleForward(c);
}

Result<std::uint32_t> NtxIndex::prevIn(Cursor& c) {
  const Cursor::Frame& top = c.frames[c.depth - 1];
  auto data = page(top.page);
  if (!data) return data.status();
  // child(index) holds the keys just before the current one. This frame keeps its index, so
  // settleBackward later steps it to index - 1.
  const std::uint32_t child = view(*data).child(top.index);
  if (child != 0) {
    if (Status s = descendRight(c, child); !s) return s;
  }
  return settleBackward(c);
}

Result<std::uint32_t> NtxIndex::seekIn(Cursor& c, std::string_view key) {
  // Only keySize bytes take part; a shorter key matches as a prefix.
  const std::size_t len = std::min<std::size_t>(key.size(), m_header.keySize);
  const auto* k = reinterpret_cast<const unsigned char*>(key.data());
  c.depth = 0;
  int candidate = -1;
  std::uint32_t offset = m_header.root;
  for (;;) {
    if (c.depth >= Cursor::kMaxDepth) return tooDeep(path());
    auto data = page(offset);
    if (!data) return data.status();
    const NtxPage p = view(*data);
    const int pos = bound(p, k, len, false);
    c.frames[c.depth++] = {offset, pos};
    // The deepest page on the path with a key at or above the search key holds the smallest such
    // key, since every key below a separator is less than it.
    if (pos < p.count()) candidate = c.depth - 1;
    const std::uint32_t child = p.child(pos);
    if (child == 0) break;
    offset = child;
  }
  if (candidate < 0) {
    c.depth = 0;
    c.recno = 0;
    return 0u;
  }
  // Frames below the candidate are dropped. Example: root [M] over leaf [C, F], seeking G: the
  // root gives pos 0 and the leaf pos 2 with no key there, so the cursor stands on M.
  c.depth = candidate + 1;
  return current(c);
}

Result<bool> NtxIndex::findIn(Cursor& c, std::string_view key, std::uint32_t recno) {
  auto r = seekIn(c, key);
  // On false, the cursor stands on the first entry past the key's run, or at the end with recno 0.
  // next, prev, skip and countBefore rely on this.
  while (r && *r != 0 && std::memcmp(c.key.data(), key.data(), m_header.keySize) == 0) {
    if (*r == recno) return true;
    r = nextIn(c);
  }
  if (!r) return r.status();
  return false;
}

Result<std::uint32_t> NtxIndex::skipIn(Cursor& c, long n) {
  Result<std::uint32_t> r = c.recno;
  while (n != 0) {
    Cursor::Frame& top = c.frames[c.depth - 1];
    auto data = page(top.page);
    if (!data) return data.status();
    const NtxPage p = view(*data);
    if (p.isLeaf()) {
      // The rest of the leaf is passed over by counting.
      const long room = n > 0 ? p.count() - 1 - top.index : top.index;
      if (std::labs(n) <= room) {
        top.index += static_cast<int>(n);
        return current(c);
      }
      top.index += static_cast<int>(n > 0 ? room : -room);
      n += n > 0 ? -room : room;
    }
    r = n > 0 ? nextIn(c) : prevIn(c);
    if (!r || *r == 0) return r;
    n += n > 0 ? -1 : 1;
  }
  return r;
}

template <typename Op>
Result<std::uint32_t> NtxIndex::readOp(Cursor& c, Op&& op) {
  if (Status s = beginRead(); !s) return s;
  // At most three attempts. A page() miss that finds the index changed drops the cache, sets
  // m_restart and returns Busy, and op starts again from scratch. Later attempts read under the
  // lock page() took.
  for (int attempt = 0;; ++attempt) {
    m_restart = false;
    Result<std::uint32_t> r = op();
    if (m_restart && attempt < 2) continue;
    // The leaf the cursor now stands on was read (or found unchanged) under this lock: a walk
    // may take its next entries from it.
    m_walkLeaf = 0;
    if (r && *r != 0 && m_locked && c.depth > 0) {
      const std::uint32_t leaf = c.frames[c.depth - 1].page;
      const std::size_t number = leaf / NtxHeader::kPageSize;
      if (number < m_pages.size() && m_pages[number] && view(m_pages[number].get()).isLeaf())
        m_walkLeaf = leaf;
    }
    endRead();
    return r;
  }
}

Result<std::uint32_t> NtxIndex::first(Cursor& c) {
  return readOp(c, [&] { return firstIn(c); });
}

Result<std::uint32_t> NtxIndex::last(Cursor& c) {
  return readOp(c, [&] { return lastIn(c); });
}

Result<std::uint32_t> NtxIndex::next(Cursor& c) {
  if (c.recno == 0) return 0u;
  if (servesFromLeaf(c, 1)) return nextIn(c);  // every page it touches is cached
  // Kept apart from the cursor because findIn overwrites c.key and c.recno, and a rerun of the op
  // needs the entry the cursor stood on.
  m_savedKey.assign(c.key);
  const std::uint32_t was = c.recno;
  return readOp(c, [&]() -> Result<std::uint32_t> {
    if (c.version != m_version) {
      auto exact = findIn(c, m_savedKey, was);
      if (!exact) return exact.status();
      if (!*exact) return c.recno;  // the entry went away: the one after it is next
    }
    return nextIn(c);
  });
}

Result<std::uint32_t> NtxIndex::prev(Cursor& c) {
  if (c.recno == 0) return last(c);
  if (servesFromLeaf(c, -1)) return prevIn(c);
  m_savedKey.assign(c.key);
  const std::uint32_t was = c.recno;
  return readOp(c, [&]() -> Result<std::uint32_t> {
    if (c.version != m_version) {
      auto exact = findIn(c, m_savedKey, was);
      if (!exact) return exact.status();
      // The entry went away and every remaining key is smaller, so the entry before its place is
      // the last one.
      if (!*exact && c.recno == 0) return lastIn(c);
    }
    return prevIn(c);
  });
}

Result<std::uint32_t> NtxIndex::skip(Cursor& c, long n) {
  if (n == 1) return next(c);
  if (n == -1) return prev(c);
  if (n == 0) return c.recno;
  if (c.recno == 0 && n > 0) return 0u;
  m_savedKey.assign(c.key);
  const std::uint32_t was = c.recno;
  return readOp(c, [&]() -> Result<std::uint32_t> {
    long rest = n;
    if (c.recno == 0) {
      // Past the end: the first step back is the last entry.
      auto r = lastIn(c);
      if (!r || *r == 0) return r;
      // Example: n = -3 from past the end: lastIn is the first step, rest becomes -2, and skipIn
      // takes two more.
      ++rest;
    } else if (c.version != m_version) {
      auto exact = findIn(c, m_savedKey, was);
      if (!exact) return exact.status();
      if (!*exact) {
        // The entry went away: the cursor stands on the one after it, a step on already.
        if (c.recno == 0) {
          if (rest > 0) return 0u;
          auto r = lastIn(c);
          if (!r || *r == 0) return r;
          ++rest;
        } else if (rest > 0) {
          --rest;
        }
      }
    }
    return skipIn(c, rest);
  });
}

Result<std::uint64_t> NtxIndex::entriesUnder(std::uint32_t offset, int depth) {
  if (offset == 0) return std::uint64_t{0};
  if (depth >= Cursor::kMaxDepth) return tooDeep(path());
  auto data = page(offset);
  if (!data) return data.status();
  const NtxPage p = view(*data);
  const int n = p.count();
  std::uint64_t total = static_cast<std::uint64_t>(n);
  if (p.isLeaf()) return total;
  std::vector<std::uint32_t> children(static_cast<std::size_t>(n + 1));
  for (int i = 0; i <= n; ++i) children[static_cast<std::size_t>(i)] = p.child(i);
  for (std::uint32_t child : children) {
    auto below = entriesUnder(child, depth + 1);  // may read pages: `p` is not used after
    if (!below) return below.status();
    total += *below;
  }
  return total;
}

Result<std::uint64_t> NtxIndex::countBefore(Cursor& c) {
  std::uint64_t count = 0;
  m_savedKey.assign(c.key);
  const std::uint32_t was = c.recno;
  auto r = readOp(c, [&]() -> Result<std::uint32_t> {
    count = 0;
    if (was == 0) {
      auto all = entriesUnder(m_header.root, 0);
      if (!all) return all.status();
      count = *all;
      return 0u;
    }
    if (c.version != m_version) {
      auto exact = findIn(c, m_savedKey, was);
      if (!exact) return exact.status();
      if (c.recno == 0) {
        auto all = entriesUnder(m_header.root, 0);
        if (!all) return all.status();
        count = *all;
        return 0u;
      }
    }
    // Along the path: in each page the items before the child followed, and the subtrees to
    // their left; in the last page also the subtree just left of the current item.
    for (int level = 0; level < c.depth; ++level) {
      // Example: root [M] over leaves [C, F] and [P, T], cursor on T with frames (root, 1) and
      // (right leaf, 1). Level 0 adds 1 for M and 2 for child(0); level 1 adds 1 for P and nothing
      // for the leaf's empty links, 4 in all.
      const Cursor::Frame f = c.frames[level];
      count += static_cast<std::uint64_t>(f.index);
      const int lefts = level == c.depth - 1 ? f.index + 1 : f.index;
      for (int j = 0; j < lefts; ++j) {
        auto data = page(f.page);
        if (!data) return data.status();
        auto below = entriesUnder(view(*data).child(j), level + 1);
        if (!below) return below.status();
        count += *below;
      }
    }
    // The count leaves through the capture. Returning the cursor's recno lets readOp treat the
    // cursor as positioned.
    return c.recno;
  });
  if (!r) return r.status();
  return count;
}

Result<std::uint32_t> NtxIndex::seek(Cursor& c, std::string_view key) {
  return readOp(c, [&] { return seekIn(c, key); });
}

Result<bool> NtxIndex::find(Cursor& c, std::string_view key, std::uint32_t recno) {
  bool exact = false;
  auto r = readOp(c, [&]() -> Result<std::uint32_t> {
    auto f = findIn(c, key, recno);
    if (!f) return f.status();
    exact = *f;
    return c.recno;
  });
  if (!r) return r.status();
  return exact;
}

}  // namespace vemba::storage
