/*
 * Puts windows over the truck lookup. There is a dialog asking for a plate and a list of trucks
 * still waiting for their weigh-out. GETTRUCK may open the waiting list through GETTABLE, which
 * writes the chosen plate into cTrk, the same string the plate field edits. The accepted plate is
 * then passed on to lookupTruck.
 */
#include "weighing/ui/TruckPrompt.h"

#include "base/Cp874.h"
#include "ui/BrowseGrid.h"
#include "ui/BrowseScreen.h"
#include "ui/Button.h"
#include "ui/Dialog.h"
#include "ui/EditField.h"
#include "ui/Label.h"

namespace vemba::weighing {
namespace {

using text::th;

}  // namespace

// Shows the waiting trucks with the first row highlighted. It returns the chosen row's value, or
// nothing on Esc.
std::optional<std::int64_t> chooseWaitingTruck(WaitingTrucks& rows) {
  ui::Dialog dialog(th("  รายการรถบรรทุกรอการชั่งออก"));
  ui::named(dialog, "waitingList");
  ui::BrowseScreen screen(dialog, rows);
  ui::BrowseGrid& grid = screen.placeGrid({{th(" เลขที่"), 70},
                                         {th("  ทะเบียนรถ"), 160},
                                         {th("    วันที่"), 90},
                                         {th("   เวลา"), 70},
                                         {th("น้ำหนักเข้า "), 90, print::Align::Right}}, "waitingGrid");
  grid.setMinimumWidth(520);
  dialog.stretch();
  screen.chooseButton(th("เลือก"));
  dialog.stretch();
  dialog.onInit([&] {
    grid.GOTOP();
    grid.setFocus();
  });
  dialog.ACTIVATE();
  return screen.chosenRow();
}

std::optional<std::string> GETTABLE(WeighingContext& context) {
  // Passes this window as the chooser to the generic GETTABLE, which holds the lookup itself.
  return GETTABLE(context, [](WaitingTrucks& rows) { return chooseWaitingTruck(rows); });
}

int GETTRUCK(WeighingContext& context, bool ask) {
  if (!ask) return kTruckEdit;
  std::string& plate = context.values.cTrk;
  // Starts each prompt from 20 blanks, the width of cTrk, so no plate from an earlier prompt
  // shows.
  plate = std::string(20, ' ');
  ui::Dialog dialog(th("  กรุณาระบุทะเบียนรถ"));
  ui::named(dialog, "truckPrompt");
  dialog.label(th("ทะเบียนรถ"));
  ui::EditField& field = ui::named(dialog.field(ui::bind(plate), "@!"), "plateEdit");
  // An all-blank plate fails the check, so "&ตกลง" cannot accept it.
  field.check([&plate] { return !text::trimView(plate).empty(); });
  ui::named(dialog.button("...",
                          [&] {
                            // GETTABLE has already written the chosen plate into cTrk, the string
                            // this field edits, so a refresh shows it. Focus returns to the plate
                            // either way.
                            if (GETTABLE(context)) field.REFRESH();
                            field.SETFOCUS();
                          }),
            "waitingButton")
      .actsWithoutCheck(true)
      .sizeInDialogUnits(14, 12);
  dialog.okCancel();
  dialog.onInit([&] { field.SETFOCUS(); });
  dialog.ACTIVATE();
  // Accepted but blank is treated like a cancel.
  if (!dialog.accepted() || text::trimView(plate).empty()) return kTruckCancelled;
  // Returns kTruckNew or kTruckOpen from the lookup, which also fills cTruck.
  return lookupTruck(context, plate);
}

}  // namespace vemba::weighing
