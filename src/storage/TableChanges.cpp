// Table: changing records (field values, delete marks, append), writing them back with their
// index entries, commit, and locks.

#include <cstring>

#include "storage/FieldCodec.h"
#include "storage/SyncTogether.h"
#include "storage/Table.h"

namespace vemba::storage {

// Makes three checks in order before any change is made to the buffer: the table is not read-only,
// the table is not on the blank record past the end (m_eof), and the current record is locked. The
// first that fails is returned.
Status Table::requireWritable() {
  if (isReadOnly()) return Status::error(StatusCode::Invalid, "table is open read-only: " + path());
  if (m_eof) {
    return Status::error(StatusCode::Invalid, "no record to change at the end of " + path());
  }
  if (!m_dbf->isLocked(m_recno)) {
    return Status::error(StatusCode::Invalid, "record " + std::to_string(m_recno) +
                                                  " is changed without its lock: " + path());
  }
  return Status::ok();
}

// The first change to a record remembers each index's key of the record as it was.
Status Table::beginChange() {
  // Leaves the buffer and m_hot untouched when the record may not be changed, so a refused put
  // changes nothing.
  if (Status s = requireWritable(); !s) return s;
  // The old keys below are taken from the current record, so it must be in the buffer before they
  // are read.
  if (!m_loaded) {
    if (Status s = load(); !s) return s;
  }
  // Only the first change after the record was loaded or written takes the old keys. Later changes
  // keep them, so goCold compares against the entry the index still holds, not against an
  // in-between value.
  if (m_hot) return Status::ok();
  // An appended record has no index entries yet, so there is nothing old to remember; goCold
  // inserts its keys instead.
  if (!m_appended) {
    m_oldKeys.resize(m_orders.size());
    m_oldIncluded.resize(m_orders.size());
    for (std::size_t i = 0; i < m_orders.size(); ++i) {
      bool included = true;
      // `included` comes back false when an order's FOR condition leaves the record out of that
      // index.
      if (Status s = m_orders[i]->currentKey(m_oldKeys[i], included); !s) return s;
      m_oldIncluded[i] = included ? 1 : 0;
    }
  }
  m_hot = true;
  return Status::ok();
}

Status Table::putText(int field, std::string_view value) {
  auto f = fieldOf(field);
  if (!f) return f.status();
  if (Status s = beginChange(); !s) return s;
  // Longer text is cut to the field length and shorter text is padded with spaces. For example,
  // "ab" in a field of length 5 is stored as "ab   ". No type is asked of fieldOf, so any field
  // takes the raw bytes.
  const std::size_t n = std::min<std::size_t>(value.size(), (*f)->length);
  std::memcpy(m_buffer.data() + (*f)->offset, value.data(), n);
  std::memset(m_buffer.data() + (*f)->offset + n, ' ', (*f)->length - n);
  return Status::ok();
}

Status Table::putNumber(int field, double value) {
  auto f = fieldOf(field, 'N');
  if (!f) return f.status();
  char text[32];
  // The number is formatted before beginChange, so a value that does not fit fails without marking
  // the record changed.
  if (!codec::formatNumber(value, (*f)->length, (*f)->decimals, text)) {
    return Status::error(StatusCode::Invalid, "the number does not fit field " + (*f)->name +
                                                  " (" + std::to_string((*f)->length) + "," +
                                                  std::to_string((*f)->decimals) + ")");
  }
  if (Status s = beginChange(); !s) return s;
  std::memcpy(m_buffer.data() + (*f)->offset, text, (*f)->length);
  return Status::ok();
}

Status Table::putDate(int field, Date value) {
  auto f = fieldOf(field, 'D');
  if (!f) return f.status();
  if (Status s = beginChange(); !s) return s;
  codec::formatDate(value, m_buffer.data() + (*f)->offset);
  return Status::ok();
}

Status Table::putLogical(int field, bool value) {
  auto f = fieldOf(field, 'L');
  if (!f) return f.status();
  if (Status s = beginChange(); !s) return s;
  m_buffer[(*f)->offset] = value ? 'T' : 'F';
  return Status::ok();
}

Status Table::deleteRecord() {
  if (Status s = beginChange(); !s) return s;
  // The first byte of a record is its delete mark; pack drops the records whose mark is '*'.
  m_buffer[0] = '*';
  return Status::ok();
}

Status Table::recall() {
  if (Status s = beginChange(); !s) return s;
  m_buffer[0] = ' ';
  return Status::ok();
}

// Writes the changed record, then moves each index entry whose key (or condition) changed.
Status Table::goCold() {
  if (!m_hot) return Status::ok();
  m_hot = false;
  const bool appended = m_appended;
  m_appended = false;
  // The record's keys may change below, so the cursor can no longer be trusted to stand on its
  // entry.
  m_cursorPlaced = false;
  if (Status s = m_dbf->writeRecord(m_recno, m_buffer.data()); !s) return s;
  Status result = Status::ok();
  // A failing index does not stop the others from being brought up to date; the first error is the
  // one returned.
  for (std::size_t i = 0; i < m_orders.size(); ++i) {
    bool included = true;
    Status s = m_orders[i]->currentKey(m_newKey, included);
    if (s) {
      if (appended) {
        if (included) s = m_orders[i]->update(nullptr, &m_newKey, m_recno);
      } else {
        const bool wasIncluded = m_oldIncluded[i] != 0;
        // An entry is touched only when the inclusion or the key changed. A record that now fails
        // the condition gets update(old, nullptr), which takes its entry out; one that now passes
        // gets update(nullptr, new).
        if (wasIncluded != included || (included && m_oldKeys[i] != m_newKey)) {
          s = m_orders[i]->update(wasIncluded ? &m_oldKeys[i] : nullptr,
                                  included ? &m_newKey : nullptr, m_recno);
        }
      }
    }
    if (result && !s) result = s;
  }
  return result;
}

Status Table::flushRecord() { return goCold(); }

Status Table::append() {
  if (Status s = goCold(); !s) return s;
  if (isReadOnly()) return Status::error(StatusCode::Invalid, "table is open read-only: " + path());
  auto recno = m_dbf->appendBlank(today());
  if (!recno) return recno.status();
  // Only the new record keeps a lock.
  if (Status s = m_dbf->unlockAllBut(*recno); !s) return s;
  standOn(*recno);
  // The record is marked hot and appended, so the next write-back stores the blank record and
  // inserts its keys even if no field is set.
  std::memset(m_buffer.data(), ' ', m_buffer.size());
  m_loaded = true;
  m_hot = true;
  m_appended = true;
  m_found = false;
  m_cursorPlaced = false;
  return afterMove(Status::ok());
}

Status Table::commit() {
  Status s = goCold();
  std::vector<std::function<Status()>> flushes;
  // The table file and each index that needs it are handed to syncTogether as one set. An error
  // from writing the record back is reported before an error from syncing.
  if (m_dbf->needsSync()) flushes.emplace_back([this] { return m_dbf->sync(); });
  for (auto& order : m_orders) {
    if (order->needsSync()) flushes.emplace_back([&order] { return order->sync(); });
  }
  if (Status synced = syncTogether(flushes); s && !synced) s = synced;
  return s;
}

Status Table::lockRecord() {
  if (Status s = goCold(); !s) return s;
  if (m_eof) return Status::error(StatusCode::Invalid, "no record to lock at the end of " + path());
  if (Status s = m_dbf->lockRecord(m_recno); !s) return s;
  if (Status s = m_dbf->unlockAllBut(m_recno); !s) return s;
  // Makes the next read load the record again rather than use the buffer.
  m_loaded = false;  // another station may have changed it before we held the lock
  return Status::ok();
}

Status Table::lockFile() {
  if (Status s = goCold(); !s) return s;
  if (Status s = m_dbf->lockFile(); !s) return s;
  m_loaded = false;
  return Status::ok();
}

Status Table::unlock() {
  Status s = goCold();
  // The locks are released even when the write-back failed; the write-back error is kept first.
  if (Status u = m_dbf->unlockAll(); s && !u) s = u;
  return s;
}

}  // namespace vemba::storage
