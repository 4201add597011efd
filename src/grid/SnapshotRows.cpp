/*
 * Reads the record numbers of the table's order into a vector and builds a map from record number
 * back to row. Rows are read through a record copy, and position() is answered through the map;
 * only goTo and seek move the table.
 */
#include "grid/SnapshotRows.h"

namespace vemba::grid {

Status SnapshotRows::attach(storage::Table* table) {
  m_table = table;
  return reload();
}

Status SnapshotRows::reload() {
  m_recnos.clear();
  m_rowOf.clear();
  if (m_table == nullptr) return Status::ok();
  // Each record's row is the vector's size before the push, so m_rowOf and m_recnos stay inverse
  // to each other.
  auto keep = [this](std::uint32_t recno) {
    m_rowOf[recno] = static_cast<std::int64_t>(m_recnos.size());
    m_recnos.push_back(recno);
  };
  // With an active order, the index walk gives record numbers in key order; without one, the rows
  // are records 1 to recCount in file order.
  if (m_table->order() > 0) {
    return m_table->index(m_table->order())
        .walk([&keep](std::string_view, std::uint32_t recno, int) {
          keep(recno);
          return Status::ok();
        });
  }
  auto count = m_table->recCount();
  if (!count) return count.status();
  for (std::uint32_t r = 1; r <= *count; ++r) keep(r);
  return Status::ok();
}

Result<const storage::RecordCopy*> SnapshotRows::copy(std::int64_t n) {
  if (Status s = m_table->copyRecord(recnoOf(n), m_copy); !s) return s;
  return &m_copy;
}

GridRow SnapshotRows::readRow(std::int64_t n) {
  auto read = copy(n);
  if (!check(read.status())) return {};
  return {m_cells(*m_table, **read), (*read)->deleted()};
}

std::int64_t SnapshotRows::position() {
  if (m_table == nullptr || m_table->eof()) return rowCount();
  const auto it = m_rowOf.find(m_table->recNo());
  return it == m_rowOf.end() ? rowCount() : it->second;
}

void SnapshotRows::goTo(std::int64_t n) {
  if (m_table == nullptr) return;
  // Outside the rows it calls goTo(0), the same call TablePlace::restore makes for a place past
  // the end.
  check(n >= 0 && n < rowCount() ? m_table->goTo(recnoOf(n)) : m_table->goTo(0));
}

bool SnapshotRows::seek(std::string_view key, bool soft) {
  if (m_table == nullptr || m_table->order() == 0) return false;
  return check(m_table->seek(key, soft)) && m_table->found();
}

}  // namespace vemba::grid
