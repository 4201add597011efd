/*
 * Keeps open tables in numbered slots: area n is slot n - 1, and a slot without a table is a free
 * area that add reuses. Aliases are stored upper-cased and matched ignoring ASCII case, and only
 * occupied slots match. Closing one table frees its slot without moving the others, so area
 * numbers stay stable until closeAll empties the list.
 */
#include "storage/Workspace.h"

#include "base/Cp874.h"

namespace vemba::storage {

Workspace::~Workspace() {
  // A failing close cannot be reported from a destructor, so its status is dropped.
  Status s = closeAll();
  (void)s;
}

Table& Workspace::add(std::string_view alias, std::unique_ptr<Table> table) {
  if (find(alias) != nullptr) {
    // Closing first frees the old slot, so the new table may take the same area; the close status
    // is discarded.
    Status s = close(alias);
    (void)s;
  }
  std::size_t slot = 0;
  while (slot < m_slots.size() && m_slots[slot].table) ++slot;
  if (slot == m_slots.size()) m_slots.emplace_back();
  m_slots[slot].alias = text::upper(alias);
  m_slots[slot].table = std::move(table);
  m_selected = static_cast<int>(slot) + 1;
  return *m_slots[slot].table;
}

std::optional<int> Workspace::areaOf(std::string_view alias) const {
  for (std::size_t i = 0; i < m_slots.size(); ++i) {
    if (m_slots[i].table && text::equalsIgnoreCase(m_slots[i].alias, alias)) {
      return static_cast<int>(i) + 1;
    }
  }
  return std::nullopt;
}

Table* Workspace::find(std::string_view alias) const {
  const auto n = areaOf(alias);
  return n ? area(*n) : nullptr;
}

Table* Workspace::area(int number) const {
  if (number < 1 || static_cast<std::size_t>(number) > m_slots.size()) return nullptr;
  // A free slot yields null through its empty pointer, so callers treat free and out-of-range
  // areas alike.
  return m_slots[static_cast<std::size_t>(number) - 1].table.get();
}

std::string Workspace::aliasOf(int number) const {
  if (area(number) == nullptr) return {};
  return m_slots[static_cast<std::size_t>(number) - 1].alias;
}

Table* Workspace::selected() const { return area(m_selected); }

bool Workspace::select(std::string_view alias) {
  const auto n = areaOf(alias);
  if (!n) return false;
  m_selected = *n;
  return true;
}

bool Workspace::selectArea(int number) {
  if (area(number) == nullptr) return false;
  m_selected = number;
  return true;
}

Status Workspace::close(std::string_view alias) {
  const auto n = areaOf(alias);
  if (!n) return Status::error(StatusCode::NotFound, "no table open as " + std::string(alias));
  Slot& slot = m_slots[static_cast<std::size_t>(*n) - 1];
  for (auto& other : m_slots) {
    // Every other open table drops its relations to this one before it closes.
    if (other.table && other.table != slot.table) other.table->dropRelationsTo(*slot.table);
  }
  Status s = slot.table->close();
  slot.table.reset();
  slot.alias.clear();
  if (m_selected == *n) m_selected = 0;
  return s;
}

Status Workspace::closeAll() {
  Status first = Status::ok();
  for (auto& slot : m_slots) {
    // All relations are cleared before any table closes.
    if (slot.table) slot.table->clearRelations();
  }
  for (auto& slot : m_slots) {
    if (!slot.table) continue;
    Status s = slot.table->close();
    // The remaining tables are still closed after a failure; only the first failing status is
    // returned.
    if (first && !s) first = s;
    slot.table.reset();
    slot.alias.clear();
  }
  m_slots.clear();
  m_selected = 0;
  return first;
}

Status Workspace::unlockAll() {
  Status first = Status::ok();
  for (auto& slot : m_slots) {
    if (!slot.table) continue;
    Status s = slot.table->unlock();
    if (first && !s) first = s;
  }
  return first;
}

std::vector<Workspace::Area> Workspace::areas() const {
  std::vector<Area> out;
  for (std::size_t i = 0; i < m_slots.size(); ++i) {
    if (m_slots[i].table)
      out.push_back({static_cast<int>(i) + 1, m_slots[i].alias, m_slots[i].table.get()});
  }
  return out;
}

}  // namespace vemba::storage
