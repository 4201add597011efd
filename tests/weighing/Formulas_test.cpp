// The formula chain run when a field of a weighing screen is left: which formulas it applies
// after which field, what it reads, and what a failing formula leaves.

#include "weighing/Formulas.h"

#include <gtest/gtest.h>

#include "app/ConfigFile.h"
#include "base/Cp874.h"
#include "weighing/SessionFixture.h"

namespace vemba::weighing {
namespace {

using testing::ymd;

class FormulasTest : public testing::SessionFixture {
 protected:
  void SetUp() override {
    yard.add("Company", {{"CODE", std::string("M01")}, {"NAME", std::string("Merchant one")}});
    yard.add("Company", {{"CODE", std::string("M02")}, {"NAME", std::string("Merchant two")}});
    yard.add("Product", {{"CODE", std::string("P01")}, {"NAME", std::string("Corn")},
                         {"PRICE", 4500}, {"REMARK1", std::string("moisture 14%")}});
  }

  void setFormula(const std::string& key, const std::string& formula) {
    ASSERT_TRUE(app::WRITEPPROSTRING("Variable", key, formula, yard.configPath).isOk());
  }

  // The chain of kind 1 over a completed ticket being edited, the merchant and product picked.
  void startEdit(int kind = 1) {
    openSession(kind);
    addRecord({{"STAT", std::string("2")}, {"TICKET", std::string("000001")},
               {"COMPANY", std::string("M01")}, {"PRODUCT", std::string("P01")},
               {"DAYIN", ymd(2026, 3, 2)}, {"WIN", 12340}, {"DAYOUT", ymd(2026, 3, 2)},
               {"WOUT", 4120}});
    loadValues();
    values().cStep = Step::Edit;
    chain = std::make_unique<FormulaChain>(kind, readKindFormulas(kind, yard.configPath),
                                           session->environment(), context());
  }

