#pragma once
// Helpers shared by the storage tests: a temporary folder per test (the shared one), the weighing table's
// layout, and short ways to fill records.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/Cp874.h"
#include "storage/PosixFileSystem.h"
#include "storage/Table.h"
#include "storage/TestKeyCompiler.h"
#include "support/TempFolder.h"
#include "support/TestClock.h"

namespace vemba::testing {

// The fields of a weighing table that the indexes and tests use.
inline std::vector<storage::FieldSpec> weighingFields() {
  return {{"TICKET", 'C', 6, 0}, {"DAYIN", 'D', 8, 0},   {"TMIN", 'C', 8, 0},
          {"DAYOUT", 'D', 8, 0}, {"TMOUT", 'C', 8, 0},   {"STAT", 'C', 1, 0},
          {"TRUCK", 'C', 10, 0}, {"WEIGHT", 'N', 10, 2}, {"PAID", 'L', 1, 0}};
}

#define VEMBA_ASSERT_OK(expr)                           \
  do {                                                  \
    const ::vemba::Status vemba_s_ = (expr);            \
    ASSERT_TRUE(vemba_s_.isOk()) << vemba_s_.message(); \
  } while (false)

#define VEMBA_EXPECT_OK(expr)                           \
  do {                                                  \
    const ::vemba::Status vemba_s_ = (expr);            \
    EXPECT_TRUE(vemba_s_.isOk()) << vemba_s_.message(); \
  } while (false)

// Opens `path` (over the tests' fixed clock unless the options name another) or fails the test.
inline std::unique_ptr<storage::Table> openTable(
    storage::FileSystem& fs, const std::string& path,
    const storage::TableOptions& options = {.clock = testClock()}) {
  auto t = storage::Table::open(fs, path, options);
  EXPECT_TRUE(t.isOk()) << t.status().message();
  return t ? std::move(*t) : nullptr;
}

// Appends a record and sets text fields by name (in a shared open the append locks it).
inline void appendRecord(storage::Table& t, const std::vector<std::pair<std::string, std::string>>& values) {
  VEMBA_ASSERT_OK(t.append());
  for (const auto& [name, value] : values) {
    const auto f = t.fieldIndex(name);
    ASSERT_TRUE(f.has_value()) << name;
    VEMBA_ASSERT_OK(t.putText(*f, value));
  }
  VEMBA_ASSERT_OK(t.unlock());
}

// Text of a field of the current record, blanks kept.
inline std::string fieldText(storage::Table& t, const std::string& name) {
  const auto f = t.fieldIndex(name);
  if (!f) return "<no field " + name + ">";
  auto v = t.text(*f);
  return v ? std::string(*v) : "<" + v.status().message() + ">";
}

// The record numbers from the top to the end, in the active order.
inline std::vector<std::uint32_t> walkRecnos(storage::Table& t) {
  std::vector<std::uint32_t> out;
  Status s = t.goTop();
  while (s && !t.eof()) {
    out.push_back(t.recNo());
    s = t.skip();
  }
  EXPECT_TRUE(s.isOk()) << s.message();
  return out;
}

// The field's text on every record from the top to the end, in the active order.
inline std::vector<std::string> walkField(storage::Table& t, const std::string& name) {
  std::vector<std::string> out;
  Status s = t.goTop();
  while (s && !t.eof()) {
    out.push_back(fieldText(t, name));
    s = t.skip();
  }
  if (!s) out.push_back("<" + s.message() + ">");
  return out;
}

}  // namespace vemba::testing
