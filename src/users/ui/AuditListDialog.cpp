/*
 * Builds the audit list screen over an AuditList opened in its own table session. The screen has a
 * seven-column browse grid over list.rows(), a search box, and print, copy and delete buttons.
 * Each of those three buttons first asks for a date range through askAuditRange. The buttons are
 * enabled from auditButtonsFor(level) only after all of them are built. Every handler captures
 * locals by reference and runs only inside ACTIVATE. That is why the list is closed after ACTIVATE
 * returns.
 */
#include "users/ui/AuditListDialog.h"

#include "base/Cp874.h"
#include "ui/BrowseGrid.h"
#include "ui/BrowseScreen.h"
#include "ui/Button.h"
#include "ui/Dialog.h"
#include "ui/EditField.h"
#include "ui/Label.h"
#include "ui/LabelColumn.h"
#include "users/AuditReport.h"
#include "yard/TableSession.h"

namespace vemba::users {
namespace {

using text::th;

}  // namespace

// Both ends start at today. The range is returned only when the dialog is accepted.
std::optional<AuditRange> askAuditRange(std::string_view title, Date today) {
  AuditRange range{today, today};
  ui::Dialog dialog(title);
  ui::named(dialog, "auditRange");
  // The inner check captures the Date by reference. It therefore tests the value bound to the
  // field when validation runs, not the value at construction.
  auto notEmpty = [](const Date& d) { return [&d] { return !d.isEmpty(); }; };
  ui::LabelColumn captions(dialog);
  captions.line(th("เ&ริ่มต้น"));
  // "99/99/9999" accepts two, two and four digits for day, month and year.
  ui::named(dialog.field(ui::bind(range.from), "99/99/9999"), "fromEdit").check(notEmpty(range.from));
  captions.line(th("&จนถึง"));
  ui::named(dialog.field(ui::bind(range.to), "99/99/9999"), "toEdit").check(notEmpty(range.to));
  dialog.okCancel();
  dialog.ACTIVATE();
  if (!dialog.accepted()) return std::nullopt;
  return range;
}

void AUDITLIST(int level, app::Services& services) {
  yard::TableSession tables(services);
  AuditList list(tables.workspace(), tables.access(), services.messages, services.clock,
                 services.dataFolder(), services.backupFolder());
  // When open fails, it has already reported why, so the screen is never built.
  if (!list.open()) return;

  ui::Dialog dialog(th("  บันทึกการแก้ไขข้อมูลการชั่ง"));
  ui::named(dialog, "auditList");
  ui::BrowseScreen screen(dialog, list.rows());
  ui::BrowseGrid& grid = screen.placeGrid({{th("  วันที่"), 100},
                                         {th("  เวลา"), 60},
                                         {th("  ลำดับเข้า"), 110},
                                         {th("  พนักงาน"), 80},
                                         {th("  รายการ"), 140},
                                         {th("  ข้อมูลเดิม"), 140},
                                         {th("  ข้อมูลใหม่"), 140}}, "auditGrid");
  grid.hint(th("รายการบันทึกการแก้ไขข้อมูล"));
  grid.setMinimumSize(800, 360);

  // Used after print and delete, since a delete can remove the row the grid stood on. The grid
  // returns to the first row and redraws.
  auto backToTop = [&] {
    grid.GOTOP();
    grid.REFRESH();
  };
  const AuditButtons allowed = auditButtonsFor(level);
  screen.topButton().tooltip(th("ไปยังตำแหน่งข้อมูลแรกสุด"));
  screen.bottomButton().tooltip(th("ไปยังตำแหน่งข้อมูลหลังสุด"));
  ui::Button& print = ui::named(dialog.button(th("&พิมพ์"),
                                              [&] {
                                                const auto range = askAuditRange(
                                                    th("  พิมพ์บันทึกการแก้ไข"), services.clock.today());
                                                if (!range) return;
                                                Status s = AUDITREP(list.rows(), *range, services.settings(),
                                                                    services.clock, services.printing);
                                                (void)s;  // a cancelled printer choice says nothing
                                                backToTop();
                                              }),
                                "printButton");
  print.tooltip(th("ส่วนการพิมพ์รายงานการแก้ไขข้อมูล"));
  ui::Button& copy = ui::named(dialog.button(th("&สำเนา"),
                                             [&] {
                                               const auto range = askAuditRange(
                                                   th("  สำเนาบันทึกการแก้ไข"), services.clock.today());
                                               // Copying changes no rows, so the grid keeps its
                                               // position and only gets the focus back.
                                               if (range) list.AUDITSAVE(*range);
                                               grid.setFocus();
                                             }),
                               "copyButton");
  copy.tooltip(th("ทำสำเนาการบันทึกข้อมูลการแก้ไข"));
  ui::Button& remove = ui::named(dialog.button(th("&ลบ"),
                                               [&] {
                                                 const auto range = askAuditRange(
                                                     th("  ลบบันทึกการแก้ไข"), services.clock.today());
                                                 if (!range) return;
                                                 list.AUDITDEL(*range);
                                                 backToTop();
                                               }),
                                 "deleteButton");
  remove.tooltip(th("ทำการลบบันทึกข้อมูลการแก้ไข"));
  screen.closeButton().tooltip(th("ออกจากส่วนบันทึกข้อมูลการแก้ไข"));

  // A 40-blank buffer is bound to the search field. A search that is only blanks runs nothing.
  // Otherwise the untrimmed buffer goes to AUDITFIND, and the grid is redrawn at the row it finds.
  std::string searched(40, ' ');
  screen.findText(ui::bind(searched)).widthChars(30);
  screen
      .findButton([&] {
        if (!text::trimView(searched).empty()) {
          list.AUDITFIND(searched);
          grid.REFRESH();
        }
        grid.setFocus();
      })
      .tooltip(th("ส่วนทำการค้นหาข้อมูลบันทึกการแก้ไขข้อมูล"));

  print.setEnabled(allowed.print);
  copy.setEnabled(allowed.copy);
  remove.setEnabled(allowed.remove);
  // Each time the dialog opens, the grid starts at the first row with the focus.
  dialog.onInit([&] {
    grid.GOTOP();
    grid.setFocus();
  });
  dialog.ACTIVATE();
  list.close();
}

}  // namespace vemba::users
