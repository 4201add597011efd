#pragma once
// The yard's formulas of a weighing kind ([Variable] of the configuration file) and the chain
// that applies them when a field of a weighing screen is left (`PROCSAY`), together with the
// screen's computation (`WEIGHCALC` with its redraw and balance refresh).

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "expr/Expression.h"
#include "weighing/WeighingContext.h"

namespace vemba::weighing {

// The fields of a weighing screen by the numbers the chain uses for "the field left".
enum FormulaField : int {
  kMerchantField = 0,
  kProductField = 1,
  kRemark1Field = 2,
  kRemark2Field = 3,
  kRemark3Field = 4,
  kWeighInField = 5,
  kWeighOutField = 6,
  kDeductionField = 7,
  kPriceField = 8,
  kUnloadingField = 9,
  kWeighingFeeField = 10,
  kOtherDeductionField = 11,
};

// The formula texts of kind n (CP874; empty: no formula): [Variable] Varn1-Varn3,
// Remarkn1-Remarkn3, Pricen, Moven, Scalen, Adj_Wn, Adj_Mn. Kind 6 has only Scale6.
struct KindFormulas {
  std::array<std::string, 3> var;
  std::array<std::string, 3> remark;
  std::string price, move, scale, adjW, adjM;
};

// Reads the formulas of `kind` (1-6) from the configuration file, as the screen does when it
// opens. Missing keys are empty; nothing is written to the file.
KindFormulas readKindFormulas(int kind, const std::filesystem::path& configFile);

class FormulaChain {
 public:
  // `env` resolves the working values, the settings, the open tables and the functions;
  // `context` is what the chain changes. Both must outlive the chain. Formulas are compiled
  // when first used, against the tables open then.
  FormulaChain(int kind, KindFormulas formulas, const expr::Environment& env,
               WeighingContext& context);
  FormulaChain(const FormulaChain&) = delete;
  FormulaChain& operator=(const FormulaChain&) = delete;

  int kind() const { return m_kind; }

  // `WEIGHCALC(k, show, from)`: computes the figures (the net weight counts while weighing
  // out or on a completed record, read from wdata->STAT); with `show` asks the screen to
  // redraw them; with `from` 0 (a whole record shown, the merchant field left) refreshes the
  // merchant balance line.
  void WEIGHCALC(bool show, std::optional<int> from = std::nullopt);

  // `PROCSAY(k, from)`: after the field numbered `from` (FormulaField) is left, re-applies the
  // formulas of the fields after it: the free formulas Var1-Var3 every time; from < 1 the
  // merchant's name from the company table; from < 2 (kinds 1-5) the product's name and
  // Remark1; from < 3 (1-5) Remark2; from < 7 (1-5) Adj_W; from < 8 (1, 3) Price, only while
  // the price is 0; from < 9 (1-5) Move; from < 10 Scale; from < 11 (1-5) Adj_M; then computes
  // again, and (1, 3) fills Remark3 only while it is blank. An empty formula leaves its target
  // alone. A formula that fails goes to the program's error handler; its target then stays as
  // it was. Always true: leaving the field is never refused.
  bool PROCSAY(int from);

 private:
  struct Formula {
    std::string key;   // "Price1": the configuration key, for error reports
    std::string text;
    std::optional<expr::Expression> compiled;
  };

  // The formula's value, or nothing when it is empty or failed (after the error handler).
  std::optional<expr::Value> evaluate(Formula& formula);
  void assignText(Formula& formula, std::string& target, const char* field);
  void assignNumber(Formula& formula, double& target);
  void assignAny(Formula& formula, expr::Value& target);
  bool showsNet() const;
  std::string nameFrom(const char* alias) const;

  int m_kind;
  const expr::Environment& m_env;
  WeighingContext& m_context;
  std::array<Formula, 3> m_var;
  std::array<Formula, 3> m_remark;
  Formula m_price, m_move, m_scale, m_adjW, m_adjM;
};

}  // namespace vemba::weighing
