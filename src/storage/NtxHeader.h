#pragma once
// Page 0 of an NTX index file. Layout in docs/formats.md, "NTX".

#include <cstdint>
#include <string>
#include <string_view>

#include "base/Status.h"
#include "storage/KeyExpression.h"

namespace vemba::storage {

struct NtxHeader {
  static constexpr std::size_t kPageSize = 1024;
  static constexpr std::uint16_t kFlagsNormal = 0x0006;
  static constexpr std::uint16_t kFlagFor = 0x0001;
  static constexpr std::uint16_t kMaxKeySize = storage::kMaxKeySize;

  std::uint16_t flags = kFlagsNormal;
  std::uint16_t counter = 1;
  std::uint32_t root = 0;
  std::uint32_t freePage = 0;
  std::uint16_t itemSize = 0;
  std::uint16_t keySize = 0;
  std::uint16_t keyDecimals = 0;
  std::uint16_t maxItems = 0;
  std::uint16_t halfPage = 0;
  std::string keyExpression;
  bool unique = false;
  std::string forExpression;  // only when flags has kFlagFor

  // The max items per page for a key size: floor(1022 / (keySize + 10)) - 1, made even when
  // above 2.
  static std::uint16_t maxItemsFor(std::uint16_t keySize);

  // A header for a new index (root left at 0 for the caller to fill).
  static Result<NtxHeader> forKey(std::string_view expression, std::uint16_t keySize,
                                  std::uint16_t keyDecimals, bool unique,
                                  std::string_view forExpression = {});

  // Reads page 0. Corrupt when the sizes or offsets cannot belong to a valid index;
  // Unsupported for variants this engine does not maintain (flags other than 3, 6 and 7:
  // partial, relocated locks, descending, large-file and newer extensions).
  static Result<NtxHeader> parse(std::string_view page, std::uint64_t fileSize);

  // The whole 1024-byte page 0.
  std::string serialize() const;
  // Bytes 0-11 (flags, counter, root, free page): what changes on every update.
  void writeVolatile(unsigned char* out) const;
  // True when bytes 0-11 of `page` differ from this header's.
  bool volatileDiffers(const unsigned char* page) const;
};

}  // namespace vemba::storage
