#include "users/SignIn.h"

#include "base/Cp874.h"
#include "platform/TextCipher.h"
#include "users/Employee.h"

namespace vemba::users {

std::string passwordText(std::string_view typed) {
  return text::padRight(text::upper(typed), kPasswordWidth);
}

bool USERCHK(app::Services& services, std::string_view code, std::string_view password) {
  const std::string key = text::padRight(text::upper(text::trimRight(code)), kCodeWidth);
  const std::string enciphered = platform::ENCRYPT(passwordText(password));

  EmployeeLookup lookup(services);
  storage::Table* employees = lookup.open();
  if (employees == nullptr) return false;
  if (!employees->seek(key) || !employees->found()) return false;
  // A record marked deleted no longer signs in: deleting an employee is how a yard takes
  // away a person's access.
  auto deleted = employees->deleted();
  if (!deleted || *deleted) return false;
  auto record = readEmployee(*employees);
  if (!record || record->password != enciphered) return false;
  services.session.CUSER = text::trim(record->code);
  services.session.CTRUSTEE = record->trustee;
  return true;
}

}  // namespace vemba::users
