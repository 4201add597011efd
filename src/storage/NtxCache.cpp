// NtxIndex: read and write sessions, header revalidation and the page cache.

#include <algorithm>
#include <bitset>
#include <cstring>

#include "storage/LockOffsets.h"
#include "storage/NtxIndex.h"
#include "storage/ReadAhead.h"

namespace vemba::storage {
namespace {

constexpr std::size_t kPage = NtxHeader::kPageSize;
constexpr std::size_t kMaxSpare = 256;

}  // namespace

Status NtxIndex::reloadHeader(bool& changed) {
  unsigned char head[12];
  if (m_view.reads(0, sizeof head)) {
    const volatile unsigned char* v = m_view.data();
    for (int i = 0; i < 12; ++i) head[i] = v[i];
  } else {
    auto got = m_file->readAt(0, head, sizeof head);
    if (!got) return got.status();
    if (*got != sizeof head)
      return Status::error(StatusCode::Corrupt, "index header cut short: " + path());
  }
  m_checkedAt = std::chrono::steady_clock::now();
  changed = m_headerSuspect || m_header.volatileDiffers(head);
  if (!changed) return Status::ok();
  NtxHeader h = m_header;
  h.flags = bytes::u16(head);
  h.counter = bytes::u16(head + 2);
  h.root = bytes::u32(head + 4);
  h.freePage = bytes::u32(head + 8);
  if (h.flags != m_header.flags) {
    return Status::error(StatusCode::Unsupported,
                         "index flags changed by another writer: " + path());
  }
  if (h.root < kPage || h.root % kPage != 0) {
    return Status::error(StatusCode::Corrupt, "index root page offset is damaged: " + path());
  }
  m_header = h;
  m_headerSuspect = false;
  dropCache();
  return Status::ok();
}

void NtxIndex::dropCache() {
  for (auto& p : m_pages) {
    if (p && m_spare.size() < kMaxSpare) m_spare.push_back(std::move(p));
    p.reset();
  }
  m_pages.clear();
  m_cached = 0;
  m_knownEnd = 0;
  ++m_version;
}

Status NtxIndex::beginRead() {
  m_restart = false;
  if (m_cached > m_cacheLimit) dropCache();
  if (!m_shared) {
    if (!m_headerSuspect) return Status::ok();
    bool changed = false;
    return reloadHeader(changed);
  }
  if (m_view.reads(0, 12) && !m_headerSuspect) {
    unsigned char head[12];
    const volatile unsigned char* v = m_view.data();
    for (int i = 0; i < 12; ++i) head[i] = v[i];
    // Unchanged since our pages were read: they are the index as it was then, whole, and an
    // update in progress elsewhere only shows once its counter is written last.
    if (!m_header.volatileDiffers(head)) return Status::ok();
  }
  if (Status s = m_file->lock(locks::kIndex, 1, LockType::Read, true); !s) return s;
  m_locked = true;
  bool changed = false;
  Status s = reloadHeader(changed);
  if (!s) endRead();
  return s;
}

bool NtxIndex::servesFromLeaf(const Cursor& c, int step) const {
  if (!m_shared || m_walkLeaf == 0 || m_headerSuspect || m_view.reads(0, 12)) return false;
  if (c.recno == 0 || c.depth == 0 || c.version != m_version) return false;
  const Cursor::Frame& top = c.frames[c.depth - 1];
  const std::size_t number = top.page / kPage;
  if (top.page != m_walkLeaf || number >= m_pages.size() || !m_pages[number]) return false;
  if (std::chrono::steady_clock::now() - m_checkedAt > kReadAheadLife) return false;
  const NtxPage p = view(m_pages[number].get());
  if (!p.isLeaf()) return false;
  if (step > 0 ? top.index + 1 < p.count() : top.index > 0) return true;
  // At the leaf's edge the next entry is the separator above it, in a page of the path the
  // cursor was found by under that lock. Past the last entry (or the first) is not served:
  // the end of the order is read afresh.
  for (int level = c.depth - 2; level >= 0; --level) {
    const Cursor::Frame& f = c.frames[level];
    const std::size_t k = f.page / kPage;
    if (k >= m_pages.size() || !m_pages[k]) return false;
    if (step > 0 ? f.index < view(m_pages[k].get()).count() : f.index > 0) return true;
  }
  return false;
}

void NtxIndex::endRead() {
  if (m_locked && !m_writing) {
    Status s = m_file->unlock(locks::kIndex, 1);
    (void)s;
    m_locked = false;
  }
}

Status NtxIndex::beginWrite() {
  if (m_readOnly) return Status::error(StatusCode::Invalid, "index is open read-only: " + path());
  m_restart = false;
  if (m_cached > m_cacheLimit) dropCache();
  m_dirty.clear();
  m_fileEnd = 0;
  if (m_shared) {
    if (Status s = m_file->lock(locks::kIndex, 1, LockType::Write, true); !s) return s;
    m_locked = true;
  }
  m_writing = true;
  if (m_shared || m_headerSuspect) {
    bool changed = false;
    if (Status s = reloadHeader(changed); !s) return endWrite(s);
  }
  return Status::ok();
}

Status NtxIndex::endWrite(Status result) {
  Status s = std::move(result);
  if (s && !m_dirty.empty()) {
    m_unsynced = true;
    m_header.counter = static_cast<std::uint16_t>(m_header.counter + 1);
    std::sort(m_dirty.begin(), m_dirty.end());
    // A flush leaves the mapped pages clean and write-protected, so that a store into each
    // one faults; right after flushes, writes go through write calls, and through the view
    // again once updates come without flushing.
    const bool throughView = m_updatesSinceSync++ >= kUpdatesBeforeViewWrites;
    bool moved = false;
    for (std::uint32_t off : m_dirty) {
      const unsigned char* data = m_pages[off / kPage].get();
      if (throughView && m_view.writes(off, kPage)) {
        std::memcpy(m_view.writable() + off, data, kPage);
      } else {
        s = m_file->writeAt(off, data, kPage);
        if (!s) break;
        if (!m_view.grewTo(off + kPage)) moved = true;
      }
    }
    if (moved) m_view.cover(*m_file, m_fileEnd, m_readOnly);
    if (s) {
      // The header last: a reader that sees its new counter finds every page written.
      unsigned char head[12];
      m_header.writeVolatile(head);
      if (throughView && m_view.writes(0, sizeof head)) {
        std::memcpy(m_view.writable(), head, sizeof head);
      } else {
        s = m_file->writeAt(0, head, sizeof head);
      }
    }
  }
  if (!m_dirty.empty() || !s) ++m_version;
  if (!s) {
    // Cached pages may hold changes that never reached the file: forget them and the header.
    dropCache();
    m_headerSuspect = true;
  }
  // Where our new pages ended, while the header stays as we wrote it: nobody else has added
  // pages since, and the next update needs no call to measure the file.
  m_knownEnd = s ? std::max(m_knownEnd, m_fileEnd) : 0;
  m_dirty.clear();
  m_fileEnd = 0;
  m_writing = false;
  if (m_locked) {
    Status u = m_file->unlock(locks::kIndex, 1);
    m_locked = false;
    if (s && !u) s = u;
  }
  return s;
}

Status NtxIndex::checkPage(std::uint32_t offset, const unsigned char* data, bool& relayout) const {
  const int max = m_header.maxItems;
  const int itemSize = m_header.itemSize;
  auto bad = [&](const std::string& why) {
    return Status::error(StatusCode::Corrupt, "index page at " + std::to_string(offset) +
                                                  " is damaged (" + why + "): " + path());
  };
  const int n = bytes::u16(data);
  if (n > max) return bad("key count above the page maximum");
  const int tableEnd = 2 + 2 * (max + 1);
  auto slotOk = [&](int slot) {
    return slot >= tableEnd && slot + itemSize <= static_cast<int>(kPage);
  };
  std::bitset<kPage> used;
  for (int i = 0; i <= n; ++i) {
    const int slot = bytes::u16(data + 2 + 2 * i);
    if (!slotOk(slot)) return bad("item offset out of the page");
    if (used.test(static_cast<std::size_t>(slot))) return bad("two items share a slot");
    used.set(static_cast<std::size_t>(slot));
  }
  // The spare slots only matter when we insert; a writer that left them unset gets its page
  // laid out afresh in memory.
  relayout = false;
  for (int i = n + 1; i <= max && !relayout; ++i) {
    const int slot = bytes::u16(data + 2 + 2 * i);
    if (!slotOk(slot) || used.test(static_cast<std::size_t>(slot)))
      relayout = true;
    else
      used.set(static_cast<std::size_t>(slot));
  }
  const bool leaf = bytes::u32(data + bytes::u16(data + 2)) == 0;
  for (int i = 0; i <= n; ++i) {
    const std::uint32_t child = bytes::u32(data + bytes::u16(data + 2 + 2 * i));
    if (leaf != (child == 0)) return bad("leaf and branch items mixed");
    if (child != 0 && (child % kPage != 0 || child == offset)) return bad("child page offset");
  }
  return Status::ok();
}

void NtxIndex::relayoutPage(unsigned char* data) const {
  NtxPage p = view(data);
  const int n = p.count();
  const std::size_t itemSize = m_header.itemSize;
  std::vector<unsigned char> items(static_cast<std::size_t>(n + 1) * itemSize);
  for (int i = 0; i <= n; ++i) std::memcpy(&items[i * itemSize], p.item(i), itemSize);
  p.initEmpty();
  for (int i = 0; i <= n; ++i) std::memcpy(p.item(i), &items[i * itemSize], itemSize);
  p.setCount(static_cast<std::uint16_t>(n));
}

Status NtxIndex::loadPage(std::uint32_t offset, unsigned char* into) {
  if (!m_view.reads(offset, kPage)) m_view.cover(*m_file, offset + kPage, m_readOnly);
  if (m_view.reads(offset, kPage)) {
    std::memcpy(into, m_view.data() + offset, kPage);
  } else {
    auto got = m_file->readAt(offset, into, kPage);
    if (!got) return got.status();
    if (*got != kPage) {
      return Status::error(StatusCode::Corrupt, "index page at " + std::to_string(offset) +
                                                    " lies past the end of " + path());
    }
  }
  bool relayout = false;
  if (Status s = checkPage(offset, into, relayout); !s) return s;
  if (relayout) relayoutPage(into);
  return Status::ok();
}

Result<unsigned char*> NtxIndex::page(std::uint32_t offset) {
  if (offset < kPage || offset % kPage != 0) {
    return Status::error(StatusCode::Corrupt,
                         "bad index page offset " + std::to_string(offset) + " in " + path());
  }
  const std::size_t number = offset / kPage;
  if (number < m_pages.size() && m_pages[number]) return m_pages[number].get();
  if (m_shared && !m_locked) {
    // A page we never read: read it only under the lock, and start over if the index changed
    // since our other pages were read.
    if (Status s = m_file->lock(locks::kIndex, 1, LockType::Read, true); !s) return s;
    m_locked = true;
    bool changed = false;
    if (Status s = reloadHeader(changed); !s) return s;
    if (changed) {
      m_restart = true;
      return Status::error(StatusCode::Busy, "index changed while reading: " + path());
    }
  }
  if (!m_view.reads(offset, kPage)) {
    // Through calls: the page and those after it in one read.
    if (Status s = readAheadByCall(offset); !s) return s;
    if (number < m_pages.size() && m_pages[number]) return m_pages[number].get();
  }
  std::unique_ptr<unsigned char[]> buffer = takeBuffer();
  if (Status s = loadPage(offset, buffer.get()); !s) {
    m_spare.push_back(std::move(buffer));
    return s;
  }
  if (number >= m_pages.size()) m_pages.resize(number + 1);
  m_pages[number] = std::move(buffer);
  ++m_cached;
  readAhead(offset);
  return m_pages[number].get();
}

// While a read is safe (under the lock, or in an exclusive open), the pages after a missed
// one are taken into the cache as well: a tree built in one go lies in file order, so a walk
// or a run of seeks then finds most pages without taking the lock again. Only from the
// shared view, where a page costs a copy; pages that fail the checks are left out.
void NtxIndex::readAhead(std::uint32_t offset) {
  constexpr std::uint32_t kPages = 32;
  for (std::uint32_t k = 1; k < kPages; ++k) {
    const std::uint64_t at = offset + static_cast<std::uint64_t>(k) * kPage;
    if (!m_view.reads(at, kPage)) return;
    const std::size_t number = at / kPage;
    if (number < m_pages.size() && m_pages[number]) continue;
    bool relayout = false;
    if (!checkPage(static_cast<std::uint32_t>(at), m_view.data() + at, relayout)) continue;
    std::unique_ptr<unsigned char[]> buffer = takeBuffer();
    std::memcpy(buffer.get(), m_view.data() + at, kPage);
    if (relayout) relayoutPage(buffer.get());
    if (number >= m_pages.size()) m_pages.resize(number + 1);
    m_pages[number] = std::move(buffer);
    ++m_cached;
  }
}

// The same through one read call where there is no shared view: the missed page and up to 31
// after it, read under the lock like the page itself. Pages that fail the checks are left out
// (the missed one is then read alone, and its fault reported).
Status NtxIndex::readAheadByCall(std::uint32_t offset) {
  constexpr std::size_t kPages = 32;
  m_aheadBuffer.resize(kPages * kPage);
  auto got = m_file->readAt(offset, m_aheadBuffer.data(), m_aheadBuffer.size());
  if (!got) return got.status();
  for (std::size_t k = 0; k < *got / kPage; ++k) {
    const std::uint64_t at = offset + k * kPage;
    const std::size_t number = at / kPage;
    if (number < m_pages.size() && m_pages[number]) continue;
    const unsigned char* data = m_aheadBuffer.data() + k * kPage;
    bool relayout = false;
    if (!checkPage(static_cast<std::uint32_t>(at), data, relayout)) continue;
    std::unique_ptr<unsigned char[]> buffer = takeBuffer();
    std::memcpy(buffer.get(), data, kPage);
    if (relayout) relayoutPage(buffer.get());
    if (number >= m_pages.size()) m_pages.resize(number + 1);
    m_pages[number] = std::move(buffer);
    ++m_cached;
  }
  return Status::ok();
}

std::unique_ptr<unsigned char[]> NtxIndex::takeBuffer() {
  if (m_spare.empty()) return std::unique_ptr<unsigned char[]>(new unsigned char[kPage]);
  std::unique_ptr<unsigned char[]> buffer = std::move(m_spare.back());
  m_spare.pop_back();
  return buffer;
}

void NtxIndex::markDirty(std::uint32_t offset) {
  if (std::find(m_dirty.begin(), m_dirty.end(), offset) == m_dirty.end()) m_dirty.push_back(offset);
}

Result<std::uint32_t> NtxIndex::allocatePage() {
  if (m_fileEnd == 0 && m_knownEnd != 0) m_fileEnd = m_knownEnd;
  if (m_fileEnd == 0) {
    auto size = m_file->size();
    if (!size) return size.status();
    m_fileEnd = (*size + kPage - 1) / kPage * kPage;
    m_fileEnd = std::max<std::uint64_t>(m_fileEnd, 2 * kPage);
  }
  if (m_fileEnd > 0xFFFFFC00ULL) {
    return Status::error(StatusCode::Invalid, "index file is full (4 GB): " + path());
  }
  const auto offset = static_cast<std::uint32_t>(m_fileEnd);
  m_fileEnd += kPage;
  std::unique_ptr<unsigned char[]> buffer = takeBuffer();
  view(buffer.get()).initEmpty();
  const std::size_t number = offset / kPage;
  if (number >= m_pages.size()) m_pages.resize(number + 1);
  if (!m_pages[number]) ++m_cached;
  m_pages[number] = std::move(buffer);
  markDirty(offset);
  return offset;
}

}  // namespace vemba::storage