  std::unique_ptr<FormulaChain> chain;
};

TEST_F(FormulasTest, LeavingTheMerchantAppliesEveryFormulaInOrder) {
  setFormula("Var11", "XROUND(cQty * cPrice / 1000, 0)");
  setFormula("Remark11", "Product->REMARK1");
  setFormula("Remark12", "\"grade \" + IIF(cNet > 5000, \"A\", \"B\")");
  setFormula("Adj_W1", "ROUND(cNet * 0.01, 0)");
  setFormula("Price1", "Product->PRICE");
  setFormula("Move1", "IIF(cCompany = \"M01\", 100, 50)");
  setFormula("Scale1", "40");
  setFormula("Adj_M1", "DISC(cAmount, \"1%\")");
  setFormula("Remark13", "\"net \" + LTRIM(STR(cQty))");
  startEdit();

  EXPECT_TRUE(chain->PROCSAY(kMerchantField));
  const WorkingValues& v = values();
  EXPECT_EQ(v.cComName, text::padRight("Merchant one", 40));
  EXPECT_EQ(v.cProName, text::padRight("Corn", 40));
  EXPECT_EQ(v.cRemark1, text::padRight("moisture 14%", 40));
  EXPECT_EQ(v.cRemark2, text::padRight("grade A", 40));
  EXPECT_EQ(v.cNet, 8220);
  EXPECT_EQ(v.cAdj_W, 82);
  EXPECT_EQ(v.cPrice, 4500);
  EXPECT_EQ(v.cQty, 8138);
  EXPECT_DOUBLE_EQ(v.cAmount, 36621);
  EXPECT_EQ(v.cMove, 100);
  EXPECT_EQ(v.cScale, 40);
  // Var1 and Adj_M read the figures of the computation that opens the chain, made before the
  // price formula ran: 0 on this first pass.
  ASSERT_TRUE(v.cVar1.isNumber());
  EXPECT_EQ(v.cVar1.number(), 0);
  EXPECT_EQ(v.cAdj_M, 0);
  EXPECT_DOUBLE_EQ(v.cTotal, 36621 - 100 - 40);
  EXPECT_TRUE(v.cVar2.isEmpty());  // no formula
  EXPECT_EQ(v.cRemark3, text::padRight("net 8138", 40));
  // Leaving the price: they now see its amount.
  EXPECT_TRUE(chain->PROCSAY(kPriceField));
  EXPECT_EQ(v.cVar1.number(), 36621);
  EXPECT_DOUBLE_EQ(v.cAdj_M, 366.21);
  EXPECT_DOUBLE_EQ(v.cTotal, 36621 - 366.21 - 100 - 40);
  EXPECT_NE(v.cSayStat, std::string(100, ' '));  // the balance line was refreshed
}

TEST_F(FormulasTest, AFieldLeftReappliesOnlyTheFormulasAfterIt) {
  setFormula("Adj_W1", "10");
  setFormula("Price1", "4500");
  setFormula("Move1", "100");
  setFormula("Scale1", "40");
  setFormula("Adj_M1", "5");
  setFormula("Remark13", "\"filled\"");
  startEdit();
  WorkingValues& v = values();

  // Fees typed by hand are overwritten when the merchant is changed again.
  v.cMove = 999;
  v.cScale = 999;
  v.cAdj_W = 999;
  v.cPrice = 4600;           // a price typed stays: its formula fills only a zero price
  v.cRemark3 = "typed";      // and remark 3 only a blank one
  chain->PROCSAY(kMerchantField);
  EXPECT_EQ(v.cMove, 100);
  EXPECT_EQ(v.cScale, 40);
  EXPECT_EQ(v.cAdj_W, 10);
  EXPECT_EQ(v.cPrice, 4600);
  EXPECT_EQ(v.cRemark3, "typed");

  // Leaving the weighing fee touches only the other deduction after it.
  struct Case {
    int from;
    double adjW, move, scale, adjM;
  };
  const Case cases[] = {
      {kWeighingFeeField, 1, 2, 3, 5},
      {kUnloadingField, 1, 2, 40, 5},
      {kDeductionField, 1, 100, 40, 5},
      {kWeighOutField, 10, 100, 40, 5},
      {kOtherDeductionField, 1, 2, 3, 4},
  };
  for (const auto& c : cases) {
    v.cAdj_W = 1;
    v.cMove = 2;
    v.cScale = 3;
    v.cAdj_M = 4;
    chain->PROCSAY(c.from);
    EXPECT_EQ(v.cAdj_W, c.adjW) << "from " << c.from;
    EXPECT_EQ(v.cMove, c.move) << "from " << c.from;
    EXPECT_EQ(v.cScale, c.scale) << "from " << c.from;
    EXPECT_EQ(v.cAdj_M, c.adjM) << "from " << c.from;
  }
  EXPECT_EQ(v.cQty, 8220 - 1);  // computed again after the formulas
}

TEST_F(FormulasTest, AWaitingTicketShowsNoNetUntilItsWeighOut) {
  openSession(1);
  addRecord({{"STAT", std::string("1")}, {"WIN", 12340}, {"WOUT", 4120}});
  loadValues();
  FormulaChain chain(1, {}, session->environment(), context());
  chain.WEIGHCALC(true);
  EXPECT_EQ(values().cNet, 0);
  values().cStep = Step::WeighOut;
  chain.WEIGHCALC(true);
  EXPECT_EQ(values().cNet, 8220);
}

TEST_F(FormulasTest, AFailingFormulaLeavesItsTarget) {
  setFormula("Move1", "cNoSuchValue + 1");
  setFormula("Scale1", "\"forty\"");     // a text for a number
  setFormula("Remark11", "12");          // a number for a text
  setFormula("Adj_M1", "7");
  startEdit();
  WorkingValues& v = values();
  v.cMove = 11;
  v.cScale = 22;
  v.cRemark1 = "kept";
  chain->PROCSAY(kMerchantField);
  EXPECT_EQ(v.cMove, 11);
  EXPECT_EQ(v.cScale, 22);
  EXPECT_EQ(v.cRemark1, "kept");
  EXPECT_EQ(v.cAdj_M, 7);  // the chain goes on past a failure
}

TEST_F(FormulasTest, WeighingOnHireHasOnlyItsFeeFormula) {
  setFormula("Scale6", "25");
  setFormula("Var61", "1");
  setFormula("Move6", "9");
  startEdit(6);
  values().cMove = 0;
  chain->PROCSAY(kMerchantField);
  EXPECT_EQ(values().cScale, 25);
  EXPECT_TRUE(values().cVar1.isEmpty());
  EXPECT_EQ(values().cMove, 0);
  EXPECT_EQ(values().cComName, text::padRight("Merchant one", 40));
}

}  // namespace
}  // namespace vemba::weighing
