/*
 * Finds the recordings folder by walking up from the running program's own path, then copies its
 * .wav files into a yard's sounds folder. The one-argument installSounds only finds the recordings
 * and hands them to the two-argument form. That form checks both folders, collects the target's
 * existing names, then copies only the names not yet there, comparing names upper-cased.
 */
#include "scale/SoundInstall.h"

#include <set>
#include <string>

#include "base/Cp874.h"

namespace vemba::scale {
namespace fs = std::filesystem;
namespace {

// How many folders above the program's own are searched (build/src/vembactl/vembactl and
// build/tests/scale/test both reach build/).
constexpr int kLevelsUp = 4;

const fs::path kRecordingsBelow = fs::path("share") / "vemba" / "sounds";

// Upper-cased bare file name: "Beep.wav" and "BEEP.WAV" give the same key, so either one blocks
// copying the other.
std::string key(const fs::path& name) { return text::upper(name.filename().string()); }

}  // namespace

std::optional<fs::path> findRecordings() {
  std::error_code ec;
  // Without a readable /proc/self/exe the search gives up with nothing.
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  fs::path dir = program.parent_path();
  // Checks the program's folder and at most kLevelsUp parents, five folders in all.
  for (int level = 0; level <= kLevelsUp && !dir.empty(); ++level) {
    const fs::path candidate = dir / kRecordingsBelow;
    if (fs::is_directory(candidate, ec)) return candidate;
    // At the root, parent_path returns the root itself, so the loop would keep testing the same
    // candidate.
    if (dir == dir.root_path()) break;
    dir = dir.parent_path();
  }
  return std::nullopt;
}

Result<int> installSounds(const fs::path& folder, const fs::path& recordings) {
  std::error_code ec;
  if (!fs::is_directory(recordings, ec)) {
    return Status::error(StatusCode::NotFound,
                         text::th("ไม่พบแฟ้มเสียงของโปรแกรม: ") + recordings.string());
  }
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder, ec)) {
    return Status::error(StatusCode::IoError,
                         text::th("สร้างที่เก็บแฟ้มเสียงไม่ได้: ") + folder.string());
  }
  std::set<std::string> present;
  std::error_code listing;
  for (fs::directory_iterator it(folder, listing), end; !listing && it != end;
       it.increment(listing)) {
    present.insert(key(it->path()));
  }
  if (listing) {
    return Status::error(StatusCode::IoError, text::th("อ่านแฟ้มเสียงไม่ได้: ") + folder.string());
  }
  int copied = 0;
  std::error_code reading;
  for (fs::directory_iterator it(recordings, reading), end; !reading && it != end;
       it.increment(reading)) {
    const fs::path& source = it->path();
    std::error_code kind;
    if (!it->is_regular_file(kind) || text::upper(source.extension().string()) != ".WAV") {
      continue;
    }
    if (present.count(key(source)) > 0) continue;
    std::error_code copying;
    // Only names not in `present` reach here; the first failed copy ends the whole install, and
    // earlier copies stay in place.
    fs::copy_file(source, folder / source.filename(), copying);
    if (copying) {
      return Status::error(StatusCode::IoError,
                           text::th("คัดลอกแฟ้มเสียงไม่ได้: ") + source.filename().string());
    }
    ++copied;
  }
  if (reading) {
    return Status::error(StatusCode::IoError,
                         text::th("อ่านแฟ้มเสียงไม่ได้: ") + recordings.string());
  }
  return copied;
}

Result<int> installSounds(const fs::path& folder) {
  const auto recordings = findRecordings();
  if (!recordings) {
    return Status::error(StatusCode::NotFound, text::th("ไม่พบแฟ้มเสียงของโปรแกรม"));
  }
  return installSounds(folder, *recordings);
}

}  // namespace vemba::scale
