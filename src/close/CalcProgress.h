#pragma once
// Where the period calculation reports how far it has come: the running-message window on the
// desktop, the terminal in `vembactl calc`, a recorder in tests.

#include <string>

namespace vemba::close {

struct CalcStage {
  // 0 the clearing, 1-9 the re-posting of the source table of that transaction kind, 10 the
  // roll-forward of the balances.
  int step = 0;
  std::string text;      // CP874: "ยกเลิกค่าการคำนวณเดิม", "ขั้นตอนการคำนวณที่ 3", "คำนวณรหัสพ่อค้า M01"
  std::string merchant;  // the merchant being rolled forward (step 10), else empty
  double fraction = 0;   // of the whole calculation done, 0 to 1
};

class CalcProgress {
 public:
  virtual ~CalcProgress() = default;
  virtual void update(const CalcStage& stage) = 0;
};

// Progress that goes nowhere.
class NoProgress : public CalcProgress {
 public:
  void update(const CalcStage&) override {}
};

}  // namespace vemba::close
