#include "platform/qt/QtSoundPlayer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>
#include <string>

#include "platform/SoundWave.h"

namespace vemba::platform {
namespace {

// How long past a sound's own length a wait may last before it is given up: a device that
// stalls or never reports the end costs at most this much.
constexpr qint64 kMarginMs = 500;
// The device reports how much of a sound it has played; the wait ends when that reaches the
// sound's length (less this much for rounding) and at least this much past its length has gone.
constexpr qint64 kTailMs = 20;
// How often a wait looks at the sink.
constexpr int kPollMs = 10;

QAudioFormat::SampleFormat sampleFormat(Wave::Sample sample) {
  switch (sample) {
    case Wave::Sample::UInt8: return QAudioFormat::UInt8;
    case Wave::Sample::Int16: return QAudioFormat::Int16;
    case Wave::Sample::Int32: return QAudioFormat::Int32;
    case Wave::Sample::Float32: return QAudioFormat::Float;
  }
  return QAudioFormat::Int16;
}

}  // namespace

// One sound on its way to the device. The samples are pushed to the sink as it makes room for
// them, by a timer of the running event loop, so a sound started in the background goes on
// playing after the call has returned. Ending a playback stops its sink (cutting the sound off
// when it is still playing); the sink itself stays with the player for the next sound.
struct QtSoundPlayer::Playback {
  QAudioSink* sink = nullptr;   // the player's
  QIODevice* input = nullptr;   // the sink's
  QByteArray samples;
  qint64 written = 0;
  int frameBytes = 1;
  qint64 lengthMs = 0;
  QElapsedTimer clock;
  QTimer feeder;

  ~Playback() {
    feeder.stop();
    sink->stop();
  }

  // Writes as many whole frames as the device takes now.
  void feed() {
    while (written < samples.size()) {
      qint64 room = std::min<qint64>(sink->bytesFree(), samples.size() - written);
      room -= room % frameBytes;
      if (room <= 0) break;
      const qint64 n = input->write(samples.constData() + written, room);
      if (n <= 0) break;
      written += n;
    }
    if (written >= samples.size()) feeder.stop();
  }

  // True once the sound has been heard to its end, the device gave up, or the bound is reached.
  bool over() const {
    const qint64 elapsed = clock.elapsed();
    if (sink->state() == QAudio::StoppedState || elapsed >= lengthMs + kMarginMs) return true;
    return written >= samples.size() && elapsed >= lengthMs + kTailMs &&
           sink->processedUSecs() >= (lengthMs - kTailMs) * 1000;
  }
};

QtSoundPlayer::QtSoundPlayer() = default;

QtSoundPlayer::~QtSoundPlayer() {
  m_background.reset();
  m_sinks.clear();
}

bool QtSoundPlayer::hasOutputDevice() { return !QMediaDevices::defaultAudioOutput().isNull(); }

QAudioSink* QtSoundPlayer::sinkFor(const Wave& wave, Use use) {
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull()) return nullptr;
  QAudioFormat format;
  format.setSampleRate(wave.sampleRate);
  format.setChannelCount(wave.channels);
  format.setSampleFormat(sampleFormat(wave.sample));
  // Sinks are kept and used again: closing one for good makes Qt handle every pending event,
  // mouse clicks included, in the middle of whatever the program is doing.
  const std::string key = device.id().toStdString() + '/' + std::to_string(wave.sampleRate) +
                          '/' + std::to_string(wave.channels) + '/' +
                          std::to_string(static_cast<int>(wave.sample)) + '/' +
                          std::to_string(static_cast<int>(use));
  auto& sink = m_sinks[key];
  if (!sink) sink = std::make_unique<QAudioSink>(device, format);
  return sink.get();
}

std::unique_ptr<QtSoundPlayer::Playback> QtSoundPlayer::start(const Wave& wave, Use use) {
  if (QCoreApplication::instance() == nullptr || wave.data.empty()) return nullptr;
  QAudioSink* sink = sinkFor(wave, use);
  if (sink == nullptr) return nullptr;
  QIODevice* input = sink->start();
  if (input == nullptr || sink->error() != QAudio::NoError) {
    sink->stop();
    return nullptr;
  }
  auto playback = std::make_unique<Playback>();
  Playback* p = playback.get();
  p->sink = sink;
  p->input = input;
  p->samples = QByteArray(wave.data.data(), static_cast<qsizetype>(wave.data.size()));
  p->frameBytes = wave.bytesPerFrame();
  p->lengthMs = wave.duration().count();
  p->clock.start();
  QObject::connect(&p->feeder, &QTimer::timeout, &p->feeder, [p] { p->feed(); });
  p->feeder.setInterval(kPollMs);
  p->feed();
  if (p->written < p->samples.size()) p->feeder.start();
  return playback;
}

void QtSoundPlayer::waitToEnd(Playback& playback) {
  QEventLoop loop;
  QTimer poll;
  poll.setInterval(kPollMs);
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (playback.over()) loop.quit();
  });
  poll.start();
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void QtSoundPlayer::playFile(const std::filesystem::path& file, SoundWait wait) {
  m_background.reset();  // a new wave file cuts off the one still playing
  auto wave = readWave(file);
  if (!wave) return;
  auto playback = start(*wave, Use::File);
  if (!playback) return;
  if (wait == SoundWait::ToEnd) {
    waitToEnd(*playback);
    return;
  }
  m_background = std::move(playback);
}

void QtSoundPlayer::playTone(int hz, int milliseconds) {
  auto playback = start(makeTone(hz, milliseconds), Use::Tone);
  if (playback) waitToEnd(*playback);
}

void QtSoundPlayer::processEvents() {
  if (QCoreApplication::instance() != nullptr) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
}

}  // namespace vemba::platform
