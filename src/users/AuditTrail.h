#pragma once
// The audit trail: when a posted transaction is changed or delete-marked, one row per field
// whose value changes goes to the `Audit` table (date, time, record, user, label, old and new
// value as text). The status reversal hands each audited field over (`AUDITADD`); the rows are
// read by the audit list (AuditList.h).

#include <string>
#include <string_view>
#include <vector>

#include "expr/Expression.h"
#include "base/Status.h"
#include "platform/Clock.h"
#include "storage/SharedAccess.h"
#include "storage/Workspace.h"

namespace vemba::users {

// The alias of the audit table, and its name in messages.
inline constexpr const char* kAuditAlias = "Audit";

// One audited field: the stored value and the working value as text expressions, the label
// written to DESCRIP (CP874) and the kinds it applies to: a nine-character mask in which
// position k holds the digit k when kind k is audited, else a blank.
struct AuditedField {
  std::string oldValue;
  std::string newValue;
  std::string label;
  std::string kinds;
};

// The audited fields in the order they are compared: identity first (ticket, merchant, first
// remark, user), then the weighing fields, the money fields and those of kinds 1 and 3.
const std::vector<AuditedField>& auditedFields();

class AuditTrail {
 public:
  // `env` evaluates the value expressions (the stored record through "wdata->…", the working
  // values and `cUser`); `user` is the signed-in user's code (`CUSER`), read at each row.
  // Everything must outlive this object. The `Audit` table must be open in `workspace`
  // whenever a row is written.
  AuditTrail(storage::Workspace& workspace, storage::SharedAccess& access,
             const platform::Clock& clock, const std::string& user,
             const expr::Environment& env);

  // `AUDITADD`: when the first character of `recordTag` occurs in `kinds`, evaluates both
  // expressions and, when their texts differ (trailing blanks ignored), appends a row
  // (waiting for the append and the lock as long as it takes): DATE today, TIME now, TICKET
  // the tag, STAFF the user, DESCRIP the label, OLDDATA and NEWDATA the two values, each cut
  // to its field. The selected table is `Audit` afterwards when a row was written. An
  // expression that fails is reported to the program's error handler and nothing is written;
  // the result is then not ok.
  Status AUDITADD(std::string_view recordTag, std::string_view oldValue,
                  std::string_view newValue, std::string_view label, std::string_view kinds);

  // Hands every audited field to AUDITADD for a record of `kind` (1-9) whose stored document
  // number is `ticket`; the record tag is the kind digit, "-" and the number. Stops at the
  // first failure.
  Status auditReversal(int kind, std::string_view ticket);

 private:
  Result<std::string> valueText(std::string_view expression);
  Status writeRow(std::string_view tag, std::string_view oldText, std::string_view newText,
                  std::string_view label);

  storage::Workspace& m_workspace;
  storage::SharedAccess& m_access;
  const platform::Clock& m_clock;
  const std::string& m_user;
  const expr::Environment& m_env;
};

// The record tag of kind `kind` and document number `ticket`: "1-000123".
std::string auditTag(int kind, std::string_view ticket);

// The texts of one audit row (CP874); each is cut to its field when stored.
struct AuditRowText {
  std::string_view tag;    // TICKET: the record changed
  std::string_view staff;  // STAFF: who changed it
  std::string_view label;  // DESCRIP
  std::string_view oldText;
  std::string_view newText;
};

// Fills the just appended, locked current record of the audit table with one row dated `now`,
// commits it and releases the lock.
Status fillAuditRow(storage::Table& audit, const DateTime& now, const AuditRowText& row);

}  // namespace vemba::users
