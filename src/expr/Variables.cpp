/*
 * Keeps public values in a vector of slots, with a map from the upper-cased name to the slot
 * index, so a compiled expression can keep an index and read it through read() without looking up
 * the name. declare and every link overload go through slotFor, which reuses the name's existing
 * slot or appends a new one. release empties a slot but keeps its index and map entry, so a later
 * declare of that name lands in the same slot and readers holding that index see the new value.
 * set and read dispatch on what the slot holds and cast the untyped target back to the type its
 * link recorded.
 */
#include "expr/Variables.h"

#include "base/Cp874.h"

namespace vemba::expr {

Variables::Slot& Variables::slotFor(std::string_view name) {
  // Upper-casing the key is what makes "cPrice" and "CPRICE" the same name.
  const std::string key = text::upper(name);
  const auto it = m_byName.find(key);
  if (it != m_byName.end()) {
    Slot& slot = m_slots[static_cast<std::size_t>(it->second)];
    // The whole slot is reset so that an earlier own value, target or getter cannot outlive a
    // redeclaration of another form.
    slot = Slot{};
    return slot;
  }
  // The new index is the vector size before the append; slots are never erased, so indices already
  // handed out stay valid.
  m_byName.emplace(key, static_cast<std::int32_t>(m_slots.size()));
  // emplace_back may reallocate and invalidate earlier Slot references; each caller uses the
  // returned reference at once.
  return m_slots.emplace_back();
}

void Variables::declare(std::string_view name, Value value) {
  Slot& slot = slotFor(name);
  slot.holds = Holds::Own;
  slot.own = std::move(value);
}

void Variables::link(std::string_view name, std::string* target) {
  Slot& slot = slotFor(name);
  slot.holds = Holds::Text;
  // The target is stored as void*; holds records its real type for the casts in set and read.
  slot.target = target;
}

void Variables::link(std::string_view name, double* target) {
  Slot& slot = slotFor(name);
  slot.holds = Holds::Number;
  slot.target = target;
}

void Variables::link(std::string_view name, Date* target) {
  Slot& slot = slotFor(name);
  slot.holds = Holds::Date;
  slot.target = target;
}

void Variables::link(std::string_view name, bool* target) {
  Slot& slot = slotFor(name);
  slot.holds = Holds::Logical;
  slot.target = target;
}

void Variables::link(std::string_view name, std::function<Value()> getter) {
  Slot& slot = slotFor(name);
  slot.holds = Holds::Getter;
  slot.getter = std::move(getter);
}

Status Variables::set(std::string_view name, const Value& value) {
  const auto index = find(name);
  if (!index) {
    return Status::error(StatusCode::NotFound, "no public value \"" + std::string(name) + "\"");
  }
  Slot& slot = m_slots[static_cast<std::size_t>(*index)];
  // The error names the kind of the incoming value, not the kind the slot expects.
  auto mismatch = [&] {
    return Status::error(StatusCode::Invalid, "public value \"" + std::string(name) +
                                                  "\" cannot take a " +
                                                  std::string(kindName(value.kind())));
  };
  switch (slot.holds) {
    case Holds::Own:
      // A held value accepts any kind, and its kind changes with it.
      slot.own = value;
      return Status::ok();
    case Holds::Text:
      if (!value.isText()) return mismatch();
      *static_cast<std::string*>(slot.target) = value.text();
      return Status::ok();
    case Holds::Number:
      if (!value.isNumber()) return mismatch();
      *static_cast<double*>(slot.target) = value.number();
      return Status::ok();
    case Holds::Date:
      if (!value.isDate()) return mismatch();
      *static_cast<Date*>(slot.target) = value.date();
      return Status::ok();
    case Holds::Logical:
      if (!value.isLogical()) return mismatch();
      *static_cast<bool*>(slot.target) = value.logical();
      return Status::ok();
    case Holds::Getter:
    // A computed name takes no writes; Nothing never reaches here because find skips released
    // slots.
    case Holds::Nothing:
      break;
  }
  return mismatch();
}

bool Variables::release(std::string_view name) {
  const auto index = find(name);
  if (!index) return false;
  // The name stays in the map pointing at this emptied slot, so find answers absent and read
  // answers false from now on.
  m_slots[static_cast<std::size_t>(*index)] = Slot{};
  return true;
}

std::optional<Value> Variables::get(std::string_view name) const {
  const auto index = find(name);
  if (!index) return std::nullopt;
  Value v;
  if (!read(*index, v)) return std::nullopt;
  return v;
}

std::optional<std::int32_t> Variables::find(std::string_view name) const {
  const auto it = m_byName.find(text::upper(name));
  if (it == m_byName.end()) return std::nullopt;
  // A released name is still in the map but answers as not declared.
  if (m_slots[static_cast<std::size_t>(it->second)].holds == Holds::Nothing) return std::nullopt;
  return it->second;
}

bool Variables::read(std::int32_t index, Value& out) const {
  // Guards an index that never came from find, such as a negative one.
  if (index < 0 || static_cast<std::size_t>(index) >= m_slots.size()) return false;
  const Slot& slot = m_slots[static_cast<std::size_t>(index)];
  switch (slot.holds) {
    case Holds::Nothing:
      return false;
    case Holds::Own:
      out = slot.own;
      return true;
    case Holds::Text:
      out.setText(*static_cast<const std::string*>(slot.target));
      return true;
    case Holds::Number:
      out.setNumber(*static_cast<const double*>(slot.target));
      return true;
    case Holds::Date:
      out.setDate(*static_cast<const Date*>(slot.target));
      return true;
    case Holds::Logical:
      out.setLogical(*static_cast<const bool*>(slot.target));
      return true;
    case Holds::Getter:
      // The getter runs on every read, so the value reflects the owner's state at that moment.
      out = slot.getter();
      return true;
  }
  return false;
}

}  // namespace vemba::expr
