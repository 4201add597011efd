#include "users/ui/AuditListDialog.h"

#include "base/Cp874.h"
#include "ui/BrowseGrid.h"
#include "ui/Button.h"
#include "ui/Dialog.h"
#include "ui/EditField.h"
#include "ui/Label.h"
#include "users/AuditReport.h"
#include "yard/TableSession.h"

namespace vemba::users {
namespace {

using text::th;

}  // namespace

std::optional<AuditRange> askAuditRange(std::string_view title, Date today) {
  AuditRange range{today, today};
  ui::Dialog dialog(title);
  ui::named(dialog, "auditRange");
  auto notEmpty = [](const Date& d) { return [&d] { return !d.isEmpty(); }; };
  dialog.label(th("เ&ริ่มต้น"));
  ui::named(dialog.field(ui::bind(range.from), "99/99/9999"), "fromEdit").check(notEmpty(range.from));
  dialog.newLine();
  dialog.label(th("&จนถึง"));
  ui::named(dialog.field(ui::bind(range.to), "99/99/9999"), "toEdit").check(notEmpty(range.to));
  dialog.newLine();
  bool accepted = false;
  ui::named(dialog.button(th("&ตกลง"),
                          [&] {
                            accepted = true;
                            dialog.END();
                          }),
            "acceptButton")
      .asDefault();
  ui::named(dialog.button(th("&ยกเลิก"), [&] { dialog.END(); }), "cancelButton").asCancel();
  dialog.ACTIVATE();
  if (!accepted) return std::nullopt;
  return range;
}

void AUDITLIST(int level, app::Services& services, AuditFileChooser& files) {
  yard::TableSession tables(services);
  AuditList list(tables.workspace(), tables.access(), services.messages, services.clock,
                 services.dataFolder(), services.backupFolder());
  if (!list.open()) return;

  ui::Dialog dialog(th("  บันทึกการแก้ไขข้อมูลการชั่ง"));
  ui::named(dialog, "auditList");
  ui::BrowseGrid& grid = ui::named(dialog.grid(list.rows(), {{th("  วันที่"), 100},
                                                             {th("  เวลา"), 60},
                                                             {th("  ลำดับเข้า"), 110},
                                                             {th("  พนักงาน"), 80},
                                                             {th("  รายการ"), 140},
                                                             {th("  ข้อมูลเดิม"), 140},
                                                             {th("  ข้อมูลใหม่"), 140}}),
                                   "auditGrid");
  grid.hint(th("รายการบันทึกการแก้ไขข้อมูล"));
  grid.setMinimumSize(800, 360);
  dialog.newLine();

  auto backToTop = [&] {
    grid.GOTOP();
    grid.REFRESH();
  };
  const AuditButtons allowed = auditButtonsFor(level);
  ui::named(dialog.button(th("&บนสุด"), [&] { grid.GOTOP(); }), "topButton")
      .tooltip(th("ไปยังตำแหน่งข้อมูลแรกสุด"));
  ui::named(dialog.button(th("&ล่างสุด"), [&] { grid.GOBOTTOM(); }), "bottomButton")
      .tooltip(th("ไปยังตำแหน่งข้อมูลหลังสุด"));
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
                                               if (range) list.AUDITSAVE(*range, files);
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
  ui::named(dialog.button(th("&ออก"), [&] { dialog.END(); }), "closeButton")
      .tooltip(th("ออกจากส่วนบันทึกข้อมูลการแก้ไข"));

  std::string searched(40, ' ');
  ui::named(dialog.field(ui::bind(searched)), "searchEdit").widthChars(30);
  ui::named(dialog.button(th("&ค้นหา"),
                          [&] {
                            if (!text::trimView(searched).empty()) {
                              list.AUDITFIND(searched);
                              grid.REFRESH();
                            }
                            grid.setFocus();
                          }),
            "findButton")
      .tooltip(th("ส่วนทำการค้นหาข้อมูลบันทึกการแก้ไขข้อมูล"));

  print.setEnabled(allowed.print);
  copy.setEnabled(allowed.copy);
  remove.setEnabled(allowed.remove);
  dialog.onInit([&] {
    grid.GOTOP();
    grid.setFocus();
  });
  dialog.ACTIVATE();
  list.close();
}

}  // namespace vemba::users
