/*
 * Drives EditField inside a shown dialog: masks filtering typed keys, checks run when the field is
 * left, buttons that do or skip that check, fields that may not be edited, and characters Cp874
 * cannot hold. The Screen helper builds three stacked fields with the middle one bound to what the
 * test supplies. The tests Tab into the middle field, type, and Tab or Enter away. They then
 * compare the bound value, the focus and the field's displayed() text.
 */
#include <QApplication>
#include <QTest>
#include <memory>

#include "support/GuiTest.h"
#include "base/Cp874.h"
#include "ui/Button.h"
#include "ui/Dialog.h"
#include "ui/EditField.h"
#include "ui/Label.h"
#include "ui/QtText.h"

namespace vemba::ui {
namespace {

using testing::pressKey;
using testing::typeText;
using text::th;

// A dialog with a field between two others, shown and active, the focus on the first.
struct Screen {
  std::string before = "    ";
  std::string after = "    ";
  // Declared after the two strings it binds, so the dialog is destroyed before them.
  std::unique_ptr<Dialog> dialog = std::make_unique<Dialog>(th("  ทดสอบช่องข้อมูล"));
  EditField* first = nullptr;
  EditField* field = nullptr;
  EditField* last = nullptr;

  // The mask defaults to empty; with a Date binding the cases show an empty mask still lays the
  // field out as a date.
  explicit Screen(Binding binding, std::string_view mask = {}) {
    first = &named(dialog->field(bind(before)), "first");
    dialog->newLine();
    dialog->label(th("ทะเบียนรถ"));
    field = &named(dialog->field(std::move(binding), mask), "field");
    dialog->newLine();
    last = &named(dialog->field(bind(after)), "last");
    dialog->newLine();
    testing::showAndActivate(dialog.get());
    // The focus starts on the first field, so enterField's Tab lands on the middle field, next in
    // tab order.
    first->setFocus(Qt::OtherFocusReason);
  }

