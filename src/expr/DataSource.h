#pragma once
// How expressions read table data. Names are resolved to handles once, when an expression is
// compiled; evaluating it then reads the current record through those handles. The storage
// engine's open tables are adapted to this interface; tests use MemoryTables.

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/Status.h"

namespace vemba::expr {

class Value;

// An open table, as the data source numbers them.
struct TableId {
  std::int32_t index = -1;
  friend bool operator==(TableId, TableId) = default;
};

// A field of an open table.
struct FieldId {
  TableId table;
  std::int32_t index = -1;
  friend bool operator==(FieldId, FieldId) = default;
};

// The navigation state of a table, as RECNO(), RECCOUNT(), DELETED(), EOF(), BOF() and
// FOUND() report it.
struct TableState {
  std::int64_t recno = 0;
  std::int64_t reccount = 0;
  bool deleted = false;
  bool eof = false;
  bool bof = false;
  bool found = false;
};

class DataSource {
 public:
  virtual ~DataSource() = default;

  // The open table known by `alias` (ASCII case ignored), or nothing.
  virtual std::optional<TableId> findAlias(std::string_view alias) const = 0;
  // The table that bare field names refer to, or nothing when no table is selected.
  virtual std::optional<TableId> selected() const = 0;
  // The field `name` (case ignored) of `table`, or nothing when the table has no such field.
  virtual std::optional<FieldId> findField(TableId table, std::string_view name) const = 0;

  // Reads the field of the table's current record into `out`: character fields as stored
  // (trailing blanks kept), numeric fields as numbers, date fields as dates (empty when blank),
  // logical fields as logicals. Past the last record every field reads as its blank value.
  // Fails only when the record cannot be read.
  virtual Status read(FieldId field, Value& out) const = 0;

  virtual TableState state(TableId table) const = 0;
};

}  // namespace vemba::expr
