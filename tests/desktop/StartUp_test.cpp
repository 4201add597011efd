/*
 * Drives runStartUp through a fake set of steps that logs each call, so each case can compare the
 * exact order of steps and the exit code. The fake's signIn answer decides whether the run goes
 * past sign-in. Its message loop returns 7, so the cases can show that a completed start passes
 * the loop's code through while a refused sign-in gives 0. Each case also begins with a leftover
 * signed-in user and checks that the session ends with none.
 */
#include "desktop/StartUp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vemba::desktop {
namespace {

// Records the steps in the order they are taken.
class RecordedSteps final : public StartUpSteps {
 public:
  explicit RecordedSteps(bool signsIn) : m_signsIn(signsIn) {}
  void closeTables() override { steps.push_back("close tables"); }
  void prepareLook() override { steps.push_back("look"); }
  bool signIn() override {
    steps.push_back("sign in");
    return m_signsIn;
  }
  void periodSummary() override { steps.push_back("period summary"); }
  void openMainWindow() override { steps.push_back("main window"); }
  int runMessageLoop() override {
    steps.push_back("loop");
    return 7;
  }
  std::vector<std::string> steps;

 private:
  bool m_signsIn;
};

TEST(StartUp, RunsTheStepsInOrderAndThePeriodSummaryOnlyWhenItIsDue) {
  const Date today = *Date::fromYmd(2026, 3, 2);
  const struct {
    const char* what;
    bool signsIn;
    Date lastCalculated;
    std::vector<std::string> steps;
    int code;
  } cases[] = {
      {"summary due", true, today.addDays(-1),
       {"close tables", "look", "sign in", "period summary", "main window", "loop", "close tables"}, 7},
      {"summary up to date", true, today,
       {"close tables", "look", "sign in", "main window", "loop", "close tables"}, 7},
      {"never calculated", true, Date(),
       {"close tables", "look", "sign in", "period summary", "main window", "loop", "close tables"}, 7},
      {"sign-in refused", false, today.addDays(-1),
       {"close tables", "look", "sign in", "close tables"}, 0},
  };
  // The period summary runs when the last calculation is before today or was never made (a default
  // Date), and is skipped when it equals today; closing tables comes first and last in every case.
  for (const auto& c : cases) {
    RecordedSteps steps(c.signsIn);
    app::Settings settings;
    app::Session session;
    // Seeded so each case can show runStartUp empties CUSER whether sign-in succeeds or is
    // refused.
    session.CUSER = "LEFTOVER";
    settings.CLASTAC = c.lastCalculated;
    EXPECT_EQ(runStartUp(steps, settings, session, today), c.code) << c.what;
    EXPECT_EQ(steps.steps, c.steps) << c.what;
    EXPECT_TRUE(session.CUSER.empty()) << c.what;
  }
}

}  // namespace
}  // namespace vemba::desktop
