/*
 * Records the test player's requests in call order, each with only the fields of its kind filled
 * in, and lists the requested file names without their folders.
 */
#include "platform/Sound.h"

namespace vemba::platform {

void RecordingSoundPlayer::playFile(const std::filesystem::path& file, SoundWait wait) {
  SoundRequest request;
  request.kind = SoundRequest::Kind::File;
  request.file = file;
  request.wait = wait;
  m_requests.push_back(std::move(request));
}

void RecordingSoundPlayer::playTone(int hz, int milliseconds) {
  SoundRequest request;
  request.kind = SoundRequest::Kind::Tone;
  request.hz = hz;
  request.milliseconds = milliseconds;
  m_requests.push_back(std::move(request));
}

// Tone requests are skipped, so the result can be shorter than requests().
std::vector<std::string> RecordingSoundPlayer::fileNames() const {
  std::vector<std::string> names;
  for (const auto& r : m_requests) {
    if (r.kind == SoundRequest::Kind::File) names.push_back(r.file.filename().string());
  }
  return names;
}

}  // namespace vemba::platform
