#pragma once
// Tables held in memory behind the DataSource interface: for tests, benchmarks and for
// evaluating expressions over a record that is not in a file.

#include <string>
#include <vector>

#include "expr/DataSource.h"
#include "expr/Value.h"

namespace vemba::expr {

struct FieldDef {
  std::string name;
  Kind kind = Kind::Text;
  int width = 10;  // of a text field: how many blanks it reads past the last record
};

class MemoryTables final : public DataSource {
 public:
  // Adds a table known by `alias` and selects it.
  TableId addTable(std::string_view alias, std::vector<FieldDef> fields);
  // Appends a record (values in field order; missing ones blank) and stands on it.
  void append(TableId table, std::vector<Value> values, bool deleted = false);
  // Sets a field of the current record. REQUIRES: the field exists and a record is current.
  void set(TableId table, std::string_view field, Value value);
  // Stands on record `recno` (1-based); 0 or past the last record stands past the end, where
  // every field is blank and EOF() is true.
  void go(TableId table, std::int64_t recno);
  void select(TableId table) { m_selected = table; }
  void setFound(TableId table, bool found);

  std::optional<TableId> findAlias(std::string_view alias) const override;
  std::optional<TableId> selected() const override;
  std::optional<FieldId> findField(TableId table, std::string_view name) const override;
  Status read(FieldId field, Value& out) const override;
  TableState state(TableId table) const override;

 private:
  struct Record {
    std::vector<Value> values;
    bool deleted = false;
  };
  struct Table {
    std::string alias;
    std::vector<FieldDef> fields;
    std::vector<Record> records;
    std::int64_t recno = 1;  // past the end when > records.size()
    bool found = false;
  };
  Table& table(TableId id) { return m_tables[static_cast<std::size_t>(id.index)]; }
  const Table& table(TableId id) const { return m_tables[static_cast<std::size_t>(id.index)]; }

  std::vector<Table> m_tables;
  std::optional<TableId> m_selected;
};

}  // namespace vemba::expr
