/*
 * Reads and writes 16- and 32-bit little-endian integers one byte at a time, so the result does
 * not depend on the host's byte order or on the pointer's alignment.
 */
#pragma once
// Little-endian integers in file bytes.

#include <cstdint>
#include <cstring>

namespace vemba::storage::bytes {

inline std::uint16_t u16(const void* p) {
  const auto* b = static_cast<const unsigned char*>(p);
  // Bytes 0x34, 0x12 give 0x1234.
  return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}
inline std::uint32_t u32(const void* p) {
  const auto* b = static_cast<const unsigned char*>(p);
  // Each byte is widened to 32 bits before its shift, so a top byte of 0x80 or more does not shift
  // into an int's sign bit.
  return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
         (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}
inline void putU16(void* p, std::uint16_t v) {
  auto* b = static_cast<unsigned char*>(p);
  b[0] = static_cast<unsigned char>(v);
  b[1] = static_cast<unsigned char>(v >> 8);
}
inline void putU32(void* p, std::uint32_t v) {
  auto* b = static_cast<unsigned char*>(p);
  b[0] = static_cast<unsigned char>(v);
  b[1] = static_cast<unsigned char>(v >> 8);
  b[2] = static_cast<unsigned char>(v >> 16);
  b[3] = static_cast<unsigned char>(v >> 24);
}

}  // namespace vemba::storage::bytes
