#include "users/AuditRows.h"

#include <algorithm>

#include "base/Cp874.h"

namespace vemba::users {

std::vector<std::string> auditCells(const AuditRecord& r) {
  return {r.date.toDmy(), r.time, r.ticket, r.staff, r.descrip, r.olddata, r.newdata};
}

Status AuditRows::attach(storage::Table* table) {
  m_table = table;
  return reload();
}

Status AuditRows::reload() {
  m_recnos.clear();
  m_rowOf.clear();
  if (m_table == nullptr) return Status::ok();
  Status s = Status::ok();
  if (m_table->order() > 0) {
    s = m_table->index(m_table->order())
            .walk([this](std::string_view, std::uint32_t recno, int) {
              m_rowOf[recno] = static_cast<std::int64_t>(m_recnos.size());
              m_recnos.push_back(recno);
              return Status::ok();
            });
  } else {
    auto count = m_table->recCount();
    if (!count) return count.status();
    for (std::uint32_t r = 1; r <= *count; ++r) {
      m_rowOf[r] = static_cast<std::int64_t>(m_recnos.size());
      m_recnos.push_back(r);
    }
  }
  return s;
}

Result<std::string_view> AuditRows::bytes(std::int64_t n) {
  if (Status s = m_table->copyRecord(recnoOf(n), m_copy); !s) return s;
  return m_copy.record();
}

Result<AuditRecord> AuditRows::record(std::int64_t n) {
  if (auto read = bytes(n); !read) return read.status();
  AuditRecord r;
  r.deleted = m_copy.deleted();
  const auto& fields = m_table->fields();
  for (int i = 0; i < static_cast<int>(fields.size()); ++i) {
    const storage::FieldInfo& f = fields[static_cast<std::size_t>(i)];
    if (f.name == "DATE") {
      r.date = m_copy.date(i);
      continue;
    }
    std::string* into = f.name == "TIME"      ? &r.time
                        : f.name == "TICKET"  ? &r.ticket
                        : f.name == "STAFF"   ? &r.staff
                        : f.name == "DESCRIP" ? &r.descrip
                        : f.name == "OLDDATA" ? &r.olddata
                        : f.name == "NEWDATA" ? &r.newdata
                                              : nullptr;
    if (into != nullptr) *into = text::trimRight(m_copy.bytes(i));
  }
  return r;
}

grid::GridRow AuditRows::readRow(std::int64_t n) {
  auto r = record(n);
  if (!r) return {{std::string(), std::string(), std::string(), std::string(), std::string(),
                   std::string(), r.status().message()},
                  false};
  return {auditCells(*r), r->deleted};
}

std::int64_t AuditRows::position() {
  if (m_table == nullptr || m_table->eof()) return rowCount();
  const auto it = m_rowOf.find(m_table->recNo());
  return it == m_rowOf.end() ? rowCount() : it->second;
}

void AuditRows::goTo(std::int64_t n) {
  if (m_table == nullptr) return;
  Status s = n >= 0 && n < rowCount() ? m_table->goTo(recnoOf(n)) : m_table->goTo(0);
  (void)s;
}

bool AuditRows::seek(std::string_view key, bool soft) {
  if (m_table == nullptr) return false;
  Status s = m_table->seek(key, soft);
  return s && m_table->found();
}

}  // namespace vemba::users
