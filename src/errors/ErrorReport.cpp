/*
 * Assembles the Error.log text section by section. buildErrorLog calls one writer per section in a
 * fixed order, and each writer appends to a shared LogText that adds the CR LF ends and the
 * underlined headings. The writers read only the ErrorReportInput and the SystemFacts inside it.
 * calledFromLines is also used by the handler for the dialog's stack list, so the log and the
 * dialog show the same lines.
 */
#include "errors/ErrorReport.h"

#include <cstdio>
#include <set>

#include "errors/ErrorText.h"
#include "base/Cp874.h"
#include "base/Picture.h"

namespace vemba::errors {
namespace {

class LogText {
 public:
  void line(const std::string& text = {}) { m_text += text + "\r\n"; }
  // A blank line goes before every heading except the first; the '=' row is as long as the name in
  // bytes.
  void section(const std::string& name) {
    if (!m_text.empty()) line();
    line(name);
    line(std::string(name.size(), '='));
  }
  // buildErrorLog calls this once, at the end, moving the text out.
  std::string take() { return std::move(m_text); }

 private:
  std::string m_text;
};

// Longer text is kept whole, so the column shifts rather than being cut: padded("WDATA", 16) adds
// 11 spaces.
std::string padded(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// rightAligned("12", 3) gives " 12"; text at or over the width is returned as is.
std::string rightAligned(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string logical(bool value) { return value ? ".T." : ".F."; }

// Hours do not wrap at a day: 90061 seconds gives 25:01:01.
std::string clockText(std::chrono::seconds elapsed) {
  const long s = static_cast<long>(elapsed.count());
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
  return buf;
}

void application(LogText& log, const ErrorReportInput& in) {
  log.section("Application");
  log.line("   Path and name: " + in.facts.programPath + " (" + std::to_string(in.facts.programBits) +
           " bits)");
  log.line("   Size: " + text::trim(picture::formatNumber(static_cast<double>(in.facts.programSize),
                                                          "999,999,999,999")) + " bytes");
  log.line("   Time from start: " + clockText(in.sinceStart));
  log.line("   Error occurred at: " + in.at.date.toDmy() + ", " + in.at.timeText());
  log.line("   Error description: " + ERRORMESSAGE(in.error));
  // The Args block appears only when there are arguments, numbered from 1: a 'C' argument with
  // text "NETT" in quotes prints as `     [1] = C   "NETT"`.
  if (!in.error.args.empty()) {
    log.line("   Args:");
    for (std::size_t i = 0; i < in.error.args.size(); ++i) {
      const auto& a = in.error.args[i];
      log.line("     [" + std::to_string(i + 1) + "] = " + std::string(1, a.type) +
               "   " + a.text);
    }
  }
}

void stackCalls(LogText& log, const ErrorReportInput& in) {
  log.section("Stack Calls");
  for (const auto& l : calledFromLines(in.trail)) log.line("   " + l);
}

void system(LogText& log, const SystemFacts& f) {
  log.section("System");
  log.line("   CPU type: " + f.cpuName + " " + std::to_string(f.cpuMhz) + " Mhz");
  log.line("   Hardware memory: " + std::to_string(f.memoryMb) + " megs");
  log.line();
  log.line("   Free memory: " + std::to_string(f.freeMemoryPercent) + "%");
  log.line();
  log.line("   Compiler version: " + f.compiler);
  log.line("   Operating system version: " + f.systemName + " " + f.systemRelease + ", Build " +
           f.systemBuild);
  log.line();
  // The count comes before the list; each program's number is right-aligned in three columns.
  log.line("   Total applications running: " + std::to_string(f.programsRunning.size()));
  for (std::size_t i = 0; i < f.programsRunning.size(); ++i) {
    log.line("    " + rightAligned(std::to_string(i + 1), 3) + " " + f.programsRunning[i]);
  }
}

// Within each frame, parameters and locals are numbered separately in the order they appear:
// param, local, param gives Param 1, Local 1, Param 2.
void variables(LogText& log, const ErrorReportInput& in) {
  log.section("Variables in use");
  for (const auto& frame : in.trail) {
    log.line("   " + frame.routine);
    int params = 0;
    int locals = 0;
    for (const auto& v : frame.values) {
      const std::string label = v.param ? "     Param " + std::to_string(++params)
                                        : "     Local " + std::to_string(++locals);
      log.line(label + ":    " + std::string(1, v.shown.type) + "    " + v.shown.text + "    // " +
               v.name);
    }
  }
}

void drivers(LogText& log, const ErrorReportInput& in) {
  log.section("Linked RDDs");
  for (const auto& d : in.drivers) log.line("   " + d);
}

// Area 3, selected, alias WDATA, driver DBFNTX gives "  3:    => WDATA           RddName: DBFNTX".
// The record position, the indexes (with "=> " on the active one) and the relations follow under
// it.
void databases(LogText& log, const ErrorReportInput& in) {
  log.section("DataBases in use");
  for (const auto& t : in.tables) {
    log.line();
    log.line(rightAligned(std::to_string(t.area), 3) + ":    " + (t.selected ? "=> " : "   ") +
             padded(t.alias, 16) + "RddName: " + t.driver);
    log.line("     ==============================");
    log.line("     RecNo    RecCount    BOF   EOF");
    log.line("     " + rightAligned(std::to_string(t.recNo), 5) + "    " +
             rightAligned(std::to_string(t.recCount), 8) + "    " + logical(t.bof) + "   " +
             logical(t.eof));
    log.line();
    log.line("     Indexes in use");
    for (const auto& ix : t.indexes) {
      log.line("        " + std::string(ix.active ? "=> " : "   ") + padded(ix.key, 40) + ix.name);
    }
    log.line();
    log.line("     Relations in use");
    for (const auto& r : t.relations) log.line("        TO " + r.expression + " INTO " + r.alias);
  }
}

// Names are gathered across every frame's values; the set drops duplicates and sorts them before
// they are numbered from 1.
void classes(LogText& log, const ErrorReportInput& in) {
  log.section("Classes in use:");
  std::set<std::string> names;
  for (const auto& frame : in.trail) {
    for (const auto& v : frame.values) {
      // rfind at position 0 tests the prefix; substr(7) skips the seven characters of "Class: ".
      if (v.shown.type == 'O' && v.shown.text.rfind("Class: ", 0) == 0) names.insert(v.shown.text.substr(7));
    }
  }
  int n = 0;
  for (const auto& name : names) log.line("   " + rightAligned(std::to_string(++n), 3) + " " + name);
}

void memory(LogText& log, const SystemFacts& f) {
  log.section("Memory Analysis");
  log.line("   Dynamic memory consume:");
  log.line("      Actual  Value: " + std::to_string(f.memoryNowBytes) + " bytes");
  log.line("      Highest Value: " + std::to_string(f.memoryPeakBytes) + " bytes");
}

}  // namespace

// One line per frame, in the trail's own order.
std::vector<std::string> calledFromLines(const std::vector<TrailSnapshot>& trail) {
  std::vector<std::string> out;
  for (const auto& f : trail) {
    out.push_back("Called from: " + f.file + " => " + f.routine + "(" + std::to_string(f.line) + ")");
  }
  return out;
}

// The order of these calls is the order of the sections in the file.
std::string buildErrorLog(const ErrorReportInput& input) {
  LogText log;
  application(log, input);
  stackCalls(log, input);
  system(log, input.facts);
  variables(log, input);
  drivers(log, input);
  databases(log, input);
  classes(log, input);
  memory(log, input.facts);
  return log.take();
}

}  // namespace vemba::errors
