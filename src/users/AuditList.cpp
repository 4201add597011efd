/*
 * Works the audit window's data. It opens the Audit table through SharedAccess under kAuditAlias,
 * attaches AuditRows to it, and runs find, export and range delete over those rows. Any failed
 * open closes every table in the workspace. AUDITDEL releases the rows and closes all tables
 * before reopening the table exclusively. It then calls open() so the grid has shared rows again.
 * auditDelimited is the format AUDITSAVE writes.
 */
#include "users/AuditList.h"

#include <fstream>

#include "base/Cp874.h"
#include "users/AuditTrail.h"
#include "yard/TableCatalog.h"

namespace vemba::users {
namespace {

using text::th;

// When fromUtf8 gives nothing, only the file name is shown.
std::string shownPath(const std::filesystem::path& path) {
  return text::fromUtf8(path.string()).value_or(path.filename().string());
}

}  // namespace

// Level 6 or more enables print, copy and delete. Any lower level enables none of them.
AuditButtons auditButtonsFor(int level) {
  const bool all = level >= 6;
  return {all, all, all};
}

AuditList::AuditList(storage::Workspace& workspace, storage::SharedAccess& access,
                     Messages& messages, const platform::Clock& clock,
                     std::filesystem::path dataFolder, std::filesystem::path backupFolder)
    : m_workspace(workspace),
      m_access(access),
      m_messages(messages),
      m_clock(clock),
      m_dataFolder(std::move(dataFolder)),
      m_backupFolder(std::move(backupFolder)) {}

storage::Table* AuditList::table() const { return m_workspace.find(kAuditAlias); }

bool AuditList::openAudit(bool exclusive) {
  const yard::TableDef& def = yard::auditTable();
  // Always opens with the table definition's first index.
  if (!m_access.OPEN(m_dataFolder.string(), def.name, def.indexes[0].key, exclusive,
                     def.displayName, def.indexes[0].file, kAuditAlias)) {
    // A failed open closes every table in this workspace, not only Audit.
    Status closed = m_workspace.closeAll();
    (void)closed;
    return false;
  }
  return true;
}

bool AuditList::open() {
  // Detaching first keeps the rows from pointing at a table about to be reopened.
  m_rows.detach();
  if (!openAudit(false)) return false;
  storage::Table* audit = table();
  Status s = audit->goTop();
  // The rows are attached only when goTop succeeded.
  if (s) s = m_rows.attach(audit);
  return s.isOk();
}

void AuditList::close() {
  m_rows.detach();
  Status closed = m_workspace.closeAll();
  (void)closed;
}

bool AuditList::AUDITFIND(std::string_view searched) {
  const std::string wanted = text::upper(text::trimView(searched));
  if (wanted.empty()) return false;
  // The current row is never searched, so repeating the find moves on to the next match.
  const std::int64_t start = m_rows.position();
  for (std::int64_t n = start + 1; n < m_rows.rowCount(); ++n) {
    auto r = m_rows.record(n);
    // A read failure ends the search as if nothing matched, and the not-found message is shown.
    if (!r) break;
    const AuditRecord& a = *r;
    // The fields are joined without separators, so a match may span the end of one field and the
    // start of the next.
    const std::string joined = text::upper(a.date.toDmy() + a.time + a.ticket + a.staff +
                                           a.descrip + a.olddata + a.newdata);
    if (joined.find(wanted) != std::string::npos) {
      m_rows.goTo(n);
      return true;
    }
  }
  m_messages.info(th("ไม่พบข้อมูลตามที่ระบุ !"), th("  ส่วนการค้นหาข้อมูลการแก้ไข"));
  m_rows.goTo(start);
  return false;
}

Result<std::string> auditDelimited(AuditRows& rows, const AuditRange& range) {
  storage::Table* table = rows.table();
  if (table == nullptr) return Status::error(StatusCode::Invalid, "the audit table is not open");
  const auto dateField = table->fieldIndex("DATE");
  if (!dateField) return Status::error(StatusCode::Invalid, "the audit table has no DATE field");
  const auto& fields = table->fields();
  std::string out;
  // Every row is visited from the first, whatever the current position. Rows outside the range are
  // skipped.
  for (std::int64_t n = 0; n < rows.rowCount(); ++n) {
    auto read = rows.copy(n);
    if (!read) return read.status();
    const storage::RecordCopy& copy = **read;
    if (!range.contains(copy.date(*dateField))) continue;
    for (int i = 0; i < static_cast<int>(fields.size()); ++i) {
      if (i > 0) out += ',';
      switch (fields[static_cast<std::size_t>(i)].type) {
        case 'D':
          out += copy.date(i).toYmd();
          break;
        case 'N':
          // Numbers are trimmed on both sides, while texts lose only their trailing blanks.
          out += text::trim(copy.bytes(i));
          break;
        case 'L':
          out += copy.logical(i) ? 'T' : 'F';
          break;
        default:
          out += '"' + text::trimRight(copy.bytes(i)) + '"';
          break;
      }
    }
    out += "\r\n";
  }
  return out;
}

bool AuditList::AUDITSAVE(const AuditRange& range) {
  const Date today = m_clock.today();
  // From "dd/mm/yyyy", characters 0–1, 3–4 and 6–9 give "ddmmyyyy.TXT".
  const std::string proposed = today.toDmy().substr(0, 2) + today.toDmy().substr(3, 2) +
                               today.toDmy().substr(6, 4) + ".TXT";
  const auto file = m_messages.chooseSaveFile(
      {th("บันทึกเป็นแฟ้มข้อมูล ?"), m_backupFolder, proposed, "Audit trail", {"*.TXT"}});
  if (!file) return false;
  std::error_code ec;
  // The error_code form makes an unreadable path count as not existing instead of throwing.
  if (std::filesystem::exists(*file, ec) &&
      !m_messages.noYes(th("บันทึกทับแฟ้ม ") + shownPath(*file) + th(" เดิม ?"),
                        th("  ส่วนการบันทึกการแก้ไข"))) {
    return false;
  }
  // The text is built before the file is opened, so a read failure leaves an existing file
  // untruncated.
  auto content = auditDelimited(m_rows, range);
  bool written = false;
  if (content) {
    std::ofstream out(*file, std::ios::binary | std::ios::trunc);
    out.write(content->data(), static_cast<std::streamsize>(content->size()));
    out.close();
    // The stream's state after close reflects any failure to open, write or close.
    written = static_cast<bool>(out);
  }
  if (!written) {
    m_messages.alert(th("ไม่สามารถบันทึกแฟ้ม ") + shownPath(*file), th("  ส่วนการบันทึกการแก้ไข"));
    return false;
  }
  m_messages.info(th("ทำสำเนาบันทึกการแก้ไขแล้ว !"), th("  ส่วนทำสำเนาบันทึกการแก้ไข"));
  return true;
}

bool AuditList::AUDITDEL(const AuditRange& range) {
  if (!m_messages.noYes(th("คุณยืนยันการสั่งลบข้อมูลการแก้ไข ?"), th("  คำเตือน !"))) {
    return false;
  }
  // The list's own shared open is released before the exclusive open is tried.
  m_rows.detach();
  Status closed = m_workspace.closeAll();
  (void)closed;
  bool deleted = false;
  if (openAudit(true)) {
    storage::Table& audit = *table();
    const auto dateField = audit.fieldIndex("DATE");
    Status s = dateField ? audit.goTop()
                         : Status::error(StatusCode::Invalid, "the audit table has no DATE field");
    // Each row in the range is marked and the loop moves on. The first failure stops the loop, and
    // its status is shown below.
    while (s && !audit.eof()) {
      auto date = audit.date(*dateField);
      if (!date) {
        s = date.status();
        break;
      }
      if (range.contains(*date)) s = audit.deleteRecord();
      if (s) s = audit.skip(1);
    }
    // The table is packed only when every row was marked without failure.
    if (s) s = audit.pack();
    if (s) {
      deleted = true;
      m_messages.info(th("ทำการลบบันทึกข้อมูลการแก้ไขแล้ว !"), th("  ส่วนลบบันทึกการแก้ไข"));
    } else {
      m_messages.alert(s.message(), th("  ส่วนลบบันทึกการแก้ไข"));
    }
    closed = m_workspace.closeAll();
  }
  // The table is reopened shared in every case, even after a refused exclusive open, which had
  // already closed all tables.
  open();
  return deleted;
}

}  // namespace vemba::users
