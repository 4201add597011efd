// Table: moving the current record (top, bottom, skip, goto, seek) in the active order.

#include <cstring>

#include "storage/Table.h"

namespace vemba::storage {

void Table::standOn(std::uint32_t recno) {
  m_recno = recno;
  m_eof = false;
  m_bof = false;
  m_loaded = false;
  m_rec = m_buffer.data();
}

Status Table::standOnBlank() {
  auto count = recCount();
  if (!count) return count.status();
  m_recno = *count + 1;
  m_eof = true;
  m_bof = *count == 0;
  m_loaded = false;
  m_rec = m_buffer.data();
  m_cursorPlaced = false;
  m_cursor.recno = 0;
  return Status::ok();
}

// Stands on the record an index entry names, or on the blank record when there is none.
Status Table::markFromIndex(Result<std::uint32_t> recno) {
  if (!recno) return recno.status();
  if (*recno == 0) return standOnBlank();
  auto count = countAtLeast(*recno);
  if (!count) return count.status();
  if (*recno > *count) {
    return Status::error(StatusCode::Corrupt, "index " + index(m_active).path() + " names record " +
                                                  std::to_string(*recno) +
                                                  " past the end of the table");
  }
  standOn(*recno);
  m_cursorPlaced = true;
  return Status::ok();
}

// Puts the active order's cursor on the current record's entry. When the record has no entry
// (its key is not in the index) the cursor stands on the entry after where it would be.
Status Table::placeCursor() {
  if (m_cursorPlaced && m_cursor.recno == m_recno) return Status::ok();
  if (!m_loaded) {
    if (Status s = load(); !s) return s;
  }
  NtxIndex& idx = index(m_active);
  bool included = true;
  if (Status s = idx.currentKey(m_seekKey, included); !s) return s;
  auto exact = idx.find(m_cursor, m_seekKey, m_recno);
  if (!exact) return exact.status();
  m_cursorPlaced = *exact;
  return Status::ok();
}

Status Table::afterMove(Status moved) {
  if (!moved) return moved;
  return syncRelations();
}

Status Table::goTop() {
  if (Status s = goCold(); !s) return s;
  m_found = false;
  if (m_active > 0) {
    Status s = markFromIndex(index(m_active).first(m_cursor));
    if (s && m_eof) m_bof = true;
    return afterMove(std::move(s));
  }
  auto count = recCount();
  if (!count) return count.status();
  if (*count == 0) return afterMove(standOnBlank());
  standOn(1);
  return afterMove(Status::ok());
}

Status Table::goBottom() {
  if (Status s = goCold(); !s) return s;
  m_found = false;
  if (m_active > 0) {
    Status s = markFromIndex(index(m_active).last(m_cursor));
    if (s && m_eof) m_bof = true;
    return afterMove(std::move(s));
  }
  auto count = recCount();
  if (!count) return count.status();
  if (*count == 0) return afterMove(standOnBlank());
  standOn(*count);
  return afterMove(Status::ok());
}

Status Table::goTo(std::uint32_t recno) {
  if (Status s = goCold(); !s) return s;
  m_found = false;
  m_cursorPlaced = false;
  auto count = countAtLeast(recno);
  if (!count) return count.status();
  if (recno == 0 || recno > *count) {
    Status s = standOnBlank();
    if (s) m_bof = *count == 0;
    return afterMove(std::move(s));
  }
  standOn(recno);
  return afterMove(Status::ok());
}

// Moves n (more than one) entries in the active order in one read of the index, which passes
// over whole leaf pages by their key counts: a jump far down a long order reads no records.
Status Table::skipInOrder(long n) {
  NtxIndex& idx = index(m_active);
  if (n > 0) {
    if (m_eof) return Status::ok();
    if (Status s = placeCursor(); !s) return s;
    if (!m_cursorPlaced) {
      // The record has no entry: the cursor already stands on the entry after it, a step on.
      if (m_cursor.recno == 0 || --n == 0) return markFromIndex(m_cursor.recno);
    }
    return markFromIndex(idx.skip(m_cursor, n));
  }
  if (!m_eof) {
    if (Status s = placeCursor(); !s) return s;
  } else {
    m_cursor.recno = 0;  // from the blank record: the first step back is the last entry
  }
  auto r = idx.skip(m_cursor, n);
  if (!r) return r.status();
  if (*r != 0) return markFromIndex(*r);
  // Before the first entry: stand on the first record (the blank one when the order is
  // empty), BOF.
  if (Status s = markFromIndex(idx.first(m_cursor)); !s) return s;
  m_bof = true;
  return Status::ok();
}

Result<std::uint64_t> Table::rowInOrder() {
  if (Status s = goCold(); !s) return s;
  if (m_active == 0) {
    return Status::error(StatusCode::Invalid, "rows are counted in an order: " + path());
  }
  if (m_eof) {
    m_cursor.recno = 0;
    m_cursorPlaced = false;
  } else if (Status s = placeCursor(); !s) {
    return s;
  }
  return index(m_active).countBefore(m_cursor);
}

Status Table::skip(long n) {
  if (Status s = goCold(); !s) return s;
  m_found = false;
  if (n == 0) {
    m_loaded = false;
    return afterMove(Status::ok());
  }
  if (m_active > 0 && (n > 1 || n < -1)) {
    Status s = skipInOrder(n);
    if (s && n > 0) m_bof = false;
    return afterMove(std::move(s));
  }
  if (n > 0) {
    for (long i = 0; i < n && !m_eof; ++i) {
      if (m_active > 0) {
        if (Status s = placeCursor(); !s) return s;
        NtxIndex& idx = index(m_active);
        Status s =
            m_cursorPlaced ? markFromIndex(idx.next(m_cursor)) : markFromIndex(m_cursor.recno);
        if (!s) return s;
      } else {
        auto count = countAtLeast(m_recno + 1);
        if (!count) return count.status();
        if (m_recno + 1 > *count) {
          if (Status s = standOnBlank(); !s) return s;
        } else {
          standOn(m_recno + 1);
        }
      }
    }
    m_bof = false;
    return afterMove(Status::ok());
  }
  for (long i = 0; i < -n; ++i) {
    if (m_active > 0) {
      NtxIndex& idx = index(m_active);
      Result<std::uint32_t> r = 0u;
      if (m_eof) {
        r = idx.last(m_cursor);
      } else {
        if (Status s = placeCursor(); !s) return s;
        r = idx.prev(m_cursor);
      }
      if (!r) return r.status();
      if (*r == 0) {
        // Before the first entry: stand on the first record (the blank one when the order
        // is empty), BOF.
        if (Status s = markFromIndex(idx.first(m_cursor)); !s) return s;
        m_bof = true;
        break;
      }
      if (Status s = markFromIndex(*r); !s) return s;
    } else {
      if (m_eof) {
        auto count = recCount();
        if (!count) return count.status();
        if (*count == 0) {
          m_bof = true;
          break;
        }
        standOn(*count);
        continue;
      }
      if (m_recno <= 1) {
        m_bof = true;
        break;
      }
      standOn(m_recno - 1);
    }
  }
  if (!m_bof) m_eof = false;
  return afterMove(Status::ok());
}

Status Table::seek(std::string_view key, bool soft) {
  if (Status s = goCold(); !s) return s;
  if (m_active == 0) {
    return Status::error(StatusCode::Invalid, "seek needs an index: " + path());
  }
  NtxIndex& idx = index(m_active);
  auto r = idx.seek(m_cursor, key);
  if (!r) return r.status();
  const std::size_t len = std::min<std::size_t>(key.size(), idx.header().keySize);
  const bool found = *r != 0 && std::memcmp(m_cursor.key.data(), key.data(), len) == 0;
  Status s = Status::ok();
  if (found || (soft && *r != 0)) {
    s = markFromIndex(*r);
  } else {
    s = standOnBlank();
  }
  m_found = found;
  return afterMove(std::move(s));
}

Status Table::seekValue(const KeyValue& value, bool soft) {
  if (m_active == 0) {
    return Status::error(StatusCode::Invalid, "seek needs an index: " + path());
  }
  const KeyFormat& format = index(m_active).format();
  if (format.type == KeyType::Character) return seek(value.text, soft);
  std::string key;
  if (Status s = encodeKey(format, value, key); !s) return s;
  return seek(key, soft);
}

}  // namespace vemba::storage
