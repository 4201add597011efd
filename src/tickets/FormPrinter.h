#pragma once
// `PRINTXT`: executes the lines of one section of a ticket form on an open print job. Each
// line is taken apart (FormLine.h), its positions converted to dots by the job's own dots per
// inch, its expression evaluated, and only then drawn, so a line is printed whole or not at
// all. Lines run in form order: later text prints over earlier text.
//
// A line that cannot be carried out goes to the error handler, naming the form, the line
// number and the line's expression or command: an expression that does not compile or
// evaluate, a text command whose value is not text, a sum whose value is no number, a bad
// position, an unknown command, a sum slot outside 01-20, a picture file that is not there.
// "Retry" tries the line again; any other answer leaves it out and goes on with the next.

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Settings.h"
#include "errors/ErrorSink.h"
#include "expr/Expression.h"
#include "tickets/FormLine.h"
#include "print/PrintJob.h"

namespace vemba::tickets {

struct FormPrinterParts {
  print::PrintJob& job;
  const app::Settings& settings;  // fonts 4-6, pens 1-3
  // What expressions see: the record under `wdata`, public values, functions. The caller
  // selects the record's table before printing, so bare field names read it.
  const expr::Environment& env;
  errors::ErrorSink& errors;
  // A picture file name of an IMAGE line (CP874, as the yard writes it) as a file here.
  std::function<std::filesystem::path(std::string_view)> resolvePath;
};

class FormPrinter {
 public:
  // `form` names the form in error reports ("Ticket12"); `file` is its file; `lines` are its
  // lines in order (line n is lines[n-1]). Everything in `parts` must outlive the printer.
  FormPrinter(FormPrinterParts parts, std::string form, std::filesystem::path file,
              std::vector<std::string> lines);

  // The paper size of the section's last valid PSIZE line, set on the job before its page
  // starts (a size set once the page has started would only reach the next page). No errors
  // are reported here: PRINTXT reports them when it meets the line.
  void setUpPaper(char section);

  // Executes the section's lines (section letter compared in upper case).
  void PRINTXT(char section);

  // Sum slot 1-20 (what SUMnn lines added); 0 for any other slot.
  double sum(int slot) const;

 private:
  enum class Outcome { Done, Retry, Skip };

  // Carries out one line; reports a failure and says whether to try again.
  Outcome execute(const FormLine& line, int number);
  Outcome fail(int number, errors::GenCode code, std::string description,
               std::string_view shown);
  Outcome failExpression(int number, const FormLine& line, const expr::Error& error);

  FormPrinterParts m_parts;
  std::string m_form;
  std::filesystem::path m_file;
  std::vector<std::string> m_lines;
  std::array<double, 20> m_sums{};
};

}  // namespace vemba::tickets
