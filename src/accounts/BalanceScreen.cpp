/*
 * Opens Company and status through the table session and relates status to Company by CODE. It
 * then puts a TableRows source and a headless grid over status. The view may hand in its own grid
 * with setGrid; a null grid falls back to the headless one. cells renders the current row with the
 * related merchant's name. first, last and toggleDelete act on whichever grid is current, so each
 * needs a successful open().
 */
#include "accounts/BalanceScreen.h"

#include "base/Picture.h"
#include "grid/GridRoutines.h"
#include "weighing/FieldRead.h"
#include "yard/TableCatalog.h"

namespace vemba::accounts {

BalanceScreen::BalanceScreen(yard::TableSession& tables, int level)
    : m_context(tables), m_level(level) {}

BalanceScreen::~BalanceScreen() = default;

bool BalanceScreen::open() {
  storage::Workspace& ws = m_context.workspace();
  // Any tables the session already had open are closed first, so both aliases are opened fresh.
  Status closed = m_context.close();
  (void)closed;
  const app::Services& services = m_context.services();
  const yard::TableDef& company = yard::codeTable(2);
  const yard::TableDef& status = yard::statusTable();
  const std::string tables = services.tablesFolder().string();
  const std::string data = services.dataFolder().string();
  bool ok = m_context.access().OPEN(tables, company.name, company.indexes[0].key, false,
                                  company.displayName, company.indexes[0].file, kBalanceCompany);
  // Because of the short-circuit, status is opened only when Company opened.
  ok = ok && m_context.access().OPEN(data, status.name, status.indexes[0].key, false,
                                   status.displayName, status.indexes[0].file, kBalanceStatus);
  if (ok) {
    m_status = ws.find(kBalanceStatus);
    ok = m_context.relate(kBalanceStatus, kBalanceCompany, "CODE").isOk();
  }
  // A failed open or relation closes everything again, so no partly opened set is left behind.
  if (!ok) {
    close();
    return false;
  }
  ws.select(kBalanceStatus);
  Status top = m_status->goTop();
  (void)top;
  m_rows = std::make_unique<grid::TableRows>(*m_status,
                                             [this](storage::Table&) { return cells(); });
  m_headless = std::make_unique<grid::HeadlessGrid>(*m_rows);
  m_grid = m_headless.get();
  return true;
}

void BalanceScreen::close() {
  // The grid and row source read through m_status, so they are dropped before the tables close.
  m_grid = nullptr;
  m_headless.reset();
  m_rows.reset();
  m_status = nullptr;
  Status closed = m_context.close();
  (void)closed;
}

void BalanceScreen::setGrid(grid::GridView* grid) {
  m_grid = grid != nullptr ? grid : m_headless.get();
}

std::vector<std::string> BalanceScreen::cells() {
  storage::Table& t = *m_status;
  const app::Settings& s = m_context.services().settings();
  std::string name;
  // The related Company record is at its end when CODE has no company row, and the name then stays
  // empty.
  if (storage::Table* company = m_context.workspace().find(kBalanceCompany);
      company != nullptr && !company->eof()) {
    name = weighing::textOf(*company, "NAME");
  }
  return {weighing::dateOf(t, "DATE").toDmy(), weighing::textOf(t, "CODE"), name,
          picture::formatNumber(weighing::numberOf(t, "P_BEG"), s.FMQTY),
          picture::formatNumber(weighing::numberOf(t, "M_BEG"), s.FMTOTAL)};
}

void BalanceScreen::first() {
  m_grid->GOTOP();
  m_grid->REFRESH();
}

void BalanceScreen::last() {
  m_grid->GOBOTTOM();
  m_grid->REFRESH();
}

void BalanceScreen::toggleDelete() {
  // The level check comes before any table is selected or touched.
  if (!mayDelete()) return;
  m_context.workspace().select(kBalanceStatus);
  grid::toggleDeleteMark(m_context.access(), *m_status, m_context.services().messages, *m_grid);
}

}  // namespace vemba::accounts
