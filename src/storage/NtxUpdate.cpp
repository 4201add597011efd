// NtxIndex: inserting and removing entries, with page split, merge and rebalance.

#include <cstring>

#include "storage/NtxIndex.h"

namespace vemba::storage {
namespace {

// Items taken out of pages while they are redistributed.
struct ItemList {
  // Parallel arrays: entry i is left[i], recno[i] and the keySize bytes of keys starting at i *
  // keySize.
  std::vector<std::uint32_t> left;
  std::vector<std::uint32_t> recno;
  std::vector<unsigned char> keys;
  std::size_t keySize = 0;

  // Must be called with the key size before add, which copies keySize bytes per key.
  void reset(std::size_t size) {
    keySize = size;
    left.clear();
    recno.clear();
    keys.clear();
  }
  void add(std::uint32_t l, std::uint32_t r, const unsigned char* k) {
    left.push_back(l);
    recno.push_back(r);
    keys.insert(keys.end(), k, k + keySize);
  }
  const unsigned char* key(std::size_t i) const { return &keys[i * keySize]; }
  std::size_t size() const { return left.size(); }
};

// Writes items [from, to) into an emptied page, its rightmost child being `rightmost`.
void fill(NtxPage p, const ItemList& items, std::size_t from, std::size_t to,
          std::uint32_t rightmost) {
  // initEmpty restores the default offset table, so items land in fresh slots whatever the page
  // held before.
  p.initEmpty();
  int n = 0;
  for (std::size_t i = from; i < to; ++i, ++n)
    p.setItem(n, items.left[i], items.recno[i], items.key(i));
  p.setCount(static_cast<std::uint16_t>(n));
  // Item n is the pseudo-item, and only its left pointer (the rightmost child) is set.
  p.setChild(n, rightmost);
}

// Returns the first position whose key is greater than `key`. For keys A, B, B, C and key B it
// gives 3, so an equal key goes after the existing ones.
int upperBound(const NtxPage& p, const unsigned char* key, std::size_t len) {
  int lo = 0;
  int hi = p.count();
  while (lo < hi) {
    const int mid = (lo + hi) / 2;
    if (std::memcmp(p.key(mid), key, len) <= 0) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return lo;
}

}  // namespace

Status NtxIndex::update(const std::string* oldKey, const std::string* newKey, std::uint32_t recno) {
  // No write session is opened when there is nothing to change.
  if (oldKey == nullptr && newKey == nullptr) return Status::ok();
  if (Status s = beginWrite(); !s) return s;
  Status s = Status::ok();
  if (oldKey != nullptr) s = removeIn(*oldKey, recno);
  // The insert runs only if the removal succeeded, and both happen in the same session, whose
  // result endWrite receives.
  if (s && newKey != nullptr) s = insertIn(*newKey, recno);
  return endWrite(std::move(s));
}

Status NtxIndex::insertIn(std::string_view key, std::uint32_t recno) {
  const auto* k = reinterpret_cast<const unsigned char*>(key.data());
  if (key.size() != m_header.keySize) {
    return Status::error(StatusCode::Invalid, "key of the wrong size for " + path());
  }
  // Unique index: an existing entry with the same key wins, and the new one is dropped without
  // error.
  if (m_header.unique) {
    auto r = seekIn(m_work, key);
    if (!r) return r.status();
    if (*r != 0 && std::memcmp(m_work.key.data(), k, key.size()) == 0) return Status::ok();
  }
  Cursor& path = m_work;
  // Resets m_work, which seekIn may have just filled.
  path.depth = 0;
  std::uint32_t offset = m_header.root;
  for (;;) {
    // More than 32 levels means the child pointers do not lead down to a leaf.
    if (path.depth >= Cursor::kMaxDepth) {
      return Status::error(StatusCode::Corrupt, "index tree too deep: " + this->path());
    }
    auto data = page(offset);
    if (!data) return data.status();
    const NtxPage p = view(*data);
    const int pos = upperBound(p, k, key.size());
    path.frames[path.depth++] = {offset, pos};
    const std::uint32_t child = p.child(pos);
    // A zero child marks a leaf, where new entries always start.
    if (child == 0) break;
    offset = child;
  }
  return insertAt(path, path.depth - 1, 0, recno, k);
}

Status NtxIndex::insertAt(Cursor& path, int level, std::uint32_t left, std::uint32_t recno,
                          const unsigned char* key) {
  const int max = m_header.maxItems;
  const std::size_t keySize = m_header.keySize;
  ItemList items;
  // The key going up must live outside `items`, because items.reset clears its keys on the next
  // level.
  std::vector<unsigned char>& carried = m_carried;
  carried.assign(key, key + keySize);
  for (;;) {
    const std::uint32_t offset = path.frames[level].page;
    const int pos = path.frames[level].index;
    auto data = page(offset);
    if (!data) return data.status();
    NtxPage p = view(*data);
    markDirty(offset);
    const int n = p.count();
    // Room in this page ends the insert, since no split means the parent does not change.
    if (n < max) {
      p.insertAt(pos, left, recno, carried.data());
      return Status::ok();
    }
    // Split: the lower half moves to a new page, the median goes up, the upper half stays.
    items.reset(keySize);
    // Rebuilds the full page's n items plus the new one in order, with the new item placed at pos.
    for (int i = 0; i < n; ++i) {
      if (i == pos) items.add(left, recno, carried.data());
      items.add(p.child(i), p.recno(i), p.key(i));
    }
    if (pos == n) items.add(left, recno, carried.data());
    const std::uint32_t rightmost = p.child(n);
    // With max 50 there are 51 items, so low is 25: items 0..24 go to the fresh page, item 25 goes
    // up, and items 26..50 stay.
    const std::size_t low = static_cast<std::size_t>(max + 1) / 2;
    auto fresh = allocatePage();
    if (!fresh) return fresh.status();
    auto freshData = page(*fresh);
    if (!freshData) return freshData.status();
    // `p` may have moved if the cache grew: take it again.
    data = page(offset);
    if (!data) return data.status();
    // The fresh page's rightmost child is the left child of the median, which is the subtree
    // between the two halves.
    fill(view(*freshData), items, 0, low, items.left[low]);
    fill(view(*data), items, low + 1, items.size(), rightmost);
    // In the parent the median is inserted at the same pos with the fresh page as its left child.
    // The item shifted to pos + 1 keeps pointing at the old page, which still holds the upper
    // half.
    left = *fresh;
    recno = items.recno[low];
    carried.assign(items.key(low), items.key(low) + keySize);
    // The root split: a new root holds only the median, with the lower half to its left and the
    // old page as its rightmost child.
    if (level == 0) {
      auto root = allocatePage();
      if (!root) return root.status();
      auto rootData = page(*root);
      if (!rootData) return rootData.status();
      NtxPage r = view(*rootData);
      r.setItem(0, left, recno, carried.data());
      r.setCount(1);
      r.setChild(1, offset);
      m_header.root = *root;
      return Status::ok();
    }
    // Continues one level up, inserting the median at the position the path recorded there.
    --level;
  }
}

Status NtxIndex::removeIn(std::string_view key, std::uint32_t recno) {
  if (key.size() != m_header.keySize) {
    return Status::error(StatusCode::Invalid, "key of the wrong size for " + path());
  }
  Cursor& path = m_work;
  auto found = findIn(path, key, recno);
  if (!found) return found.status();
  // An entry that is not found leaves the index unchanged and reports success.
  if (!*found) return Status::ok();
  const Cursor::Frame at = path.frames[path.depth - 1];
  auto data = page(at.page);
  if (!data) return data.status();
  NtxPage p = view(*data);
  markDirty(at.page);
  if (!p.isLeaf()) {
    // An entry in a branch page is replaced by its predecessor, which leaves its leaf.
    if (Status s = descendRight(path, p.child(at.index)); !s) return s;
    Cursor::Frame& leafFrame = path.frames[path.depth - 1];
    auto leafData = page(leafFrame.page);
    if (!leafData) return leafData.status();
    // Fetched again after descending; the cache may have moved it.
    data = page(at.page);
    if (!data) return data.status();
    NtxPage leaf = view(*leafData);
    const int last = leaf.count() - 1;
    if (last < 0) {
      return Status::error(StatusCode::Corrupt, "empty leaf page in " + this->path());
    }
    NtxPage branch = view(*data);
    unsigned char* item = branch.item(at.index);
    // Only the record number and key are replaced; the branch item keeps its left child.
    bytes::putU32(item + 4, leaf.recno(last));
    std::memcpy(item + 8, leaf.key(last), m_header.keySize);
    leaf.removeAt(last);
    markDirty(leafFrame.page);
  } else {
    p.removeAt(at.index);
  }
  return fixUnderflow(path, path.depth - 1);
}

Status NtxIndex::fixUnderflow(Cursor& path, int level) {
  const int max = m_header.maxItems;
  // With max 50 a page must keep at least 25 items; fewer triggers a merge or a rebalance with a
  // sibling.
  const int half = max / 2;
  ItemList items;
  while (level > 0) {
    auto xData = page(path.frames[level].page);
    if (!xData) return xData.status();
    if (view(*xData).count() >= half) break;
    const std::uint32_t qOff = path.frames[level - 1].page;
    const int j = path.frames[level - 1].index;
    auto qData = page(qOff);
    if (!qData) return qData.status();
    // A parent without items has only one child and no sibling to borrow from.
    if (view(*qData).count() == 0) break;
    // Separator s is the one left of child j when j > 0, else the one right of it. For j = 3, s =
    // 2 and the short page is r = child 3; for j = 0, s = 0 and it is l.
    const int s = j > 0 ? j - 1 : 0;
    const std::uint32_t lOff = view(*qData).child(s);
    const std::uint32_t rOff = view(*qData).child(s + 1);
    auto lData = page(lOff);
    if (!lData) return lData.status();
    auto rData = page(rOff);
    if (!rData) return rData.status();
    // Taken again because loading r may have moved q and l in the cache.
    qData = page(qOff);
    lData = page(lOff);
    if (!qData || !lData) return Status::error(StatusCode::IoError, "index cache lost a page");
    NtxPage q = view(*qData);
    NtxPage l = view(*lData);
    NtxPage r = view(*rData);
    markDirty(qOff);
    markDirty(lOff);
    markDirty(rOff);
    const int nL = l.count();
    const int nR = r.count();
    // The merged page gets nL + 1 + nR items, at most max. With max 50, nL 24 and nR 25 merge into
    // 49 + 1 = 50.
    if (nL + nR < max) {
      // Merge: the separator and the right page's items join the left page.
      l.insertAt(nL, l.child(nL), q.recno(s), q.key(s));
      for (int i = 0; i < nR; ++i) l.insertAt(l.count(), r.child(i), r.recno(i), r.key(i));
      l.setChild(l.count(), r.child(nR));
      q.removeAt(s);
      // After removing s, position s holds the item that pointed to r; it now points to the merged
      // l.
      q.setChild(s, lOff);
      // The parent lost an item, so it may now be short in turn.
      --level;
      continue;
    }
    // Rebalance: share the items of both pages and the separator about equally.
    items.reset(m_header.keySize);
    for (int i = 0; i < nL; ++i) items.add(l.child(i), l.recno(i), l.key(i));
    items.add(l.child(nL), q.recno(s), q.key(s));
    for (int i = 0; i < nR; ++i) items.add(r.child(i), r.recno(i), r.key(i));
    const std::uint32_t rightmost = r.child(nR);
    // For nL 24 and nR 26: 51 items, so newLeft is 25 and each page gets 25, with item 25 as the
    // new separator.
    const std::size_t newLeft = (items.size() - 1) / 2;
    fill(l, items, 0, newLeft, items.left[newLeft]);
    fill(r, items, newLeft + 1, items.size(), rightmost);
    // The separator keeps its left child (l); only its record number and key change.
    unsigned char* sep = q.item(s);
    bytes::putU32(sep + 4, items.recno[newLeft]);
    std::memcpy(sep + 8, items.key(newLeft), m_header.keySize);
    // A rebalance leaves the parent's count unchanged, so nothing above can be short.
    break;
  }
  // A root left without keys hands its only child the root's place.
  for (int guard = 0; guard < Cursor::kMaxDepth; ++guard) {
    auto rootData = page(m_header.root);
    if (!rootData) return rootData.status();
    const NtxPage root = view(*rootData);
    // An empty leaf root stays as the empty index; only a root with no keys but a child is
    // replaced, at most 32 times.
    if (root.count() != 0 || root.child(0) == 0) break;
    m_header.root = root.child(0);
  }
  return Status::ok();
}

}  // namespace vemba::storage
