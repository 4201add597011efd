/*
 * Converts page 0 of an NTX index to and from an NtxHeader. forKey sizes a header for a new key.
 * parse reads a page, checks it against the file's size, and returns Unsupported for unknown
 * variants before any of the size and offset checks that return Corrupt. serialize writes the
 * whole page back. writeVolatile and volatileDiffers deal only with the first 12 bytes, which
 * change on every update, so a cached header can be compared with the file without rebuilding the
 * page.
 */
#include "storage/NtxHeader.h"

#include <cstdio>
#include <cstring>

#include "base/Cp874.h"
#include "storage/Bytes.h"

namespace vemba::storage {
namespace {

Status corrupt(const std::string& why) {
  return Status::error(StatusCode::Corrupt, "index header: " + why);
}

// Cuts a fixed-width field at its first NUL; a field with no NUL is kept whole, because find then
// returns npos and substr takes everything.
std::string cString(std::string_view field) {
  const auto end = field.find('\0');
  return std::string(field.substr(0, end));
}

}  // namespace

// keySize + 10 is the per-item cost used in parse's fit check: the item plus a 2-byte slot. For
// keySize 8: 1022 / 18 = 56, minus 1 is 55, odd and above 2, so 54. For keySize 10: 1022 / 20 - 1
// = 50, already even. Any keySize above 1012 gives -1, clamped to 0.
std::uint16_t NtxHeader::maxItemsFor(std::uint16_t keySize) {
  int max = 1022 / (keySize + 10) - 1;
  if (max > 2 && max % 2 == 1) --max;
  return static_cast<std::uint16_t>(max < 0 ? 0 : max);
}

Result<NtxHeader> NtxHeader::forKey(std::string_view expression, std::uint16_t keySize,
                                    std::uint16_t keyDecimals, bool unique,
                                    std::string_view forExpression) {
  // Same 1..256 range that parse accepts.
  if (keySize == 0 || keySize > 256) {
    return Status::error(StatusCode::Invalid,
                         "index key size " + std::to_string(keySize) + " is not in 1..256");
  }
  if (expression.empty() || expression.size() > 255 || forExpression.size() > 255) {
    return Status::error(StatusCode::Invalid, "index expression empty or longer than 255");
  }
  NtxHeader h;
  // Adding the FOR bit turns 6 into 7, one of the three flag values parse accepts.
  h.flags = forExpression.empty() ? kFlagsNormal : kFlagsNormal | kFlagFor;
  h.keySize = keySize;
  // Each item holds a 4-byte left child and a 4-byte record number before the key, as NtxPage
  // reads them.
  h.itemSize = static_cast<std::uint16_t>(keySize + 8);
  h.keyDecimals = keyDecimals;
  h.maxItems = maxItemsFor(keySize);
  h.halfPage = static_cast<std::uint16_t>(h.maxItems / 2);
  h.keyExpression = std::string(expression);
  h.unique = unique;
  h.forExpression = std::string(forExpression);
  return h;
}

Result<NtxHeader> NtxHeader::parse(std::string_view p, std::uint64_t fileSize) {
  if (p.size() < kPageSize) return corrupt("file shorter than one page");
  NtxHeader h;
  h.flags = bytes::u16(p.data());
  h.counter = bytes::u16(p.data() + 2);
  h.root = bytes::u32(p.data() + 4);
  h.freePage = bytes::u32(p.data() + 8);
  h.itemSize = bytes::u16(p.data() + 12);
  h.keySize = bytes::u16(p.data() + 14);
  h.keyDecimals = bytes::u16(p.data() + 16);
  h.maxItems = bytes::u16(p.data() + 18);
  h.halfPage = bytes::u16(p.data() + 20);
  // Reads 256 bytes starting at 22; serialize writes at most 255 of them, so a NUL ends the
  // expression.
  h.keyExpression = cString(p.substr(22, 256));
  h.unique = p[278] != 0;
  // Flags 7 and 3 carry the kFlagFor bit, so the FOR expression is read only for them.
  if (h.flags != 0x0006 && h.flags != 0x0007 && h.flags != 0x0003) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%04X", h.flags);
    return Status::error(StatusCode::Unsupported,
                         std::string("index variant 0x") + hex + " is not maintained here");
  }
  if (p[280] != 0) return Status::error(StatusCode::Unsupported, "descending index");
  if (h.flags & kFlagFor) h.forExpression = cString(p.substr(282, 256));
  if (h.keySize == 0 || h.keySize > 256) return corrupt("key size out of range");
  if (h.itemSize != h.keySize + 8) return corrupt("item size is not key size + 8");
  // For keySize 10 (itemSize 18) and maxItems 50: 2 + 2 * 51 + 51 * 18 = 918, which fits in 1024.
  // Fewer than 2 items per page cannot hold a split.
  if (h.maxItems < 2 || 2u + 2u * (h.maxItems + 1u) + (h.maxItems + 1u) * h.itemSize > kPageSize) {
    return corrupt("max items per page does not fit a page");
  }
  // A first byte below 0x20, NUL included, counts as no expression.
  if (h.keyExpression.empty() || static_cast<unsigned char>(h.keyExpression[0]) < 0x20) {
    return corrupt("no key expression");
  }
  // Root must be a whole page-aligned page past the header and inside the file. With fileSize
  // 2048, root 1024 passes; root 2048 fails because 2048 + 1024 > 2048.
  if (h.root < kPageSize || h.root % kPageSize != 0 || h.root + kPageSize > fileSize) {
    return corrupt("root page offset " + std::to_string(h.root) + " is outside the file");
  }
  return h;
}

std::string NtxHeader::serialize() const {
  std::string p(kPageSize, '\0');
  auto* b = reinterpret_cast<unsigned char*>(p.data());
  writeVolatile(b);
  bytes::putU16(b + 12, itemSize);
  bytes::putU16(b + 14, keySize);
  bytes::putU16(b + 16, keyDecimals);
  bytes::putU16(b + 18, maxItems);
  bytes::putU16(b + 20, halfPage);
  // The page starts zeroed and at most 255 bytes are copied, so the 256-byte field keeps a
  // trailing NUL for cString.
  std::memcpy(b + 22, keyExpression.data(), std::min<std::size_t>(keyExpression.size(), 255));
  b[278] = unique ? 1 : 0;
  if (flags & kFlagFor) {
    std::memcpy(b + 282, forExpression.data(), std::min<std::size_t>(forExpression.size(), 255));
  }
  return p;
}

void NtxHeader::writeVolatile(unsigned char* out) const {
  bytes::putU16(out, flags);
  bytes::putU16(out + 2, counter);
  bytes::putU32(out + 4, root);
  bytes::putU32(out + 8, freePage);
}

// page must hold at least 12 bytes.
bool NtxHeader::volatileDiffers(const unsigned char* page) const {
  unsigned char mine[12];
  writeVolatile(mine);
  return std::memcmp(mine, page, 12) != 0;
}

}  // namespace vemba::storage
