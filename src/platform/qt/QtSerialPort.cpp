#include "platform/qt/QtSerialPort.h"

#include <QDeadlineTimer>
#include <QSerialPort>
#include <QString>
#include <filesystem>

namespace vemba::platform {
namespace {

std::string reason(const QSerialPort& port) { return port.errorString().toStdString(); }

// A pseudo-terminal (a simulator's end of a pair, or a link to one).
bool isPseudoTerminal(const std::string& device) {
  std::error_code ec;
  const auto real = std::filesystem::canonical(device, ec);
  return !ec && real.string().rfind("/dev/pts/", 0) == 0;
}

}  // namespace

QtSerialPort::QtSerialPort() : m_port(std::make_unique<QSerialPort>()) {}

QtSerialPort::~QtSerialPort() { close(); }

Status QtSerialPort::open(const std::string& device) {
  close();
  m_device = device;
  m_port->setPortName(QString::fromLocal8Bit(device.data(), static_cast<qsizetype>(device.size())));
  if (m_port->open(QIODevice::ReadWrite)) {
    m_pseudoTerminal = isPseudoTerminal(device);
    m_port->clear(QSerialPort::AllDirections);
    if (m_pseudoTerminal) dropBacklog();
    return Status::ok();
  }
  const auto error = m_port->error();
  const std::string why = device + ": " + reason(*m_port);
  m_port->clearError();
  if (error == QSerialPort::DeviceNotFoundError) return Status::error(StatusCode::NotFound, why);
  if (error == QSerialPort::PermissionError) return Status::error(StatusCode::Busy, why);
  return Status::error(StatusCode::IoError, why);
}

void QtSerialPort::dropBacklog() {
  // A pseudo-terminal keeps what was written to it while nobody had it open (kilobytes, handed
  // on a few at a time) and delivers it far faster than any line. Discard input until what
  // arrives in a short while is no more than a line could carry, or give up after a second.
  constexpr int kWindowMs = 25;
  constexpr qint64 kLinePerWindow = 64;
  for (int round = 0; round < 40; ++round) {
    m_port->clear(QSerialPort::Input);
    QDeadlineTimer window(kWindowMs);
    while (!window.hasExpired() &&
           m_port->waitForReadyRead(static_cast<int>(window.remainingTime()))) {
    }
    if (m_port->bytesAvailable() <= kLinePerWindow) break;
  }
  m_port->clear(QSerialPort::Input);
  m_port->clearError();
}

Status QtSerialPort::configure(const LineSettings& settings) {
  if (!m_port->isOpen()) return Status::error(StatusCode::IoError, m_device + ": not open");
  QSerialPort::Parity parity = QSerialPort::NoParity;
  switch (settings.parity) {
    case Parity::None:
      parity = QSerialPort::NoParity;
      break;
    case Parity::Even:
      parity = QSerialPort::EvenParity;
      break;
    case Parity::Odd:
      parity = QSerialPort::OddParity;
      break;
    case Parity::Mark:
      parity = QSerialPort::MarkParity;
      break;
    case Parity::Space:
      parity = QSerialPort::SpaceParity;
      break;
  }
  QSerialPort::StopBits stop = QSerialPort::OneStop;
  switch (settings.stopBits) {
    case StopBits::One:
      stop = QSerialPort::OneStop;
      break;
    case StopBits::OneAndHalf:
      stop = QSerialPort::OneAndHalfStop;
      break;
    case StopBits::Two:
      stop = QSerialPort::TwoStop;
      break;
  }
  if (settings.dataBits < 5 || settings.dataBits > 8) {
    return Status::error(StatusCode::Unsupported, m_device + ": data bits must be 5 to 8");
  }
  const auto dataBits = static_cast<QSerialPort::DataBits>(settings.dataBits);
  bool ok =
      m_port->setBaudRate(settings.baudRate) && m_port->setFlowControl(QSerialPort::NoFlowControl);
  // A pseudo-terminal keeps eight bits without parity whatever it is told, and the C library
  // reports the difference as an error; it carries the characters all the same.
  if (ok && !m_pseudoTerminal) {
    ok = m_port->setParity(parity) && m_port->setDataBits(dataBits) && m_port->setStopBits(stop);
  }
  if (ok) return Status::ok();
  const std::string why = m_device + " (" + formatLineSettings(settings) + "): " + reason(*m_port);
  m_port->clearError();
  return Status::error(StatusCode::Unsupported, why);
}

Result<std::size_t> QtSerialPort::read(char* buffer, std::size_t max) {
  if (!m_port->isOpen()) return Status::error(StatusCode::IoError, m_device + ": not open");
  // Without an event loop nothing moves the device's input into the port's buffer: a wait of
  // no time does, and returns at once.
  if (m_port->bytesAvailable() == 0) m_port->waitForReadyRead(0);
  if (m_port->error() == QSerialPort::ResourceError) {
    return Status::error(StatusCode::IoError, m_device + ": " + reason(*m_port));
  }
  const qint64 n = m_port->read(buffer, static_cast<qint64>(max));
  if (n < 0) return Status::error(StatusCode::IoError, m_device + ": " + reason(*m_port));
  return static_cast<std::size_t>(n);
}

bool QtSerialPort::waitForInput(int milliseconds) {
  if (!m_port->isOpen()) return false;
  if (m_port->bytesAvailable() > 0) return true;
  return m_port->waitForReadyRead(milliseconds < 0 ? 0 : milliseconds);
}

Result<std::size_t> QtSerialPort::write(std::string_view bytes) {
  if (!m_port->isOpen()) return Status::error(StatusCode::IoError, m_device + ": not open");
  const qint64 n = m_port->write(bytes.data(), static_cast<qint64>(bytes.size()));
  if (n < 0) return Status::error(StatusCode::IoError, m_device + ": " + reason(*m_port));
  m_port->flush();
  return static_cast<std::size_t>(n);
}

bool QtSerialPort::drain(int milliseconds) {
  if (!m_port->isOpen()) return false;
  QDeadlineTimer deadline(milliseconds < 0 ? 0 : milliseconds);
  while (m_port->bytesToWrite() > 0) {
    const auto left = deadline.remainingTime();
    if (left <= 0 || !m_port->waitForBytesWritten(static_cast<int>(left))) break;
  }
  return m_port->bytesToWrite() == 0;
}

int QtSerialPort::takeError() {
  const auto error = m_port->error();
  m_port->clearError();
  // A wait that ran out is not a line error.
  return error == QSerialPort::TimeoutError ? 0 : static_cast<int>(error);
}

void QtSerialPort::close() {
  if (m_port->isOpen()) m_port->close();
  m_port->clearError();
}

bool QtSerialPort::isOpen() const { return m_port->isOpen(); }

}  // namespace vemba::platform
