/*
 * Holds the editable rights of the employee record read at construction and stores them back. save
 * joins the values, asks keepsAnAdministrator whether the new string still leaves an
 * administrator, writes TRUSTEE and, for the signed-in user, updates the session's rights.
 */
#include "users/RightsEditor.h"

#include "base/Cp874.h"
#include "users/Administrators.h"

namespace vemba::users {

RightsEditor::RightsEditor(app::Services& services, storage::Table& employees)
    : m_services(services), m_employees(employees) {
  auto record = readEmployee(employees);
  m_loaded = record.isOk();
  if (m_loaded) m_record = std::move(*record);
  // When the read failed the trustee is empty, so every value starts at "0".
  m_values = editableRights(m_record.trustee);
}

std::string RightsEditor::title() const {
  return "  " + text::trim(m_record.code) + " : " + text::trim(m_record.name);
}

bool RightsEditor::save() {
  const std::string joined = joinRights(m_values);
  // Lowering the last administrator's right 16 would leave nobody to set rights again.
  auto marked = m_employees.deleted();
  const Result<bool> kept =
      marked ? keepsAnAdministrator(m_employees, joined, *marked) : Result<bool>(marked.status());
  if (kept && !*kept) {
    refuseLosingTheLastAdministrator(m_services.messages, text::th("  การกำหนดระดับอำนาจ"));
    return false;
  }
  Status written = kept ? writeEmployeeField(m_employees, "TRUSTEE", joined) : kept.status();
  if (!written) {
    m_services.messages.alert(text::th("ไม่สามารถบันทึกอำนาจการใช้งานได้"),
                              text::th("  การกำหนดระดับอำนาจ"));
    return false;
  }
  // USERCHK stores CUSER trimmed, so the stored code is trimmed before the comparison.
  if (text::trim(m_record.code) == m_services.session.CUSER) m_services.session.CTRUSTEE = joined;
  return true;
}

}  // namespace vemba::users
