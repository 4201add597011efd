// vembactl dump TABLE.DBF [--index FILE.NTX [--key EXPR]] [--csv]: prints a table's records
// in table order or in the order of an index, each row beginning with its record number and
// its deletion mark, Thai as UTF-8 — also the yard's way to export a table. With --key, a
// missing index file is first built on that expression, as opening a table does.

#include <ostream>
#include <string>

#include "base/Cp874.h"
#include "platform/Clock.h"
#include "storage/PosixFileSystem.h"
#include "storage/Table.h"
#include "vembactl/Command.h"
#include "yard/ExprKeyCompiler.h"

namespace vemba::cli {
namespace {

// A field's value as text: character fields as stored (trailing blanks cut in CSV), numbers as
// written in the file, dates dd/mm/yyyy, logicals T/F.
Result<std::string> fieldText(storage::Table& t, int field, bool csv) {
  const auto& info = t.fields()[static_cast<std::size_t>(field)];
  if (info.type == 'D') {
    auto d = t.date(field);
    if (!d) return d.status();
    return d->toDmy();
  }
  if (info.type == 'L') {
    auto l = t.logical(field);
    if (!l) return l.status();
    return std::string(*l ? "T" : "F");
  }
  auto v = t.text(field);
  if (!v) return v.status();
  if (!csv) return std::string(*v);
  return info.type == 'C' || info.type == 'M' ? text::trimRight(*v) : text::trim(*v);
}

std::string csvQuoted(const std::string& value) {
  if (value.find_first_of(",\"\r\n") == std::string::npos) return value;
  std::string out = "\"";
  for (char c : value) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

int runDump(Invocation& inv) {
  const bool csv = takeFlag(inv.args, "--csv");
  const std::string index = takeOption(inv.args, "--index");
  const std::string key = takeOption(inv.args, "--key");
  if (inv.args.size() != 1 || (!key.empty() && index.empty())) {
    return fail(inv, "usage: vembactl dump TABLE.DBF [--index FILE.NTX [--key EXPR]] [--csv]");
  }
  storage::PosixFileSystem files;
  const std::string path = files.findIgnoringCase(inv.args[0]).value_or(inv.args[0]);
  const std::string ntx = index.empty() ? index : files.findIgnoringCase(index).value_or(index);
  const bool build = !ntx.empty() && !files.exists(ntx);
  if (build && key.empty()) return fail(inv, ntx + ": no such index (give --key to build it)");

  const auto clock = platform::clockFromEnvironment();
  auto opened = storage::Table::open(files, path, {.clock = *clock, .readOnly = !build});
  if (!opened) return fail(inv, path + ": " + opened.status().message());
  storage::Table& t = **opened;
  yard::ExprKeyCompiler keys;
  if (!ntx.empty()) {
    auto added = build ? t.createIndex(ntx, *text::fromUtf8(key), keys) : t.openIndex(ntx, keys);
    if (!added) return fail(inv, ntx + ": " + added.status().message());
    if (Status s = t.setOrder(*added); !s) return fail(inv, s.message());
  }

  const int fields = static_cast<int>(t.fields().size());
  if (csv) {
    inv.out << "RECNO,DELETED";
    for (const auto& f : t.fields()) inv.out << ',' << f.name;
    inv.out << "\r\n";
  }
  for (Status s = t.goTop(); !t.eof(); s = t.skip()) {
    if (!s) return fail(inv, s.message());
    auto deleted = t.deleted();
    if (!deleted) return fail(inv, deleted.status().message());
    std::string line = std::to_string(t.recNo());
    if (csv) {
      line += *deleted ? ",*" : ",";
    } else {
      line = text::padLeft(line, 7) + (*deleted ? " * " : "   ");
    }
    for (int f = 0; f < fields; ++f) {
      auto value = fieldText(t, f, csv);
      if (!value) return fail(inv, value.status().message());
      line += csv ? "," + csvQuoted(*value) : (f > 0 ? " " : "") + *value;
    }
    printText(inv.out, line);
    inv.out << (csv ? "\r\n" : "\n");
  }
  return 0;
}

}  // namespace
}  // namespace vemba::cli

VEMBA_COMMAND({"dump", "dump TABLE.DBF [--index FILE.NTX [--key EXPR]] [--csv]",
               "prints or exports a table's records in table or index order",
               &vemba::cli::runDump});
