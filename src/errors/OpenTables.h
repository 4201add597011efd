#pragma once
// What the table engine tells the error log about the tables it holds open ("Linked RDDs",
// "DataBases in use"). The engine (or whoever owns the open tables) implements it; the handler
// asks only when it writes a report.

#include <string>
#include <vector>

namespace vemba::errors {

struct OpenIndexInfo {
  std::string key;   // the key expression
  std::string name;  // the index file's name
  bool active = false;
};

struct OpenRelationInfo {
  std::string expression;
  std::string alias;  // the child table
};

struct OpenTableInfo {
  int area = 0;  // work area number
  bool selected = false;
  std::string alias;
  std::string driver = "DBFNTX";
  long recNo = 0;
  long recCount = 0;
  bool bof = false;
  bool eof = false;
  std::vector<OpenIndexInfo> indexes;
  std::vector<OpenRelationInfo> relations;
};

class OpenTables {
 public:
  virtual ~OpenTables() = default;
  virtual std::vector<OpenTableInfo> openTables() const = 0;
  // The table drivers the engine offers.
  virtual std::vector<std::string> drivers() const { return {"DBFNTX"}; }
};

}  // namespace vemba::errors
