// The audit list window bound to its logic: the level decides the three guarded buttons, find
// moves the grid's highlight, and copy runs through the range dialog to the file.

#include "users/ui/AuditListDialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <fstream>
#include <sstream>

#include "base/Cp874.h"
#include "base/RecordingMessages.h"
#include "ui/BrowseGrid.h"
#include "print/RecordingPrintJob.h"
#include "support/GuiTest.h"
#include "platform/Sound.h"
#include "support/RecordingErrorSink.h"
#include "support/TempYard.h"

namespace vemba::users {
namespace {

using testing::ymd;
using text::th;

// The yard holds three audit rows on consecutive days, with tickets ending 1, 2 and 3 and new
// values 4601, 4602 and 4603.
class AuditListGuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Ensures a QApplication exists before any widget is built.
    testing::app();
    for (int day = 1; day <= 3; ++day) {
      yard.add("Audit", {{"DATE", ymd(2026, 3, day)}, {"TIME", std::string("10:00:00")},
                         {"TICKET", "1-00000" + std::to_string(day)}, {"STAFF", std::string("U2")},
                         {"DESCRIP", th("ราคา")}, {"OLDDATA", std::string("     4500.0000")},
                         {"NEWDATA", std::string("     460") + std::to_string(day) + ".0000"}});
    }
  }
  // The audit table in the yard's data folder; copies go to its root as the backup folder.
  app::Configuration& config() {
    // Starts from the yard's settings, then points CDRV2 at the data folder and CDRV3 at the root.
    m_config.settings = yard.settings;
    m_config.settings.CDRV2 = yard.data.string() + "/";
    m_config.settings.CDRV3 = yard.root.string() + "/";
    return m_config;
  }
  // m_services refers to m_config, so config() fills the settings before the services are handed
  // out.
  app::Services& services() {
    config();
    return m_services;
  }

  testing::TempYard yard;
  RecordingMessages messages;
  platform::FixedClock clock{DateTime{ymd(2026, 3, 2), 9 * 3600}};
  print::RecordingPrintService print;
  platform::RecordingSoundPlayer player;
  app::Sounds sounds{player, "N", yard.root};
  testing::RecordingErrorSink errors;
  errors::OpenTableList openTables;
  // Declared after the members it is built from, since members are initialised in declaration
  // order.
  app::Configuration m_config{{}, app::ConfigFile(yard.configPath),
                              platform::PathResolver(yard.root, yard.root)};
  app::Session m_session;
  app::Services m_services{m_config, yard.fs, messages,   sounds,
                           clock,    print,   errors,     openTables, m_session};
};

TEST_F(AuditListGuiTest, BelowLevelSixOnlyBrowsingAndFindRemain) {
  int row = -1;
  // Each flag starts opposite to its expected value, so a handler that never ran cannot pass.
  bool printOn = true, copyOn = true, deleteOn = true, topOn = false;
  testing::whenModal([&](QWidget* list) {
    printOn = testing::child<QPushButton>(list, "printButton")->isEnabled();
    copyOn = testing::child<QPushButton>(list, "copyButton")->isEnabled();
    deleteOn = testing::child<QPushButton>(list, "deleteButton")->isEnabled();
    topOn = testing::child<QPushButton>(list, "topButton")->isEnabled();
    testing::activate(list);
    auto* search = testing::child<QLineEdit>(list, "findText");
    search->setFocus();
    // Only the third row has 4603 in its new value, so find must move the highlight to row index
    // 2.
    QTest::keyClicks(search, QStringLiteral("4603"));
    testing::child<QPushButton>(list, "findButton")->click();
    row = testing::child<ui::BrowseGrid>(list, "auditGrid")->currentIndex().row();
    testing::saveScreenshot(list, "audit_list");
    testing::child<QPushButton>(list, "closeButton")->click();
  });
  // Opens the list at level 5 and returns when the close button ends it.
  AUDITLIST(5, services());
  EXPECT_FALSE(printOn);
  EXPECT_FALSE(copyOn);
  EXPECT_FALSE(deleteOn);
  EXPECT_TRUE(topOn);
  EXPECT_EQ(row, 2);
}

TEST_F(AuditListGuiTest, CopyAsksTheRangeThenWritesTheFile) {
  const auto file = yard.root / "audit.txt";
  // The recording messages answer the save chooser with this path.
  messages.scriptChoice(file);
  testing::whenModal([&](QWidget* list) {
    // Registered from inside the list's handler, so it takes the range dialog that the copy button
    // opens over the list.
    testing::whenModal(
        [&](QWidget* range) {
          testing::activate(range);
          // The dialog puts the focus on its first date; typing there replaces the date from
          // its first digit, without a click or a selection first.
          auto* from = testing::child<QLineEdit>(range, "fromEdit");
          QTRY_VERIFY(from->hasFocus());
          // The eight digits are typed into whatever holds the focus; the field shows them with
          // slashes.
          QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("01032026"));
          EXPECT_EQ(from->text(), QStringLiteral("01/03/2026"));
          vemba::testing::pressAccept(range);
        },
        list);
    // The click returns only after the range dialog, the scripted chooser and the file writing are
    // done.
    testing::child<QPushButton>(list, "copyButton")->click();
    testing::child<QPushButton>(list, "closeButton")->click();
  });
  AUDITLIST(6, services());
  std::ifstream in(file, std::ios::binary);
  std::stringstream content;
  content << in.rdbuf();
  EXPECT_NE(content.str().find("\"1-000001\""), std::string::npos);
  EXPECT_NE(content.str().find("\"1-000002\""), std::string::npos);
  // The third row falls after the chosen range, so its ticket must be missing.
  EXPECT_EQ(content.str().find("\"1-000003\""), std::string::npos);  // after the range
  ASSERT_NE(messages.last(), nullptr);
  // A confirmation message ends the copy.
  EXPECT_EQ(messages.last()->text, th("ทำสำเนาบันทึกการแก้ไขแล้ว !"));
}

}  // namespace
}  // namespace vemba::users
