#pragma once
// The recordings a new yard starts with. The build makes them (tools/sounds/make-sounds) into
// share/vemba/sounds of the build folder; an installed program has them in share/vemba/sounds
// of its prefix. `vembactl init` copies them into the new yard's sounds folder.

#include <filesystem>
#include <optional>

#include "base/Status.h"

namespace vemba::scale {

// The folder of the recordings the program comes with: the first share/vemba/sounds found in
// the running program's folder or one of the folders above it. Nothing when there is none.
std::optional<std::filesystem::path> findRecordings();

// Copies every .wav file of `recordings` into `folder`, making the folder when needed. A file
// already in `folder` under the same name (of any case) is kept: a yard's own recordings are
// never replaced. Returns how many files were copied. Errors: NotFound when `recordings` is not a
// folder, IoError when the folder cannot be made or a file cannot be copied.
Result<int> installSounds(const std::filesystem::path& folder,
                          const std::filesystem::path& recordings);

// installSounds from findRecordings(); NotFound when the program has no recordings.
Result<int> installSounds(const std::filesystem::path& folder);

}  // namespace vemba::scale