  // Tabs into the field as an operator does.
  void enterField() {
    pressKey(first, Qt::Key_Tab);
    // ASSERT in a void helper returns only from the helper, so the calling test goes on after a
    // failure here.
    ASSERT_TRUE(field->hasFocus());
  }
};

class EditFieldTest : public testing::GuiTest {};

TEST_F(EditFieldTest, MasksShapeWhatIsTypedIntoTextNumbersAndDates) {
  struct Case {
    const char* mask;
    FieldValue initial;
    QString keys;
    FieldValue value;
    const char* display;
  };
  // The value is 60 wide but "S30" scrolls within 30 columns; the stored value keeps its
  // 60-character length.
  const std::string path60 = text::padRight(".\\", 60);
  const Date empty;
  // Worked cases: "@!" uppercases and pads to the initial width ("hello" to "HELLO" plus five
  // spaces), "!!!!!!" cuts "ab12cdef" to six characters, "999999" refuses the letter in "45a67",
  // and "99:99:99" fills literals itself ("083015" gives "08:30:15"). For numbers, "999,999"
  // refuses a seventh digit (123456, shown as "123,456"), "99.999" keeps three decimals (1.234),
  // and "@9" imposes no limit.
  const Case cases[] = {
      {"@!", std::string("abc       "), QStringLiteral("hello"), std::string("HELLO     "), "HELLO"},
      {"@!S30", path60, QStringLiteral("c:\\data\\"), text::padRight("C:\\DATA\\", 60), "C:\\DATA\\"},
      {"!!!!!!", std::string(), QStringLiteral("ab12cdef"), std::string("AB12CD"), "AB12CD"},
      {"!", std::string("Y"), QStringLiteral("n"), std::string("N"), "N"},
      {"9", std::string("0"), QStringLiteral("x5"), std::string("5"), "5"},
      {"999999", std::string("      "), QStringLiteral("45a67"), std::string("4567  "), "4567  "},
      {"99999", std::string("09600"), QStringLiteral("19200"), std::string("19200"), "19200"},
      {"99:99:99", std::string("12:30:00"), QStringLiteral("083015"), std::string("08:30:15"), "08:30:15"},
      {"99999,!,9,9,999,999,999", std::string("09600,E,7,1,002,005,005"), QStringLiteral("04800o8"),
       std::string("04800,O,8,1,002,005,005"), "04800,O,8,1,002,005,005"},
      {"@9", std::string("ab   "), QStringLiteral("x9"), std::string("x9   "), "x9"},
      {"@!", std::string(6, ' '), QStringLiteral("กข1x"), th("กข1X  "), "\xA1\xA2" "1X"},
      {"999,999", 0.0, QStringLiteral("1234567"), 123456.0, "123,456"},
      {"999,999.99", 0.0, QStringLiteral("1234.5"), 1234.5, "1,234.50"},
      {"99.999", 0.0, QStringLiteral("1.23456"), 1.234, "1.234"},
      {"99,999", 0.0, QStringLiteral("-1234"), -1234.0, "-1,234"},
      {"999999", 42.0, QStringLiteral("123"), 123.0, "123"},
      {"@9", 5.0, QStringLiteral("123456789"), 123456789.0, "123456789"},
      {"99/99/9999", FieldValue(empty), QStringLiteral("02032026"), FieldValue(*Date::fromYmd(2026, 3, 2)), "02/03/2026"},
      {"", FieldValue(empty), QStringLiteral("3112"), FieldValue(empty), "31/12/    "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mask) + " <- " + c.keys.toStdString());
    FieldValue value = c.initial;
    // A getter/setter Binding over one FieldValue lets text, number and date cases share a single
    // case type.
    Screen s(Binding{[&] { return value; }, [&](const FieldValue& v) { value = v; }}, c.mask);
    s.enterField();
    typeText(s.field, c.keys);
    pressKey(s.field, Qt::Key_Tab);
    // Only the empty-mask case types a date too short to be whole, so the focus stays and the
    // value remains empty.
    if (std::string(c.mask).empty()) {
      // A date that is not whole does not leave the field.
      EXPECT_TRUE(s.field->hasFocus());
      EXPECT_EQ(value, c.value);
      EXPECT_EQ(s.field->displayed(), c.display);
      continue;
    }
    EXPECT_TRUE(s.last->hasFocus());
    EXPECT_EQ(value, c.value);
    EXPECT_EQ(s.field->displayed(), c.display);
  }
}

TEST_F(EditFieldTest, AFailingCheckKeepsTheFocusAndRunsOncePerLeaving) {
  std::string plate(20, ' ');
  int checks = 0;
  Screen s(bind(plate), "@!");
  s.field->check([&] {
    ++checks;
    return !text::trim(plate).empty();
  });
  s.enterField();
  // Tab with a blank plate runs the check, which fails, and the focus stays in the field.
  pressKey(s.field, Qt::Key_Tab);
  EXPECT_TRUE(s.field->hasFocus());
  EXPECT_EQ(checks, 1);

  // A click on another field does not take the focus away either, and that field's check
  // does not run.
  int lastChecks = 0;
  s.last->check([&] { return ++lastChecks > 0; });
  // Clicking the last field runs the middle field's check again (2) and never reaches the last
  // field's own check.
  QTest::mouseClick(s.last, Qt::LeftButton);
  EXPECT_TRUE(s.field->hasFocus());
  EXPECT_EQ(checks, 2);
  EXPECT_EQ(lastChecks, 0);

  typeText(s.field, QStringLiteral("1kk234"));
  // "1kk234" is uppercased by "@!", padded to 20, and passes the check on the third run.
  pressKey(s.field, Qt::Key_Return);  // Enter leaves the field like Tab
  EXPECT_TRUE(s.last->hasFocus());
  EXPECT_EQ(checks, 3);
  EXPECT_EQ(plate, text::padRight("1KK234", 20));
}

TEST_F(EditFieldTest, ButtonsActAfterTheCheckExceptCancelAndTheListButton) {
  std::string plate(20, ' ');
  int checks = 0;
  int accepted = 0;
  int cancelled = 0;
  int listed = 0;
  Screen s(bind(plate), "@!");
  s.field->check([&] {
    ++checks;
    return !text::trim(plate).empty();
  });
  Dialog& d = *s.dialog;
  Button& ok = named(d.button(th("&ตกลง"), [&] { ++accepted; }), "ok");
  Button& cancel = named(d.button(th("&ยกเลิก"), [&] { ++cancelled; }), "cancel").asCancel();
  Button& list = named(d.button("...", [&] {
                         ++listed;
                         plate = text::padRight("AB-1234", 20);
                         // REFRESH makes the field show the plate this button just wrote, without
                         // any check being run.
                         s.field->REFRESH();
                       }), "list").actsWithoutCheck(true);
  ok.asDefault();
  QApplication::processEvents();
  s.enterField();

  // OK is refused while the field is blank: its check fails and the callback does not run.
  QTest::mouseClick(&ok, Qt::LeftButton);
  EXPECT_EQ(accepted, 0);
  EXPECT_EQ(checks, 1);
  EXPECT_TRUE(s.field->hasFocus());

  // actsWithoutCheck lets this button run with the check count unchanged.
  QTest::mouseClick(&list, Qt::LeftButton);
  EXPECT_EQ(listed, 1);
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(s.field->displayed(), "AB-1234");

  pressKey(s.field, Qt::Key_Escape);  // Esc presses the cancel button, without the check
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(checks, 1);
  QTest::mouseClick(&cancel, Qt::LeftButton);
  EXPECT_EQ(cancelled, 2);
  EXPECT_EQ(checks, 1);

  // The plate is filled now, so OK's check passes on its second run, the field is left and OK
  // acts.
  QTest::mouseClick(&ok, Qt::LeftButton);
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(checks, 2);
  EXPECT_TRUE(ok.hasFocus()) << "the field was left: a later focus change does not check again";
  pressKey(&ok, Qt::Key_Tab);
  EXPECT_EQ(checks, 2);
}

TEST_F(EditFieldTest, FieldsThatMayNotBeEditedAreShownButSkipped) {
  std::string code = "ABC";
  bool editable = false;
  Screen s(bind(code), "@!");
  // With mayEdit false, Tab and Backtab both step over the field.
  s.field->mayEdit([&] { return editable; });
  pressKey(s.first, Qt::Key_Tab);
  EXPECT_TRUE(s.last->hasFocus());
  pressKey(s.last, Qt::Key_Backtab);
  EXPECT_TRUE(s.first->hasFocus());

  editable = true;
  // REFRESH reads mayEdit again, so the field can be entered after editable turns true.
  s.dialog->REFRESH();
  s.enterField();

  // Read-only: never focused, normal colours (not the greyed look of a disabled field).
  s.field->readOnly();
  // A read-only field takes no focus yet stays enabled, with the same background colour as an
  // editable field.
  EXPECT_EQ(s.field->focusPolicy(), Qt::NoFocus);
  EXPECT_TRUE(s.field->isEnabled());
  EXPECT_EQ(s.field->palette().color(QPalette::Base), s.last->palette().color(QPalette::Base));
  EXPECT_EQ(s.field->displayed(), "ABC");
}

TEST_F(EditFieldTest, RefusesCharactersThatCp874CannotHold) {
  std::string name(10, ' ');
  Screen s(bind(name));
  s.enterField();
  typeText(s.field, QString::fromUtf8("é中ไทย"));
  pressKey(s.field, Qt::Key_Tab);
  // Only the Thai word survives "é中ไทย", padded to the bound string's 10 characters.
  EXPECT_EQ(name, text::padRight(th("ไทย"), 10));

  double amount = 0;
  Screen n(bind(amount), "999,999.99");
  n.enterField();
  typeText(n.field, QStringLiteral("12a3"));
  pressKey(n.field, Qt::Key_Tab);
  // In a numeric mask the letter in "12a3" is refused, leaving 123.
  EXPECT_EQ(amount, 123.0);
}

TEST_F(EditFieldTest, ADialogOfThaiFieldsLooksRight) {
  std::string plate = th("กข-1234");
  double weight = 12345;
  Date day = *Date::fromYmd(2026, 3, 2);
  Dialog d(th("  ส่วนบันทึกข้อมูล"));
  d.label(th("ทะเบียนรถ"));
  d.field(bind(plate), "@!");
  d.newLine();
  d.label(th("น้ำหนักเข้า"));
  d.field(bind(weight), "999,999");
  d.newLine();
  d.label(th("วันที่"));
  d.field(bind(day), "99/99/9999");
  d.newLine();
  d.button(th("&ตกลง"), [] {});
  d.button(th("&ยกเลิก"), [] {}).asCancel();
  // The dialog is shown and active before the screenshot is saved.
  testing::showAndActivate(&d);
  testing::saveScreenshot(&d, "edit_fields");
  const auto labels = d.findChildren<Label*>();
  ASSERT_EQ(labels.size(), 3);
  EXPECT_EQ(labels[0]->text(), QString::fromUtf8("ทะเบียนรถ"));
}

}  // namespace
}  // namespace vemba::ui
