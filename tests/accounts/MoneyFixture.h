#pragma once
// A money or stock screen over a temporary yard with two merchants and two products, a picker
// that accepts the codes of the open code tables, and a printer that records its receipts.

#include <memory>
#include <string>

#include "accounts/MoneyScreen.h"
#include "base/Cp874.h"
#include "weighing/RecordingPrinter.h"
#include "weighing/SessionFixture.h"

namespace vemba::testing {

// Accepts a code that exists in the open code table and stands the table on it.
class TablePicker final : public yard::CodePicker {
 public:
  explicit TablePicker(storage::Workspace& ws) : m_ws(ws) {}
  bool POPCODE(int kind, std::string& target, std::string_view returnAlias,
               const std::function<void()>& = {}) override {
    const char* alias = kind == 2 ? "Company" : "Product";
    storage::Table* t = m_ws.find(alias);
    const std::string code = text::padRight(text::trim(target), 10);
    const bool ok = t != nullptr && t->seek(code).isOk() && t->found();
    if (ok) target = code;
    m_ws.select(returnAlias);
    return ok;
  }

 private:
  storage::Workspace& m_ws;
};

class MoneyFixture : public SessionFixture {
 protected:
  void SetUp() override {
    yard.add("Company", {{"CODE", std::string("M01")}, {"NAME", std::string("Merchant one")}});
    yard.add("Company", {{"CODE", std::string("M02")}, {"NAME", std::string("Merchant two")}});
    yard.add("Product", {{"CODE", std::string("P01")}, {"NAME", std::string("Rice")}});
    yard.add("Product", {{"CODE", std::string("P02")}, {"NAME", std::string("Cassava")}});
    services.session.CUSER = "U1";
    services.session.CTRUSTEE = std::string(30, '6');
  }

  accounts::MoneyScreen& openScreen(int kind) {
    session = std::make_unique<weighing::WeighingSession>(kind, services);
    picker = std::make_unique<TablePicker>(session->workspace());
    screen = std::make_unique<accounts::MoneyScreen>(
        kind, accounts::MoneyScreenParts{*session, *picker, printer, {}});
    EXPECT_TRUE(screen->open());
    return *screen;
  }

  // A new document as typed: merchant, product (stock only), amount, saved; the print
  // question is answered `print`.
  void enter(const std::string& merchant, double amount, const std::string& product = "P01",
             bool print = false) {
    accounts::MoneyScreen& s = *screen;
    using accounts::Field;
    s.newDocument();
    ASSERT_TRUE(s.entering());
    s.values().cCompany = merchant;
    ASSERT_TRUE(s.fieldLeft(Field::Company));
    if (s.hasField(Field::Product)) {
      s.values().cProduct = product;
      ASSERT_TRUE(s.fieldLeft(Field::Product));
    }
    s.values().cAmount = amount;
    ASSERT_TRUE(s.fieldLeft(Field::Amount));
    messages.script({print});
    ASSERT_TRUE(s.save()) << (messages.last() ? messages.last()->text : "");
  }

  std::unique_ptr<TablePicker> picker;
  RecordingPrinter printer;
  std::unique_ptr<accounts::MoneyScreen> screen;
};

}  // namespace vemba::testing
