/*
 * Qt view over ScaleReader. showEvent defers start() to the event loop, and start() runs DISPLAYW.
 * Depending on the result it starts the timer, focuses the port field or ends. Each port-field
 * edit goes to MULTISCL. Each timer tick runs one RCOMM with the timer stopped, redraws the label,
 * then ends or restarts the timer. Every way of closing goes through done(), which does nothing
 * while the reader's mayClose() is false.
 */
#include "scale/ui/WeightDialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "base/Cp874.h"
#include "ui/QtLook.h"
#include "ui/core/Color.h"
#include "ui/QtText.h"

namespace vemba::scale {
namespace {

void paint(QWidget* widget, const Colours& colours) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, ui::toQColor(colours.text));
  palette.setColor(QPalette::Window, ui::toQColor(colours.back));
  widget->setPalette(palette);
}

}  // namespace

WeightDialog::WeightDialog(ScaleReader& reader, QWidget* parent)
    : QDialog(parent), m_reader(reader) {
  setObjectName(QStringLiteral("weightDialog"));
  setWindowTitle(ui::toQString(text::th("  ค่าน้ำหนักจากเครื่องชั่ง")));
  setModal(true);
  setAutoFillBackground(true);
  paint(this, {ui::colors::white, ui::colors::blue});

  auto* panel = new QFrame(this);
  panel->setFrameShape(QFrame::Box);
  panel->setFrameShadow(QFrame::Raised);
  auto* panelLayout = new QVBoxLayout(panel);

  m_weight = new QLabel(panel);
  m_weight->setObjectName(QStringLiteral("weightLabel"));
  m_weight->setFont(ui::toQFont({"LilyUPC", 24, 80, true}));
  m_weight->setAlignment(Qt::AlignCenter);
  m_weight->setAutoFillBackground(true);
  m_weight->setMinimumWidth(420);
  panelLayout->addWidget(m_weight);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(panel);

  // The port field is built only when no port was chosen at construction; otherwise m_port stays
  // null, which start() checks.
  if (!m_reader.portChosen()) {
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Scale"), this);
    m_port = new QLineEdit(this);
    m_port->setObjectName(QStringLiteral("portEdit"));
    m_port->setMaxLength(1);
    m_port->setFixedWidth(m_port->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 3);
    label->setBuddy(m_port);
    row->addWidget(label);
    row->addWidget(m_port);
    row->addStretch();
    layout->addLayout(row);
    connect(m_port, &QLineEdit::textEdited, this, &WeightDialog::portTyped);
  }

  m_accept = new QPushButton(ui::toQString(text::th("&ยอมรับ")), this);
  m_accept->setObjectName(QStringLiteral("acceptButton"));
  // With autoDefault off the button does not become the default one, so Enter alone does not press
  // it.
  m_accept->setAutoDefault(false);
  layout->addWidget(m_accept, 0, Qt::AlignHCenter);
  connect(m_accept, &QPushButton::clicked, this, &WeightDialog::acceptPressed);

  m_timer.setObjectName(QStringLiteral("pollTimer"));
  m_timer.setInterval(m_reader.pollInterval());
  connect(&m_timer, &QTimer::timeout, this, &WeightDialog::poll);
  refresh();
}

void WeightDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // showEvent runs on every show; the flag keeps DISPLAYW, meant to run once per reading, from
  // running again.
  if (m_started) return;
  m_started = true;
  // Opening the port waits for the device; let the dialog draw first.
  QTimer::singleShot(0, this, &WeightDialog::start);
}

void WeightDialog::start() {
  switch (m_reader.DISPLAYW()) {
    case Display::Polling:
      startPolling();
      break;
    case Display::ChoosePort:
      if (m_port != nullptr) m_port->setFocus();
      break;
    case Display::NoSignal:
      end();
      break;
  }
}

void WeightDialog::portTyped(const QString& text) {
  if (text.isEmpty()) return;
  const std::string typed = ui::fromQString(text).value_or(std::string());
  if (!m_reader.MULTISCL(typed)) {
    m_port->selectAll();  // refused: the field keeps the focus for another digit
    return;
  }
  m_port->setText(QString(QLatin1Char(m_reader.portNumber())));
  m_port->setReadOnly(true);
  m_port->setFocusPolicy(Qt::NoFocus);
  // MULTISCL ran DISPLAYW, which may have failed to open the port; the reader then allows closing.
  if (m_reader.state() == ZeroCheck::NoSignal) {
    end();
  } else {
    m_accept->setFocus();
    startPolling();
  }
}

void WeightDialog::startPolling() {
  // Without an open port nothing polls; the dialog waits for a cancel or for an end the reader
  // allows.
  if (m_reader.portOpened()) m_timer.start();
}

void WeightDialog::poll() {
  // One poll at a time: the timer waits while the reader reads.
  m_timer.stop();
  const bool close = m_reader.RCOMM();
  refresh();
  if (close) {
    end();
  } else {
    // Restarting after each poll makes the interval count from the poll's end: with 300 ms and a
    // read taking 200 ms, polls begin 500 ms apart.
    m_timer.start();
  }
}

void WeightDialog::acceptPressed() {
  if (m_reader.accept()) end();
}

// All closing goes through done(), so the reader's mayClose() still decides.
void WeightDialog::end() { done(QDialog::Accepted); }

void WeightDialog::reject() {
  // cancel() comes first because QDialog::reject calls done(Rejected), which closes only once
  // mayClose() sees the cancel.
  m_reader.cancel();
  QDialog::reject();
}

void WeightDialog::done(int result) {
  // A refused close leaves the dialog open and the timer as it was, e.g. a close request while the
  // reading is not yet stable.
  if (!m_reader.mayClose()) return;
  m_timer.stop();
  QDialog::done(result);
}

void WeightDialog::refresh() {
  m_weight->setText(ui::toQString(m_reader.weightText()));
  // The colours follow the reader's shown state, which changes only on states 1 and 2, not on
  // every poll.
  paint(m_weight, m_reader.colours());
}

}  // namespace vemba::scale
