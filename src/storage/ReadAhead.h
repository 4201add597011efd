#pragma once
// How long what a station read ahead for a walk may serve the walk without asking the file
// again. On a network share each call is a round trip, so a walk takes the rest of an index
// leaf, and a block of records, in one call each. What they hold is the file as it was when
// they were read, as a walk that read every entry and record at that moment would have seen
// it; past this age, or as soon as anything says the file changed, they are read afresh.
// Reasoning in docs/formats.md, "Reading on a network share".

#include <chrono>

namespace vemba::storage {

inline constexpr std::chrono::milliseconds kReadAheadLife{100};

}  // namespace vemba::storage
