#pragma once
// A column of captions before fields: each caption starts a line of the form and every caption
// of the column is as wide as the widest, so the fields after them line up. A caption with "&"
// hands the focus to the field placed after it. Two columns may share the lines (the rights
// editor's two halves): the second column's captions go on the current line with `beside`.
//
//   LabelColumn column(dialog);
//   column.line(th("ผู้ใช้โปรแกรม"));
//   dialog.field(bind(code), "@!");
//   column.line(th("รหัสผ่าน"));
//   dialog.field(bind(password), "!!!!!!");

#include <string_view>
#include <vector>

namespace vemba::ui {

class Form;
class Label;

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
  int m_width;
  std::vector<Label*> m_labels;
};

}  // namespace vemba::ui
