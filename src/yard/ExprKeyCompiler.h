#pragma once
// Index keys, conditions and relations compiled by the formula language: the KeyCompiler the
// program gives the storage engine.

#include "expr/Functions.h"
#include "storage/KeyExpression.h"
#include "storage/Workspace.h"

namespace vemba::yard {

class ExprKeyCompiler final : public storage::KeyCompiler {
 public:
  // `workspace` resolves `alias->field` in keys and relations (none: only the table itself
  // by its file name); `functions` adds the program's own functions (none: the standard
  // ones). Both must outlive every key compiled.
  explicit ExprKeyCompiler(const storage::Workspace* workspace = nullptr,
                           const expr::FunctionRegistry* functions = nullptr)
      : m_workspace(workspace), m_functions(functions) {}

  // The key's type and width are those of its value on the table's current record (the blank
  // record of an empty table reads every field blank at full width); a key that is one
  // numeric field takes that field's width and decimals.
  Result<std::unique_ptr<storage::KeyExpression>> compile(std::string_view text,
                                                          storage::Table& table) override;

 private:
  const storage::Workspace* m_workspace;
  const expr::FunctionRegistry* m_functions;
};

}  // namespace vemba::yard
