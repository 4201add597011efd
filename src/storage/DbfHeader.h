#pragma once
// The header of a dBASE III table file: the 32-byte fixed part and the field descriptors.
// Layout in docs/formats.md, "DBF".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Date.h"
#include "base/Status.h"

namespace vemba::storage {

// A field as the table describes it. `offset` is its position in the record (the deletion
// flag is byte 0, so the first field starts at 1).
struct FieldInfo {
  std::string name;  // upper case, at most 10 characters
  char type = 'C';   // C, N, D, L or M
  std::uint16_t length = 0;
  std::uint8_t decimals = 0;
  std::uint32_t offset = 0;
};

// A field for a new table.
struct FieldSpec {
  std::string name;
  char type = 'C';
  std::uint16_t length = 0;
  std::uint8_t decimals = 0;
};

struct DbfHeader {
  static constexpr std::size_t kFixedSize = 32;
  static constexpr std::size_t kDescriptorSize = 32;

  std::uint8_t version = 0x03;
  int updateYear = 0;  // the last-update date as stored (informational)
  int updateMonth = 0;
  int updateDay = 0;
  std::uint32_t recordCount = 0;  // as stored; the file size decides (see DbfFile)
  std::uint16_t headerLength = 0;
  std::uint16_t recordLength = 0;
  std::vector<FieldInfo> fields;

  // A header for a new table with these fields: version 0x03, header length
  // 32*(fields+1)+2. Invalid when a name, type, length or decimals cannot be stored.
  static Result<DbfHeader> forFields(const std::vector<FieldSpec>& fieldSpecs);

  // Reads the fixed part and the descriptors from the start of a file. `bytes` holds at
  // least the first headerLength bytes, or the whole file when it is shorter. Corrupt when
  // the header breaks the layout (descriptors past the header length, a header length that
  // does not end right after the descriptors' terminator, a record length that is not the
  // sum of the fields, a field of length 0, …). A byte after the header, when given, is used
  // to tell a header length one short.
  static Result<DbfHeader> parse(std::string_view bytes);
  // The header length the fixed part claims, or 0 when fewer than 32 bytes are given.
  static std::uint16_t claimedHeaderLength(std::string_view fixedPart);

  // The 32-byte fixed part with `count` records and the given update date.
  std::string fixedPart(std::uint32_t count, Date updated) const;
  // The whole header: fixed part, descriptors, 0x0D 0x00, padded to headerLength.
  std::string serialize(std::uint32_t count, Date updated) const;
};

}  // namespace vemba::storage
