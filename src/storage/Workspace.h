#pragma once
// The open tables of a screen or a run, each in a numbered work area under an alias, one of
// them selected. Expressions read fields through it (alias->field, or bare names of the
// selected table); the table routines open into it and close from it.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Status.h"
#include "storage/Table.h"

namespace vemba::storage {

class Workspace {
 public:
  Workspace() = default;
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;
  ~Workspace();

  struct Area {
    int number = 0;  // 1-based
    std::string alias;
    Table* table = nullptr;
  };

  // Puts `table` in the lowest free work area under `alias` (ASCII case ignored) and selects
  // it. A table already open under that alias is closed first. Returns the table.
  Table& add(std::string_view alias, std::unique_ptr<Table> table);

  Table* find(std::string_view alias) const;
  std::optional<int> areaOf(std::string_view alias) const;
  Table* area(int number) const;
  std::string aliasOf(int number) const;

  // The selected table, or null when none is.
  Table* selected() const;
  int selectedArea() const { return m_selected; }
  bool select(std::string_view alias);
  bool selectArea(int number);

  // Closes one table (and drops the relations into it); the selection moves to none when it
  // was the selected one. NotFound for an unknown alias.
  Status close(std::string_view alias);
  Status closeAll();
  // Releases every lock of every open table, writing back changed records first.
  Status unlockAll();

  std::vector<Area> areas() const;

 private:
  struct Slot {
    std::string alias;
    std::unique_ptr<Table> table;
  };
  std::vector<Slot> m_slots;  // index = area number - 1; empty table = free area
  int m_selected = 0;         // 0 = none
};

}  // namespace vemba::storage
