// Table: its orders, relations, the physical scan, and pack, zap and reindex.

#include <chrono>
#include <cstring>
#include <thread>

#include "storage/LockOffsets.h"
#include "storage/Table.h"

namespace vemba::storage {

// Writes back first: beginChange sized m_oldKeys and m_oldIncluded for the orders open then, and
// goCold walks every order in m_orders.
Result<int> Table::openIndex(const std::string& path, KeyCompiler& compiler) {
  if (Status s = goCold(); !s) return s;
  NtxIndex::OpenOptions o;
  o.shared = !isExclusive();
  o.readOnly = isReadOnly();
  o.cachePages = m_options.indexCachePages;
  auto index = NtxIndex::open(m_fs, path, *this, compiler, o);
  if (!index) return index.status();
  m_orders.push_back(std::move(*index));
  // The new order's number is its position, counted from 1. It does not become active.
  return orderCount();
}

Result<int> Table::createIndex(const std::string& path, std::string_view keyText,
                               KeyCompiler& compiler, const IndexOptions& options) {
  if (Status s = goCold(); !s) return s;
  if (isReadOnly())
    return Status::error(StatusCode::Invalid, "table is open read-only: " + this->path());
  // An open order built on the same file is dropped first. The active order falls back to physical
  // order because the numbers of the later orders shift.
  for (std::size_t i = 0; i < m_orders.size(); ++i) {
    if (m_orders[i]->path() == path) {
      m_orders.erase(m_orders.begin() + static_cast<long>(i));
      m_active = 0;
      break;
    }
  }
  // In a shared open the file lock keeps other stations from changing records while their
  // keys are read; it is waited for a few seconds.
  const bool lockIt = !isExclusive() && !m_dbf->fileLocked();
  if (lockIt) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
      Status s = m_dbf->lockFile();
      if (s) break;
      // Only Busy is retried, every 2 ms, until the deadline. Any other error, or Busy at the
      // deadline, is returned as is.
      if (s.code() != StatusCode::Busy || std::chrono::steady_clock::now() >= deadline) return s;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  NtxIndex::CreateOptions o;
  o.unique = options.unique;
  o.condition = options.condition;
  o.shared = !isExclusive();
  o.cachePages = m_options.indexCachePages;
  auto index = NtxIndex::create(m_fs, path, keyText, *this, compiler, o, isExclusive());
  if (lockIt) {
    Status u = m_dbf->unlockFile();
    // An unlock error is returned only when the build succeeded; otherwise the build's own error
    // is returned below.
    if (index && !u) return u;
  }
  if (!index) return index.status();
  m_orders.push_back(std::move(*index));
  return orderCount();
}

Status Table::setOrder(int order) {
  if (order < 0 || order > orderCount()) {
    return Status::error(StatusCode::Invalid,
                         "no order " + std::to_string(order) + " on " + path());
  }
  m_active = order;
  m_cursorPlaced = false;
  // placeCursor treats a cursor whose recno equals the current record as already placed. Clearing
  // it forces a fresh find in the new order.
  m_cursor.recno = 0;
  return Status::ok();
}

void Table::closeIndexes() {
  // Errors from the write-back and the index syncs are dropped, since this returns nothing.
  Status s = goCold();
  (void)s;
  for (auto& order : m_orders) {
    Status synced = order->sync();
    (void)synced;
  }
  m_orders.clear();
  m_active = 0;
  m_cursorPlaced = false;
}

Status Table::scan(const std::function<Status(std::uint32_t recno)>& visit) {
  if (Status s = goCold(); !s) return s;
  auto count = recCount();
  if (!count) return count.status();
  const std::uint32_t saved = m_recno;
  const bool eof = m_eof;
  const bool bof = m_bof;
  const std::size_t length = m_dbf->recordLength();
  // Records are read in blocks of about 1 MiB, at least one record per block. With a record length
  // of 100, that is 10485 records per read.
  const std::uint32_t block =
      static_cast<std::uint32_t>(std::max<std::size_t>(1, (1 << 20) / length));
  m_scanBlock.resize(static_cast<std::size_t>(block) * length);
  Status result = Status::ok();
  for (std::uint32_t first = 1; first <= *count && result;) {
    const std::uint32_t want = std::min(block, *count - first + 1);
    auto got = m_dbf->readRecords(first, want, m_scanBlock.data());
    if (!got) {
      result = got.status();
      break;
    }
    // A read that returns no records before the count is reached would loop forever, so it is
    // reported as Corrupt.
    if (*got == 0) {
      result = Status::error(StatusCode::Corrupt, "records end early in " + path());
      break;
    }
    for (std::uint32_t i = 0; i < *got && result; ++i) {
      // Field readers go through m_rec, so each visited record is read in place from the block
      // without being copied into m_buffer. m_loaded stops load from replacing it.
      m_rec = m_scanBlock.data() + static_cast<std::size_t>(i) * length;
      m_recno = first + i;
      m_eof = false;
      m_loaded = true;
      result = visit(m_recno);
    }
    first += *got;
  }
  // Points back at the buffer and clears m_loaded, so the restored record is read again from disk.
  // m_found is left as it was.
  m_rec = m_buffer.data();
  m_recno = saved;
  m_eof = eof;
  m_bof = bof;
  m_loaded = false;
  m_cursorPlaced = false;
  return result;
}

// Stops at the first order that fails to rebuild; later orders are not rebuilt.
Status Table::rebuildOrders() {
  for (auto& order : m_orders) {
    if (Status s = order->rebuild(m_fs, *this); !s) return s;
  }
  m_cursorPlaced = false;
  return Status::ok();
}

Status Table::reindex() {
  if (Status s = goCold(); !s) return s;
  if (!isExclusive())
    return Status::error(StatusCode::Invalid, "reindex needs an exclusive open: " + path());
  if (Status s = rebuildOrders(); !s) return s;
  // The rebuilt orders leave no valid cursor, so the table stands on the first record again.
  return goTop();
}

Status Table::pack() {
  if (Status s = goCold(); !s) return s;
  if (!isExclusive())
    return Status::error(StatusCode::Invalid, "pack needs an exclusive open: " + path());
  auto count = recCount();
  if (!count) return count.status();
  const DbfHeader& header = m_dbf->header();
  // The kept records go to a new file beside the table, which is renamed over it: a crash
  // leaves either the old table or the packed one.
  const std::string target = path() + ".pak";
  auto out = m_fs.open(target, OpenMode::CreateTruncate);
  if (!out) return out.status();
  File& file = **out;
  // The whole header, field descriptors included, is copied from disk. Only its fixed part is
  // rewritten once the number of kept records is known.
  std::string head(header.headerLength, '\0');
  auto got = m_dbf->file().readAt(0, head.data(), head.size());
  Status s = got.status();
  if (s && *got != head.size())
    s = Status::error(StatusCode::Corrupt, "header cut short: " + path());
  if (s) s = file.lock(locks::kOpenMode, 1, LockType::Write, false);
  std::uint32_t kept = 0;
  if (s) {
    const std::size_t length = header.recordLength;
    std::vector<char> block(std::max<std::size_t>(1, (1 << 20) / length) * length);
    std::vector<char> keep;
    keep.reserve(block.size());
    std::uint64_t at = header.headerLength;
    // Each block's kept records are written one after another from the end of the header. With a
    // length of 50 and record 2 of three deleted, records 1 and 3 land at headerLength and
    // headerLength + 50.
    for (std::uint32_t first = 1; first <= *count && s;) {
      const auto want = static_cast<std::uint32_t>(
          std::min<std::size_t>(block.size() / length, *count - first + 1));
      auto n = m_dbf->readRecords(first, want, block.data());
      if (!n) {
        s = n.status();
        break;
      }
      if (*n == 0) {
        s = Status::error(StatusCode::Corrupt, "records end early in " + path());
        break;
      }
      keep.clear();
      for (std::uint32_t i = 0; i < *n; ++i) {
        const char* rec = block.data() + static_cast<std::size_t>(i) * length;
        if (rec[0] == '*') continue;
        keep.insert(keep.end(), rec, rec + length);
        ++kept;
      }
      if (!keep.empty()) s = file.writeAt(at, keep.data(), keep.size());
      at += keep.size();
      first += *n;
    }
    const char eof = 0x1A;
    // The end marker follows the last kept record.
    if (s) s = file.writeAt(at, &eof, 1);
    if (s) {
      // The fixed part carries the kept count and today's date as the update date.
      std::string fixed = header.fixedPart(kept, today());
      head.replace(0, fixed.size(), fixed);
      s = file.writeAt(0, head.data(), head.size());
    }
    if (s) s = file.sync();
    if (s) s = m_fs.rename(target, path());
  }
  // On any failure the new file is closed and removed, and the table stays as it was. The
  // removal's own error is ignored so the first error is returned.
  if (!s) {
    out->reset();
    Status removed = m_fs.remove(target);
    (void)removed;
    return s;
  }
  // `header` refers into m_dbf, so a copy is handed to adopt together with the new file.
  // countRecords then counts the records from the adopted file.
  DbfHeader copy = header;
  m_dbf->adopt(std::move(*out), std::move(copy));
  if (auto recount = m_dbf->countRecords(); !recount) return recount.status();
  if (Status r = rebuildOrders(); !r) return r;
  return goTop();
}

Status Table::zap() {
  if (Status s = goCold(); !s) return s;
  if (!isExclusive())
    return Status::error(StatusCode::Invalid, "zap needs an exclusive open: " + path());
  if (Status s = m_dbf->removeAllRecords(today()); !s) return s;
  if (Status r = rebuildOrders(); !r) return r;
  return goTop();
}

Status Table::setRelation(Table& child, std::string_view keyText, KeyCompiler& compiler) {
  // The key is compiled against this table, the parent. The child is positioned at once by
  // syncRelations.
  auto key = compiler.compile(keyText, *this);
  if (!key) return key.status();
  m_relations.push_back({&child, std::move(*key), std::string(keyText)});
  return syncRelations();
}

void Table::clearRelations() { m_relations.clear(); }

void Table::dropRelationsTo(const Table& child) {
  // Every relation into that child is removed, whatever its key.
  std::erase_if(m_relations, [&](const Relation& r) { return r.child == &child; });
}

std::vector<Table::RelationInfo> Table::relations() const {
  std::vector<RelationInfo> out;
  for (const auto& r : m_relations) out.push_back({r.child, r.keyText});
  return out;
}

// The relations are followed in the order they were set, and the first error stops the rest: later
// children are not moved.
Status Table::syncRelations() {
  for (auto& r : m_relations) {
    if (Status s = r.key->evaluate(m_relationValue); !s) return s;
    Status s = Status::ok();
    if (r.child->order() > 0) {
      // The seek is exact, so a key the child lacks leaves the child on its blank record, at EOF.
      s = r.child->seekValue(m_relationValue, false);
    } else if (r.key->type() == KeyType::Numeric) {
      const double n = m_relationValue.number;
      // The number is cut to a record number, so 3.7 goes to record 3. A value below 1 or too
      // large gives 0, which goTo turns into the blank record.
      s = r.child->goTo(n >= 1 && n < 4294967295.0 ? static_cast<std::uint32_t>(n) : 0);
    } else {
      s = Status::error(StatusCode::Invalid, "relation into " + r.child->path() +
                                                 " needs an index there or a numeric key");
    }
    if (!s) return s;
  }
  return Status::ok();
}

}  // namespace vemba::storage
