/*
 * Checks every catalog table of a yard read-only and collects the findings in a YardReport.
 * checkYard locates each .DBF and its .NTX files and opens them. It then compares the fields
 * against the catalog, runs storage::verifyTable, and for the weighing tables checks the seal of
 * every record. Faults, notes and broken seals go to separate lists. A table that is missing or
 * cannot be opened is recorded as a fault and skipped, so the remaining tables are still checked.
 */
#include "yard/YardCheck.h"

#include "app/Settings.h"
#include "base/Cp874.h"
#include "storage/PosixFileSystem.h"
#include "storage/Table.h"
#include "storage/Verify.h"
#include "yard/ExprKeyCompiler.h"
#include "yard/RecordSeal.h"
#include "yard/TableCatalog.h"

namespace vemba::yard {
namespace {

namespace fs = std::filesystem;

// The host path of `name` + `extension` in the table's folder, found without regard to case.
std::string fileOf(storage::FileSystem& files, platform::PathResolver& paths,
                   const std::string& folder, const std::string& name, const char* extension) {
  // When no file matches regardless of case, the resolved path is returned as it is, so the
  // caller's exists() test reports it as missing.
  const std::string path = paths.resolve(platform::PathResolver::join(folder, name + extension)).string();
  return files.findIgnoringCase(path).value_or(path);
}

// A missing field or a type mismatch is a fault. A character field narrower than the catalog width
// is only a note. Wider fields, and length differences in other types, pass.
void checkFields(const TableDef& def, storage::Table& table, const std::string& file,
                 YardReport& report) {
  for (const auto& want : def.fields) {
    const auto index = table.fieldIndex(want.name);
    if (!index) {
      report.faults.push_back({def.name, file, "field " + want.name + " is missing"});
      continue;
    }
    const auto& have = table.fields()[static_cast<std::size_t>(*index)];
    if (have.type != want.type) {
      report.faults.push_back({def.name, file,
                               "field " + want.name + " is of type " + std::string(1, have.type) +
                                   ", not " + std::string(1, want.type)});
    } else if (have.length < want.length && want.type == 'C') {
      report.notes.push_back({def.name, file,
                              "field " + want.name + " holds " + std::to_string(have.length) +
                                  " characters, fewer than the program writes (" +
                                  std::to_string(want.length) + ")"});
    }
  }
}

void checkSeals(const TableDef& def, storage::Table& t, const std::string& file,
                YardReport& report) {
  for (const char* name : {"STAT", "TRUCK", "TICKET", "DAYIN", "TMIN", "WIN", "DAYOUT",
                           "TMOUT", "WOUT", "DATA1", "DATA2", "DATA3"}) {
    if (!t.fieldIndex(name)) return;  // reported with the fields
  }
  const int d1 = *t.fieldIndex("DATA1"), d2 = *t.fieldIndex("DATA2"), d3 = *t.fieldIndex("DATA3");
  // Walks in record order (order 0) from the top; if the order cannot be set or the table cannot
  // be positioned, the seal check is skipped without a finding.
  if (!t.setOrder(0) || !t.goTop()) return;
  for (; !t.eof(); (void)t.skip()) {
    auto fields = readSealedFields(t);
    auto a = t.number(d1), b = t.number(d2), c = t.number(d3);
    // The first unreadable record ends the scan of this table, leaving the later records
    // unchecked.
    if (!fields || !a || !b || !c) {
      report.faults.push_back({def.name, file, "record " + std::to_string(t.recNo()) +
                                                   " cannot be read"});
      return;
    }
    // A broken seal goes into report.seals with the record number and the ticket, not into the
    // faults.
    if (!sealHolds(sealChecksum(*fields), *a, *b, *c)) {
      report.seals.push_back({def.name, file,
                              "record " + std::to_string(t.recNo()) + text::th(" ใบชั่ง ") +
                                  fields->ticket + text::th(" ถูกแก้ไข")});
    }
  }
}

}  // namespace

YardReport checkYard(const app::Settings& settings, platform::PathResolver& paths,
                     const platform::Clock& clock,
                     const std::function<void(const std::string&)>& progress) {
  YardReport report;
  storage::PosixFileSystem files;
  for (const auto& def : allTables()) {
    if (progress) progress(def.name);
    report.checked.push_back(def.name);
    // Tables in Folder::Tables are looked for under CDRV1, all others under CDRV2.
    const std::string& folder = def.folder == Folder::Tables ? settings.CDRV1 : settings.CDRV2;
    const std::string dbf = fileOf(files, paths, folder, def.name, ".DBF");
    if (!files.exists(dbf)) {
      report.faults.push_back({def.name, dbf, text::th("ไม่พบแฟ้ม ") + def.displayName});
      continue;
    }
    auto opened = storage::Table::open(files, dbf, {.clock = clock, .readOnly = true});
    if (!opened) {
      report.faults.push_back({def.name, dbf, opened.status().message()});
      continue;
    }
    storage::Table& table = **opened;
    checkFields(def, table, dbf, report);
    ExprKeyCompiler keys;
    // Indexes open in catalog order; a missing one is only a note, per the message that the next
    // open builds it.
    for (const auto& index : def.indexes) {
      const std::string ntx = fileOf(files, paths, folder, index.file, ".NTX");
      if (!files.exists(ntx)) {
        report.notes.push_back({def.name, ntx, "index missing: the next open builds it"});
        continue;
      }
      auto added = table.openIndex(ntx, keys);
      if (!added) report.faults.push_back({def.name, ntx, added.status().message()});
    }
    // Runs after the indexes are opened, so the table it checks carries every index that opened.
    auto verified = storage::verifyTable(table);
    if (!verified) {
      report.faults.push_back({def.name, dbf, verified.status().message()});
    } else {
      for (const auto& p : verified->problems) report.faults.push_back({def.name, p.file, p.what});
      for (const auto& n : verified->notes) report.notes.push_back({def.name, n.file, n.what});
    }
    // Only tables whose name starts with Wdata get the seal check; rfind at position 0 is a prefix
    // test.
    if (def.name.rfind("Wdata", 0) == 0) checkSeals(def, table, dbf, report);
    (void)table.close();
  }
  return report;
}

}  // namespace vemba::yard
