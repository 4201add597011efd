/*
 * Implements the typed argument reads of Call, the case-insensitive function registry and the
 * assembly of the standard registry. Each typed read checks the index and the argument's kind. On
 * a mismatch it goes through wrongKind to fail(), which records the kind and description in the
 * Call and returns false, so a function body can simply return a failed read. The ranged whole()
 * builds on the plain one, which builds on number().
 */
#include "expr/Functions.h"

#include <cmath>

#include "expr/Numbers.h"
#include "base/Cp874.h"

namespace vemba::expr {

bool Call::fail(ErrorKind kind, std::string description) {
  m_failed = true;
  m_errorKind = kind;
  m_description = std::move(description);
  return false;
}

bool Call::wrongKind(std::size_t i, Kind wanted) {
  // An index past the given arguments is reported as an Empty argument, so a missing argument and
  // a wrong one get the same message.
  const Kind got = i < m_count ? m_args[i].kind() : Kind::Empty;
  return fail(ErrorKind::WrongKind,
              "argument " + std::to_string(i + 1) + " of " + std::string(m_name) + " must be a " +
                  std::string(kindName(wanted)) + ", not a " + std::string(kindName(got)));
}

bool Call::text(std::size_t i, const std::string*& out) {
  if (i >= m_count || !m_args[i].isText()) return wrongKind(i, Kind::Text);
  out = &m_args[i].text();
  return true;
}

bool Call::number(std::size_t i, double& out) {
  if (i >= m_count || !m_args[i].isNumber()) return wrongKind(i, Kind::Number);
  out = m_args[i].number();
  return true;
}

bool Call::date(std::size_t i, Date& out) {
  if (i >= m_count || !m_args[i].isDate()) return wrongKind(i, Kind::Date);
  out = m_args[i].date();
  return true;
}

bool Call::logical(std::size_t i, bool& out) {
  if (i >= m_count || !m_args[i].isLogical()) return wrongKind(i, Kind::Logical);
  out = m_args[i].logical();
  return true;
}

bool Call::whole(std::size_t i, long long& out) {
  double v = 0;
  if (!number(i, v)) return false;
  const double w = wholePart(v);
  constexpr double kLimit = 9.0e15;
  // NaN must be refused before the clamp: both comparisons below are false for NaN, so it would
  // reach the cast unchanged.
  if (std::isnan(w)) return fail(ErrorKind::BadArgument, "argument " + std::to_string(i + 1) +
                                                             " of " + std::string(m_name) +
                                                             " is not a number");
  // Clamping to ±9e15 keeps the cast within long long. For example, 1e20 becomes 9000000000000000,
  // which the ranged overload then refuses for any smaller hi.
  out = static_cast<long long>(w > kLimit ? kLimit : (w < -kLimit ? -kLimit : w));
  return true;
}

bool Call::whole(std::size_t i, long long& out, long long lo, long long hi) {
  if (!whole(i, out)) return false;
  // Both bounds are inclusive: with lo 1 and hi 10, both 1 and 10 pass.
  if (out >= lo && out <= hi) return true;
  return fail(ErrorKind::BadArgument, "argument " + std::to_string(i + 1) + " of " +
                                          std::string(m_name) + " must be from " +
                                          std::to_string(lo) + " to " + std::to_string(hi));
}

void FunctionRegistry::add(std::string_view name, int minArgs, int maxArgs, Function run) {
  // Keyed by the upper-cased name, so adding "substr" replaces "SUBSTR". The spec keeps the name
  // as given, and that name appears in argument error messages.
  m_byName[text::upper(name)] = FunctionSpec{std::string(name), minArgs, maxArgs, std::move(run)};
}

const FunctionSpec* FunctionRegistry::find(std::string_view name) const {
  const auto it = m_byName.find(text::upper(name));
  return it == m_byName.end() ? nullptr : &it->second;
}

FunctionRegistry standardFunctions() {
  // Each part adds into the same map, so if two parts register the same name, the later call wins.
  FunctionRegistry registry;
  addTextFunctions(registry);
  addNumberFunctions(registry);
  addDateFunctions(registry);
  addTableFunctions(registry);
  addValueFunctions(registry);
  addHelperFunctions(registry);
  return registry;
}

}  // namespace vemba::expr
