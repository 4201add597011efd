#pragma once
// The merchant balances screen without its window (`COMSTATUS`): every `status` row in key
// order (date, then merchant code), deletion-marked rows included, with the merchant's name
// from the linked company table, and the actions of its buttons by the level of right 10. The
// view shows rows() in a grid, hands the grid over with setGrid, and opens the balance editor
// (BalanceEditor) for a new or the highlighted row.

#include <memory>
#include <string>
#include <vector>

#include "grid/GridView.h"
#include "grid/HeadlessGrid.h"
#include "storage/KeyExpression.h"
#include "storage/Table.h"
#include "grid/TableRows.h"
#include "yard/TableSession.h"

namespace vemba::accounts {

// The aliases the balances screen opens its tables under.
inline constexpr const char* kBalanceStatus = "status";
inline constexpr const char* kBalanceCompany = "Company";

class BalanceScreen {
 public:
  // `tables` (the screen's table session) must outlive the screen; `level` is the signed-in
  // user's level of right 10.
  BalanceScreen(yard::TableSession& tables, int level);
  ~BalanceScreen();
  BalanceScreen(const BalanceScreen&) = delete;
  BalanceScreen& operator=(const BalanceScreen&) = delete;

  // Closes every table, opens `Company` (tables folder, by code) and `status` (data folder,
  // by date and code) shared and links `status` to `Company` by CODE. False when a table
  // cannot be opened (the open routine said why); every table is closed again then.
  bool open();
  // Closes every table.
  void close();

  yard::TableSession& context() { return m_context; }
  int level() const { return m_level; }
  // REQUIRES: open() succeeded.
  storage::Table& status() { return *m_status; }
  grid::TableRows& rows() { return *m_rows; }
  // The grid the view shows; null goes back to a grid without a screen.
  void setGrid(grid::GridView* grid);
  grid::GridView& grid() { return *m_grid; }

  // The cells of the current row: date (dd/mm/yyyy), code, the linked merchant's name (empty
  // when the code is not in the company table), P_BEG in [Format] Qty and M_BEG in [Format]
  // Total.
  std::vector<std::string> cells();

  // The buttons by level: add from 3, edit from 4, delete-mark from 5. Enter and a double
  // click open the editor at any level.
  bool mayAdd() const { return m_level >= 3; }
  bool mayEdit() const { return m_level >= 4; }
  bool mayDelete() const { return m_level >= 5; }

  void first();
  void last();
  // The delete-mark toggle of the code tables on the highlighted row, from level 5.
  void toggleDelete();

 private:
  yard::TableSession& m_context;
  int m_level;
  storage::Table* m_status = nullptr;
  std::unique_ptr<grid::TableRows> m_rows;
  std::unique_ptr<grid::HeadlessGrid> m_headless;
  grid::GridView* m_grid = nullptr;
};

}  // namespace vemba::accounts
