#pragma once
// A tab folder: pages with captions ("&Path", "&Communicate" — Alt with the marked letter opens
// the page), each laid out as a Form. REFRESH refreshes every page.

#include <QTabWidget>
#include <memory>
#include <string_view>
#include <vector>

#include "ui/Control.h"
#include "ui/Form.h"

namespace vemba::ui {

class TabFolder : public QTabWidget, public Control {
  Q_OBJECT

 public:
  explicit TabFolder(QWidget* parent = nullptr);
  ~TabFolder() override;

  // A new page at the end.
  Form& page(std::string_view caption);
  void REFRESH() override;

 private:
  std::vector<std::unique_ptr<Form>> m_pages;
};

}  // namespace vemba::ui
