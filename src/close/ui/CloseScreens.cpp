/*
 * Holds the Qt side of the period calculation. The range dialog binds two date fields to a local
 * range, checks each field as it is left and both again on OK, and returns the range only when
 * accepted. The running window is both a modal dialog and the progress sink handed to the work, so
 * CALCLOOP reports straight into its label and bar.
 */
#include "close/ui/CloseScreens.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

#include "base/Cp874.h"
#include "ui/Button.h"
#include "ui/Dialog.h"
#include "ui/EditField.h"
#include "ui/LabelColumn.h"
#include "ui/ProgressMeter.h"
#include "ui/QtText.h"

namespace vemba::close {
namespace {

using text::th;

// The bar counts in thousandths: a fraction of 0.4567 shows as 456.
constexpr int kMeterSteps = 1000;

// The running-message window: the first text, the step or merchant now, the bar.
class RunningWindow : public QDialog, public CalcProgress {
 public:
  RunningWindow() : QDialog(ui::activeOwner()) {
    setObjectName(QStringLiteral("closeRunning"));
    setWindowTitle(ui::toQString(th("  ส่วนทำการคำนวณข้อมูล")));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(ui::toQString(th("การคำนวณค่าบริการและดอกเบี้ย")), this);
    m_stage = new QLabel(this);
    m_stage->setObjectName(QStringLiteral("closeStage"));
    m_stage->setMinimumWidth(320);
    m_meter = new ui::ProgressMeter(this);
    m_meter->setObjectName(QStringLiteral("closeMeter"));
    m_meter->setTotal(kMeterSteps);
    layout->addWidget(heading);
    layout->addWidget(m_stage);
    layout->addWidget(m_meter);
  }

  void update(const CalcStage& stage) override {
    m_stage->setText(ui::toQString(stage.text));
    m_meter->set(static_cast<int>(stage.fraction * kMeterSteps));
    // The work runs on this thread, so events are processed here to let the window repaint, with
    // user input excluded.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }

 private:
  QLabel* m_stage = nullptr;
  ui::ProgressMeter* m_meter = nullptr;
};

}  // namespace

std::optional<DayRange> askCloseRange(CloseRangeRules& rules, DayRange proposed) {
  DayRange range = proposed;
  ui::Dialog dialog(th("  ส่วนทำการคำนวณ"));
  ui::named(dialog, "closeRange");
  ui::LabelColumn captions(dialog);
  captions.line(th("เ&ริ่มวันที่"));
  ui::EditField& first = ui::named(dialog.field(ui::bind(range.first), "99/99/9999"), "firstEdit");
  // The checks capture `range` and `rules` by reference; both outlive the dialog because ACTIVATE
  // returns before this function does.
  first.check([&] { return rules.acceptFirst(range.first); });
  captions.line(th("&จนถึงวันที่"));
  ui::EditField& last = ui::named(dialog.field(ui::bind(range.last), "99/99/9999"), "lastEdit");
  last.check([&] { return rules.acceptLast(range.first, range.last); });
  dialog.okCancel([&] {
    // Both fields are written back before any check; the checks then run in field order and focus
    // goes to the one that fails.
    if (!first.assign() || !last.assign()) return false;
    if (!rules.acceptFirst(range.first)) {
      first.SETFOCUS();
      return false;
    }
    if (!rules.acceptLast(range.first, range.last)) {
      last.SETFOCUS();
      return false;
    }
    return true;
  });
  dialog.ACTIVATE();
  if (!dialog.accepted()) return std::nullopt;
  return range;
}

void QtCloseScreens::running(const std::function<void(CalcProgress&)>& work) {
  RunningWindow window;
  window.show();
  // One pass of events lets the window appear before `work` holds the thread.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  work(window);
}

CloseResult runCloseCalc(app::Services& services, bool ask) {
  QtCloseScreens screens;
  return CLOSECALC(services, screens, ask);
}

}  // namespace vemba::close
