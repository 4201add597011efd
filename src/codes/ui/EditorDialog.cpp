// The editors of the five code tables: one field per line after its label, the merchant's on
// two tab pages with the interest bands as a two-column table, the employee's with the password
// and rights buttons at level 6.

#include "codes/ui/EditorDialog.h"

#include <QString>
#include <map>
#include <vector>

#include "base/Cp874.h"
#include "codes/CodeEditor.h"
#include "ui/Button.h"
#include "ui/ComboBox.h"
#include "ui/Dialog.h"
#include "ui/EditField.h"
#include "ui/Label.h"
#include "ui/LabelColumn.h"
#include "ui/TabFolder.h"

namespace vemba::codes {
namespace {

using text::th;

// Puts the editor's fields on forms and remembers where each one is, to give it the focus.
class EditorForm {
 public:
  EditorForm(CodeEditor& editor, ui::TabFolder* tabs) : m_editor(editor), m_tabs(tabs) {}

  // A line of its own: the label (empty: the field continues the labelled line above), the
  // field and its note.
  void line(ui::Form& form, ui::LabelColumn& labels, const EditorField& field) {
    labels.line(field.label);
    put(form, field);
    if (!field.note.empty()) form.label(field.note);
    form.stretch();
  }

  // The field on the current line, bound to the editor's working value.
  QWidget* put(ui::Form& form, const EditorField& field) {
    QWidget* widget = nullptr;
    if (field.type == EditorField::Type::Choice) {
      widget = &form.comboBox(field.choices, ui::bind(m_editor.text(field.name)));
    } else {
      ui::Binding binding = field.type == EditorField::Type::Number
                                ? ui::bind(m_editor.number(field.name))
                                : ui::bind(m_editor.text(field.name));
      ui::EditField& edit = form.field(std::move(binding), m_editor.mask(field));
      edit.check([this, &field] { return m_editor.check(field); });
      widget = &edit;
    }
    widget->setObjectName(QString::fromLatin1(field.name.c_str()));
    m_widgets[field.name] = {widget, field.page};
    return widget;
  }

  QWidget* widget(const std::string& name) const {
    auto it = m_widgets.find(name);
    return it != m_widgets.end() ? it->second.widget : nullptr;
  }

  void focus(const std::string& name) {
    auto it = m_widgets.find(name);
    if (it == m_widgets.end()) return;
    if (m_tabs != nullptr) m_tabs->setCurrentIndex(it->second.page - 1);
    it->second.widget->setFocus(Qt::OtherFocusReason);
  }

 private:
  struct Placed {
    QWidget* widget;
    int page;
  };
  CodeEditor& m_editor;
  ui::TabFolder* m_tabs;
  std::map<std::string, Placed> m_widgets;
};

const EditorField* findField(const CodeEditor& editor, std::string_view name) {
  for (const auto& field : editor.fields()) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

// Every field, one per line, in one label column.
void plainFields(ui::Form& form, CodeEditor& editor, EditorForm& fields, int page) {
  ui::LabelColumn labels(form);
  for (const auto& field : editor.fields()) {
    if (field.page == page) fields.line(form, labels, field);
  }
}

// The merchant's second page: credit and service terms; the interest bands, thresholds on the
// left and rates on the right (the last band has no threshold: it is what lies above the
// fourth); the interest method with its note.
void merchantTerms(ui::Form& page, CodeEditor& editor, EditorForm& fields) {
  ui::LabelColumn left(page);
  ui::LabelColumn right(page);
  for (const char* name : {"CREDIT", "LOCK", "SERVICE", "SERVAR"}) {
    if (const EditorField* field = findField(editor, name)) fields.line(page, left, *field);
  }
  QWidget* threshold = nullptr;
  for (int band = 1; band <= 5; ++band) {
    const EditorField* level = findField(editor, "LEVEL" + std::to_string(band));
    const EditorField* rate = findField(editor, "INT_R" + std::to_string(band));
    if (level != nullptr) {
      left.line(level->label);
      threshold = fields.put(page, *level);
    } else {
      left.line(th("ยอดเงินเกินจากจำนวนนี้"));
      QWidget* gap = &page.place(new QWidget);
      if (threshold != nullptr) gap->setFixedWidth(threshold->minimumWidth());
    }
    if (rate != nullptr) {
      page.space(12);
      right.beside(rate->label);
      fields.put(page, *rate);
    }
    page.stretch();
  }
  if (const EditorField* method = findField(editor, "LEVELC")) fields.line(page, left, *method);
}

}  // namespace

bool runEditor(CodeBrowser& browser, bool isNew) {
  yard::TableSession& context = browser.context();
  CodeEditor editor(context, browser.table(), browser.kind().kind, isNew, browser.level());
  if (!editor.begin()) {
    browser.grid().REFRESH();
    return false;
  }

  ui::Dialog dialog(editor.title());
  dialog.setObjectName(QStringLiteral("codeEditor"));
  ui::TabFolder* tabs = nullptr;
  if (editor.kind() == kMerchant) {
    tabs = &dialog.tabFolder();
    tabs->setObjectName(QStringLiteral("pages"));
  }
  EditorForm fields(editor, tabs);
  if (tabs != nullptr) {
    plainFields(tabs->page(merchantPages()[0]), editor, fields, 1);
    merchantTerms(tabs->page(merchantPages()[1]), editor, fields);
  } else {
    plainFields(dialog, editor, fields, 1);
  }

  dialog.newLine();
  dialog.stretch();
  dialog.acceptButton(
      [&] {
        if (const EditorField* refused = editor.firstRefused()) {
          fields.focus(refused->name);
          return false;
        }
        return editor.save(browser.grid());
      },
      th("&บันทึก"));
  if (editor.offersUserButtons()) {
    // They act on the stored record at once, whatever this editor does later.
    for (const RecordButton& extra : browser.extras().recordButtons) {
      ui::Button& button =
          dialog.button(extra.caption, [&browser, &extra] { extra.act(browser.table()); });
      button.actsWithoutCheck(true).sizeInDialogUnits(35, 12);
      button.setObjectName(QString::fromStdString(extra.name));
    }
  }
  dialog.cancelButton();
  dialog.stretch();
  dialog.onInit([&] { fields.focus("CODE"); });

  dialog.ACTIVATE();
  const bool saved = dialog.accepted();
  if (!saved) {
    editor.cancel();
    browser.grid().REFRESH();
  }
  return saved;
}

}  // namespace vemba::codes
