/*
 * Runs a transaction kind's formulas from the [Variable] section of the configuration file.
 * readKindFormulas reads their texts. FormulaChain keys each formula, compiles it once against the
 * screen's environment and assigns the results into the working values. PROCSAY is the chain a
 * field change sets off: it recomputes, fills the fields after the changed one, recomputes again
 * and repaints. Failures and results of the wrong kind go to the error handler; Retry evaluates
 * again, and any other answer leaves the target as it was.
 */
#include "weighing/Formulas.h"

#include <string>

#include "errors/ErrorHandler.h"
#include "base/Cp874.h"
#include "weighing/BalanceLine.h"
#include "weighing/FieldRead.h"
#include "weighing/WeighCalc.h"

namespace vemba::weighing {
namespace {

bool between(int kind, int first, int last) { return kind >= first && kind <= last; }
bool hasPrice(int kind) { return kind == 1 || kind == 3; }

// A formula that failed, handed to the program's error handler. True when it answers Retry.
bool reportFailure(errors::ErrorSink& sink, const std::string& key, const expr::Error& error) {
  errors::ErrorInfo info;
  // A result of the wrong kind is reported as a data-type error; every other formula error is
  // reported as a bad argument.
  info.genCode = error.kind == expr::ErrorKind::WrongKind ? errors::GenCode::DataType
                                                          : errors::GenCode::Argument;
  info.subsystem = expr::Error::kSubsystem;
  info.subCode = error.subcode();
  info.description = error.text();
  info.operation = "[Variable] " + key;
  info.canRetry = true;
  info.canDefault = true;
  // Only a Retry answer gives true; any other answer ends the caller's loop and leaves the target
  // untouched.
  return sink.raise(info) == errors::ErrorAnswer::Retry;
}

// A formula whose value is not of the kind its target holds.
bool reportWrongKind(errors::ErrorSink& sink, const std::string& key, const std::string& formula, const expr::Value& value,
                     const char* wanted) {
  expr::Error error;
  error.kind = expr::ErrorKind::WrongKind;
  error.description = "the formula gives " + std::string(expr::kindName(value.kind())) + ", " +
                      wanted + " is needed";
  error.expression = formula;
  return reportFailure(sink, key, error);
}

}  // namespace

KindFormulas readKindFormulas(int kind, const std::filesystem::path& configFile) {
  KindFormulas f;
  const std::string n = std::to_string(kind);
  auto read = [&](const std::string& key) {
    return app::GETPVPROFSTRING("Variable", key, "", configFile);
  };
  // Kind 6 reads only its weighing-fee formula, under the key Scale6. Its other texts stay empty,
  // and evaluate skips empty texts.
  if (kind == 6) {
    f.scale = read("Scale6");
    return f;
  }
  for (int i = 0; i < 3; ++i) {
    // Each key joins the kind and the index, so kind 2 reads Var21 to Var23 and Remark21 to
    // Remark23.
    f.var[static_cast<std::size_t>(i)] = read("Var" + n + std::to_string(i + 1));
    f.remark[static_cast<std::size_t>(i)] = read("Remark" + n + std::to_string(i + 1));
  }
  f.price = read("Price" + n);
  f.move = read("Move" + n);
  f.scale = read("Scale" + n);
  f.adjW = read("Adj_W" + n);
  f.adjM = read("Adj_M" + n);
  return f;
}

FormulaChain::FormulaChain(int kind, KindFormulas formulas, const expr::Environment& env,
                           WeighingContext& context)
    : m_kind(kind), m_env(env), m_context(context) {
  const std::string n = std::to_string(kind);
  for (std::size_t i = 0; i < 3; ++i) {
    // The keys are built the same way readKindFormulas built them, so an error report names the
    // configuration key. The compiled form stays empty until the first evaluation.
    m_var[i] = {"Var" + n + std::to_string(i + 1), std::move(formulas.var[i]), {}};
    m_remark[i] = {"Remark" + n + std::to_string(i + 1), std::move(formulas.remark[i]), {}};
  }
  m_price = {"Price" + n, std::move(formulas.price), {}};
  m_move = {"Move" + n, std::move(formulas.move), {}};
  m_scale = {"Scale" + n, std::move(formulas.scale), {}};
  m_adjW = {"Adj_W" + n, std::move(formulas.adjW), {}};
  m_adjM = {"Adj_M" + n, std::move(formulas.adjM), {}};
}

std::optional<expr::Value> FormulaChain::evaluate(Formula& formula) {
  // A blank formula is never compiled or reported, and its target keeps its value.
  if (text::trimView(formula.text).empty()) return std::nullopt;
  for (;;) {
    expr::Error error;
    // A formula is compiled only once; when compiling fails, compiled stays empty and each Retry
    // tries again.
    if (!formula.compiled) {
      auto compiled = expr::Expression::compile(formula.text, m_env, &error);
      if (compiled) formula.compiled.emplace(std::move(*compiled));
    }
    if (formula.compiled) {
      auto value = formula.compiled->evaluate();
      if (value) return std::move(*value);
      error = formula.compiled->lastError();
    }
    // The loop ends only with a value or when the handler answers anything but Retry; error holds
    // whichever failure stopped this pass.
    if (!reportFailure(m_context.errors, formula.key, error)) return std::nullopt;
  }
}

void FormulaChain::assignAny(Formula& formula, expr::Value& target) {
  if (auto value = evaluate(formula)) target = std::move(*value);
}

void FormulaChain::assignNumber(Formula& formula, double& target) {
  for (;;) {
    auto value = evaluate(formula);
    if (!value) return;
    if (value->isNumber()) {
      target = value->number();
      return;
    }
    if (!reportWrongKind(m_context.errors, formula.key, formula.text, *value, "a number")) return;
  }
}

void FormulaChain::assignText(Formula& formula, std::string& target, const char* field) {
  for (;;) {
    auto value = evaluate(formula);
    if (!value) return;
    if (value->isText()) {
      // The working value keeps the width of its field, as when it is loaded from a record,
      // so the edit field bound to it can still take the whole width.
      storage::Table* wdata = m_context.workspace.find(kWdata);
      const std::size_t width = wdata != nullptr ? fieldWidth(*wdata, field, 40) : 40;
      // For example, "ok" into a 40-wide REMARK1 becomes "ok" followed by 38 spaces.
      target = text::padRight(value->text(), width);
      return;
    }
    if (!reportWrongKind(m_context.errors, formula.key, formula.text, *value, "a text")) return;
  }
}

bool FormulaChain::showsNet() const {
  // Net is shown while weighing out, or when the current wdata record's STAT is "2".
  if (m_context.values.cStep == Step::WeighOut) return true;
  storage::Table* wdata = m_context.workspace.find(kWdata);
  return wdata != nullptr && text::trimView(textOf(*wdata, "STAT")) == "2";
}

std::string FormulaChain::nameFrom(const char* alias) const {
  storage::Table* table = m_context.workspace.find(alias);
  return table != nullptr ? textOf(*table, "NAME") : std::string();
}

void FormulaChain::WEIGHCALC(bool show, std::optional<int> from) {
  weighing::WEIGHCALC(m_kind, m_context.values, showsNet(), amountRules(m_context.settings));
  if (show && m_context.hooks != nullptr) m_context.hooks->redrawComputed();
  // Only a change in the merchant field refreshes the balance line; the second WEIGHCALC call in
  // PROCSAY passes no field, so it does not refresh it.
  if (from && *from == kMerchantField) SHOWSTAT(m_context);
}

bool FormulaChain::PROCSAY(int from) {
  WorkingValues& v = m_context.values;
  // Only kinds 1 to 5 run the remark, deduction, unloading and other-deduction formulas; only
  // kinds 1 and 3 run the price and third-remark formulas.
  const bool fullKind = between(m_kind, 1, 5);
  // The first computation gives the formulas totals built from the values as they stand; the
  // second, after the assignments, takes in what the formulas set.
  WEIGHCALC(true, from);
  if (m_kind != 6) {
    assignAny(m_var[0], v.cVar1);
    assignAny(m_var[1], v.cVar2);
    assignAny(m_var[2], v.cVar3);
  }
  // Each step runs only when the changed field comes before the field that step fills, so an entry
  // in the changed field, or in an earlier one, is not overwritten.
  if (from < kProductField) v.cComName = nameFrom("Company");
  if (from < kRemark1Field && fullKind) {
    v.cProName = nameFrom("Product");
    assignText(m_remark[0], v.cRemark1, "REMARK1");
  }
  if (from < kRemark2Field && fullKind) assignText(m_remark[1], v.cRemark2, "REMARK2");
  if (from < kDeductionField && fullKind) assignNumber(m_adjW, v.cAdj_W);
  // The price formula fills only a zero price, so a price that was typed or loaded is kept.
  if (from < kPriceField && hasPrice(m_kind) && v.cPrice == 0) assignNumber(m_price, v.cPrice);
  if (from < kUnloadingField && fullKind) assignNumber(m_move, v.cMove);
  if (from < kWeighingFeeField) assignNumber(m_scale, v.cScale);
  if (from < kOtherDeductionField && fullKind) assignNumber(m_adjM, v.cAdj_M);
  WEIGHCALC(true);
  // The third remark is filled whatever field changed, but only while it is blank.
  if (hasPrice(m_kind) && text::trimView(v.cRemark3).empty()) {
    assignText(m_remark[2], v.cRemark3, "REMARK3");
  }
  if (m_context.hooks != nullptr) m_context.hooks->repaint();
  // Always true, so PROCSAY can end a field's check.
  return true;
}

}  // namespace vemba::weighing
