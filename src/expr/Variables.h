#pragma once
// A scope of public values that expressions read by name: program settings (CDRV1, FMAMOUNT),
// the working values of an open screen (cWin, cPrice) or the variables of a report run (NLINE).
// Names are case-insensitive. A value is either held here or linked to a variable that the C++
// owner keeps, so that expressions always read its current content.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "expr/Value.h"
#include "base/Status.h"

namespace vemba::expr {

class Variables {
 public:
  Variables() = default;
  Variables(const Variables&) = delete;
  Variables& operator=(const Variables&) = delete;

  // Declares `name` holding `value`, replacing any earlier value or link of that name.
  void declare(std::string_view name, Value value);
  // Declares `name` as the caller's variable. REQUIRES: *target outlives this scope or the
  // name's release.
  void link(std::string_view name, std::string* target);
  void link(std::string_view name, double* target);
  void link(std::string_view name, Date* target);
  void link(std::string_view name, bool* target);
  // Declares `name` as a value computed on each read (for state kept in another form).
  void link(std::string_view name, std::function<Value()> getter);

  // Writes a declared name. A linked name takes only a value of its variable's kind (Invalid
  // otherwise) and a computed one takes none; NotFound when the name is not declared.
  Status set(std::string_view name, const Value& value);

  // Removes the name. Expressions compiled while it existed fail when they read it.
  // Returns false when it was not declared.
  bool release(std::string_view name);

  bool contains(std::string_view name) const { return find(name).has_value(); }
  std::optional<Value> get(std::string_view name) const;

  // For the compiler: the slot of a declared name, and reading a slot (false when the name has
  // been released since).
  std::optional<std::int32_t> find(std::string_view name) const;
  bool read(std::int32_t slot, Value& out) const;

 private:
  enum class Holds : std::uint8_t { Nothing, Own, Text, Number, Date, Logical, Getter };
  struct Slot {
    Holds holds = Holds::Nothing;
    Value own;
    void* target = nullptr;
    std::function<Value()> getter;
  };
  Slot& slotFor(std::string_view name);

  std::vector<Slot> m_slots;
  std::unordered_map<std::string, std::int32_t> m_byName;  // upper-cased name -> slot
};

}  // namespace vemba::expr
