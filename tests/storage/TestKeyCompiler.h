#pragma once
// A small key compiler for the storage tests and benchmarks; the program uses the formula
// language's. It understands keys made of terms joined by "+": a field, "dtos(field)" and
// "alias->field" (ASCII case ignored); a single numeric, date or logical field is a key of
// that type. As a condition it understands `field = "text"` (prefix comparison) and
// "!deleted()".

#include "storage/KeyExpression.h"
#include "storage/Workspace.h"

namespace vemba::testing {

class TestKeyCompiler final : public storage::KeyCompiler {
 public:
  // `workspace` resolves aliases; without one, "alias->" may only name the table itself.
  explicit TestKeyCompiler(storage::Workspace* workspace = nullptr) : m_workspace(workspace) {}
  Result<std::unique_ptr<storage::KeyExpression>> compile(std::string_view text,
                                                          storage::Table& table) override;

 private:
  storage::Workspace* m_workspace;
};

}  // namespace vemba::testing
