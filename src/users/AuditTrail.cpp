/*
 * Decides which fields of a changed transaction differ and appends one audit row for each.
 * auditReversal builds the record tag and walks the fixed field list through AUDITADD, which
 * filters by kind, evaluates both value expressions in the shared environment, compares their
 * texts and only then calls writeRow. writeRow selects the audit table, appends a record through
 * the shared access and hands it to fillAuditRow, which fills, commits and unlocks it. The field
 * list is built once and reused for every reversal.
 */
#include "users/AuditTrail.h"

#include <utility>

#include "base/Cp874.h"

namespace vemba::users {
namespace {

using text::th;

std::vector<AuditedField> makeFields() {
  struct Row {
    const char* oldValue;
    const char* newValue;
    const char* label;  // UTF-8
    const char* kinds;
  };
  // Each row pairs the stored-record expression with the working-value expression; a mask such as
  // "1 3      " limits the field to tags whose kind is 1 or 3.
  static const Row rows[] = {
      {"wdata->TICKET", "cTICKET", "เลขที่ใบชั่ง", "123456789"},
      {"wdata->COMPANY", "cCOMPANY", "รหัสพ่อค้า", "123456789"},
      {"wdata->REMARK1", "cREMARK1", "หมายเหตุ 1", "123456789"},
      {"wdata->STAFF", "cUser", "พนักงานชั่ง", "123456789"},
      {"wdata->TRUCK", "cTRUCK", "ทะเบียนรถ", "123456   "},
      {"dtoc(wdata->DAYIN)", "dtoc(cDAYIN)", "วันที่ชั่งเข้า", "123456   "},
      {"wdata->TMIN", "cTMIN", "เวลาชั่งเข้า", "123456   "},
      {"dtoc(wdata->DAYOUT)", "dtoc(cDAYOUT)", "วันที่ชั่งออก", "123456   "},
      {"wdata->TMOUT", "cTMOUT", "เวลาชั่งออก", "123456   "},
      {"str(wdata->WIn,5)", "str(cWIn,5)", "น้ำหนักชั่งเข้า", "123456   "},
      {"str(wdata->WOut,5)", "str(cWOut,5)", "น้ำหนักชั่งออก", "123456   "},
      {"str(wdata->SCALE,14,4)", "str(cSCALE,14,4)", "ค่าชั่ง", "123456   "},
      {"str(wdata->ADJ_W,14,4)", "str(cADJ_W,14,4)", "ปรับน้ำหนัก", "12345    "},
      {"str(wdata->ADJ_M,14,4)", "str(cADJ_M,14,4)", "หักเงินอื่นๆ", "12345    "},
      {"str(wdata->MOVE,14,4)", "str(cMOVE,14,4)", "ค่าลง", "12345    "},
      {"wdata->REMARK2", "cREMARK2", "หมายเหตุ 2", "12345 789"},
      {"dtoc(wdata->date)", "dtoc(cdate)", "วันที่บันทึก", "      789"},
      {"wdata->time", "ctime", "เวลาที่บันทึก", "      789"},
      {"str(wdata->amount,10,2)", "str(cAmount,10,2)", "จำนวน", "      789"},
      {"wdata->FARMER", "cFARMER", "รหัสผู้ขาย", "1 3      "},
      {"wdata->FMName", "cFMName", "ชื่อผู้ขาย", "1 3      "},
      {"wdata->REMARK3", "cREMARK3", "หมายเหตุ 3", "1 3      "},
      {"str(wdata->PRICE,14,4)", "str(cPRICE,14,4)", "ราคา", "1 3      "},
  };
  std::vector<AuditedField> fields;
  // Labels are converted from UTF-8 to CP874 once, here, because DESCRIP holds CP874 text.
  for (const Row& r : rows) fields.push_back({r.oldValue, r.newValue, th(r.label), r.kinds});
  return fields;
}

// A field of the stored record named alone ("wdata->STAFF"), whose text is the field's width.
bool isStoredField(std::string_view expression) {
  // Only a bare field reference counts: "wdata->STAFF" passes, "str(wdata->WIn,5)" and
  // "dtoc(wdata->DAYIN)" fail the prefix test, and "wdata->A+1" fails the character test.
  constexpr std::string_view kRecord = "wdata->";
  if (expression.substr(0, kRecord.size()) != kRecord) return false;
  const std::string_view name = expression.substr(kRecord.size());
  return !name.empty() && name.find_first_not_of(
                              "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_") ==
                              std::string_view::npos;
}

}  // namespace

const std::vector<AuditedField>& auditedFields() {
  // A function-local static, built on the first call and shared by every later call.
  static const std::vector<AuditedField> fields = makeFields();
  return fields;
}

std::string auditTag(int kind, std::string_view ticket) {
  return std::to_string(kind) + "-" + std::string(ticket);
}

AuditTrail::AuditTrail(storage::Workspace& workspace, storage::SharedAccess& access,
                       const platform::Clock& clock, const std::string& user,
                       const expr::Environment& env)
    : m_workspace(workspace), m_access(access), m_clock(clock), m_user(user), m_env(env) {}

Result<std::string> AuditTrail::valueText(std::string_view expression) {
  expr::Error error;
  auto compiled = expr::Expression::compile(expression, m_env, &error);
  if (!compiled) return compiled.status();
  auto value = compiled->evaluate();
  if (!value) return value.status();
  if (value->isText()) return std::string(value->text());
  return expr::displayText(*value);
}

Status AuditTrail::AUDITADD(std::string_view recordTag, std::string_view oldValue,
                            std::string_view newValue, std::string_view label,
                            std::string_view kinds) {
  // The tag's first character is its kind digit: tag "4-000123" is audited under mask "123456   "
  // but skipped under "1 3      "; an empty tag writes nothing.
  if (recordTag.empty() || kinds.find(recordTag.front()) == std::string_view::npos) {
    return Status::ok();
  }
  auto before = valueText(oldValue);
  if (!before) return before.status();
  auto after = valueText(newValue);
  if (!after) return after.status();
  // A stored character field holds the new value cut to its width ("SOMPONG" is kept as
  // "SOMPON" in a six-character STAFF); compared whole, the same value would read as changed.
  std::string_view compared = *after;
  if (isStoredField(oldValue)) compared = compared.substr(0, before->size());
  // Trailing blanks are ignored on both sides, so "ABC   " and "ABC" count as equal and no row is
  // written.
  if (text::trimRight(*before) == text::trimRight(compared)) return Status::ok();
  return writeRow(recordTag, *before, *after, label);
}

Status AuditTrail::writeRow(std::string_view tag, std::string_view oldText,
                            std::string_view newText, std::string_view label) {
  if (!m_workspace.select(kAuditAlias)) {
    return Status::error(StatusCode::NotFound, "the audit table is not open");
  }
  storage::Table& audit = *m_workspace.selected();
  // When the append fails, its reason comes from the access's lastFailure and no row is filled.
  if (!m_access.ADD_REC(0)) return m_access.lastFailure();
  return fillAuditRow(audit, m_clock.now(), {tag, m_user, label, oldText, newText});
}

Status fillAuditRow(storage::Table& audit, const DateTime& now, const AuditRowText& row) {
  Status s = Status::ok();
  // Once a step fails, every later put does nothing, so s keeps the first error; a missing field
  // yields Invalid naming that field.
  auto put = [&](const char* name, std::string_view value) {
    if (!s) return;
    const auto field = audit.fieldIndex(name);
    if (!field) {
      s = Status::error(StatusCode::Invalid, std::string("the audit table has no field ") + name);
      return;
    }
    s = audit.putText(*field, value);
  };
  if (const auto date = audit.fieldIndex("DATE")) {
    s = audit.putDate(*date, now.date);
  } else {
    s = Status::error(StatusCode::Invalid, "the audit table has no field DATE");
  }
  put("TIME", now.timeText());
  put("TICKET", row.tag);
  put("STAFF", row.staff);
  put("DESCRIP", row.label);
  put("OLDDATA", row.oldText);
  put("NEWDATA", row.newText);
  // Commits only when every field was stored; unlock runs in every case, and a fill or commit
  // error takes precedence over the unlock's status.
  if (s) s = audit.commit();
  Status unlocked = audit.unlock();
  return s ? unlocked : s;
}

Status AuditTrail::auditReversal(int kind, std::string_view ticket) {
  // The tag is built once for all fields; the loop stops at the first failing field, so the fields
  // after it are neither compared nor written.
  const std::string tag = auditTag(kind, ticket);
  for (const AuditedField& f : auditedFields()) {
    if (Status s = AUDITADD(tag, f.oldValue, f.newValue, f.label, f.kinds); !s) return s;
  }
  return Status::ok();
}

}  // namespace vemba::users
