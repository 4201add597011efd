/*
 * Checks and stores a new password on the employee record read at construction. accept normalises
 * all three typed fields with passwordText, so letter case and trailing blanks do not matter,
 * compares the old one with the deciphered stored password and writes the enciphered new one
 * through writeEmployeeField.
 */
#include "users/PasswordChange.h"

#include "base/Cp874.h"
#include "platform/TextCipher.h"
#include "users/SignIn.h"

namespace vemba::users {

PasswordChange::PasswordChange(app::Services& services, storage::Table& employees)
    : m_services(services), m_employees(employees) {
  auto record = readEmployee(employees);
  m_loaded = record.isOk();
  if (m_loaded) m_record = std::move(*record);
}

std::string PasswordChange::title() const {
  return "  " + text::trim(m_record.code) + " - " + text::trim(m_record.name);
}

PasswordChange::Outcome PasswordChange::accept() {
  const std::string title = text::th("  ส่วนการกำหนดรหัสผ่าน");
  const std::string fresh = passwordText(newPassword);
  auto say = [&](Outcome outcome, const char* utf8) {
    m_services.sounds.beep();
    m_services.messages.alert(text::th(utf8), title);
    return outcome;
  };
  if (fresh != passwordText(repeated)) return say(Outcome::NotRepeated, "การทวนรหัสใหม่ไม่ถูกต้อง");
  // A blank stored password means none is set, so any old password is accepted.
  const bool noneSet = text::trim(m_record.password).empty();
  if (!noneSet && platform::DECRYPT(m_record.password) != passwordText(oldPassword)) {
    return say(Outcome::WrongOld, "ระบุรหัสเดิมไม่ถูกต้อง");
  }
  Status written =
      writeEmployeeField(m_employees, "PASS_W", platform::ENCRYPT(fresh));
  if (!written) return say(Outcome::Failed, "ไม่สามารถบันทึกรหัสผ่านใหม่ได้");
  // The remembered password follows the store, so a later accept checks the old password against
  // the new one.
  m_record.password = platform::ENCRYPT(fresh);
  return say(Outcome::Changed, "การเปลี่ยนรหัสใหม่เรียบร้อย");
}

}  // namespace vemba::users
