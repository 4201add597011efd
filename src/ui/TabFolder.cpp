/*
 * Each page is a host widget owned by the tab widget, and its Form is kept alive in m_pages.
 * REFRESH forwards to every Form in the order the pages were added.
 */
#include "ui/TabFolder.h"

#include "ui/QtText.h"

namespace vemba::ui {

TabFolder::TabFolder(QWidget* parent) : QTabWidget(parent) {}

TabFolder::~TabFolder() = default;

Form& TabFolder::page(std::string_view caption) {
  auto* host = new QWidget(this);
  m_pages.push_back(std::make_unique<Form>(host));
  addTab(host, toCaption(caption));
  return *m_pages.back();
}

void TabFolder::REFRESH() {
  for (auto& page : m_pages) page->REFRESH();
}

}  // namespace vemba::ui
