#pragma once
// The scale's weight dialog: the live weight in large figures, coloured by the reading's state,
// an accept button, and the port field when no scale port is set. A thin view over
// ScaleReader: it runs the reader's poll from a timer and closes only when the reader allows.
// Plain Qt Widgets with the toolkit's text, colour and font crossings.

#include <QDialog>
#include <QTimer>

#include "scale/ScaleReader.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vemba::scale {

class WeightDialog final : public QDialog {
  Q_OBJECT

 public:
  // REQUIRES: `reader` outlives the dialog.
  explicit WeightDialog(ScaleReader& reader, QWidget* parent = nullptr);

  // Closes only when the reader allows it (a weight that may be taken, no signal, or the
  // operator cancelled).
  void done(int result) override;

  // Esc and the window's close button: the operator gives up the reading; no weight is taken.
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void start();
  void poll();
  void acceptPressed();
  void portTyped(const QString& text);
  void startPolling();
  void end();
  void refresh();

  ScaleReader& m_reader;
  QLabel* m_weight = nullptr;
  QPushButton* m_accept = nullptr;
  QLineEdit* m_port = nullptr;
  QTimer m_timer;
  bool m_started = false;
};

}  // namespace vemba::scale
