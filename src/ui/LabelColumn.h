#pragma once
// A column of captions before fields: each caption starts a line of the form and every caption
// of the column is as wide as the widest (measured when the dialog is laid out, in the font it
// is shown in), so the fields after them line up. A caption with "&" hands the focus to the
// field placed after it. Two columns may share the lines (the rights editor's two halves): the
// second column's captions go on the current line with `beside`. The column may end before the
// dialog opens; its captions stay aligned.
//
//   LabelColumn column(dialog);
//   column.line(th("ผู้ใช้โปรแกรม"));
//   dialog.field(bind(code), "@!");
//   column.line(th("รหัสผ่าน"));
//   dialog.field(bind(password), "!!!!!!");

#include <memory>
#include <string_view>

#include "ui/Label.h"

namespace vemba::ui {

class Form;

class LabelColumn {
 public:
  // `minimumWidth`: the captions are at least this wide (pixels).
  explicit LabelColumn(Form& form, int minimumWidth = 0);

  // A new line that begins with the caption.
  Label& line(std::string_view caption);
  // The caption on the current line, after what is already there.
  Label& beside(std::string_view caption);

 private:
  Label& add(std::string_view caption);

  Form& m_form;
  int m_minimumWidth;
  std::shared_ptr<Label::Column> m_labels = std::make_shared<Label::Column>();
};

}  // namespace vemba::ui
