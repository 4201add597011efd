#pragma once
// Qt's own dialogs (the file, print and preview dialogs) in Thai as far as the system allows:
// Qt's Thai translation when one is installed, and over it the program's Thai texts for the
// standard buttons and the few captions an operator meets most, which apply even without one.

class QCoreApplication;

namespace vemba::ui {

// Installs both on `application` (once). True when Qt's own Thai translation was found.
bool installThaiTexts(QCoreApplication& application);

}  // namespace vemba::ui
