#pragma once
// Replacing a small file's whole contents so that a crash leaves either the old file or the new
// one, never half of either.

#include <filesystem>
#include <string_view>

#include "base/Status.h"

namespace vemba::platform {

// Writes `bytes` to a temporary file beside `target`, flushes it to disk, and renames it over
// `target`; then flushes the folder so the rename itself survives a power cut. An existing
// file keeps its permission bits; a symbolic link is followed and its target replaced. The
// folder must exist: it is not created.
// Returns IoError (with the target's name and the system's reason) when any step fails; the
// temporary file is removed then and `target` is left as it was.
Status replaceFile(const std::filesystem::path& target, std::string_view bytes);

}  // namespace vemba::platform
