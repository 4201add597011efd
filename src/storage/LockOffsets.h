#pragma once
// Where the byte-range locks of tables and indexes lie. Every station uses the same offsets,
// so they see each other's locks (docs/formats.md, "Locks").

#include <cstdint>

namespace vemba::storage::locks {

// Table: the append (and header) lock, one byte.
inline constexpr std::uint64_t kAppend = 1'000'000'000ULL;
// Table: the lock of record n is one byte at kRecordBase + n.
inline constexpr std::uint64_t kRecordBase = 1'000'000'000ULL;
// Table: the file lock covers every record lock byte.
inline constexpr std::uint64_t kFileStart = 1'000'000'001ULL;
inline constexpr std::uint64_t kFileLength = 1'000'000'000ULL;
// Index: the update lock, one byte; exclusive for writers, shared for readers.
inline constexpr std::uint64_t kIndex = 1'000'000'000ULL;
// Table and index: an open holds this byte, shared (read lock) or exclusive (write lock).
inline constexpr std::uint64_t kOpenMode = 0x7FFFFFFFULL;

}  // namespace vemba::storage::locks
