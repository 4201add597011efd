/*
 * Reads, checks and writes a table header: a 32-byte fixed part (date, record count, header
 * length, record length), then one 32-byte descriptor per field, ended by 0x0D. forFields builds a
 * header for a new table from field specs, and parse builds one from a file's bytes. Both pass
 * every field through checkField and lay the fields out one after another from record byte 1, byte
 * 0 being the deletion flag. fixedPart and serialize write the bytes back, the first alone for
 * count and date updates. claimedHeaderLength reads only the header length, so a caller can fetch
 * enough bytes before parsing.
 */
#include "storage/DbfHeader.h"

#include <set>

#include "base/Cp874.h"
#include "storage/Bytes.h"

namespace vemba::storage {
namespace {

Status corrupt(const std::string& why) {
  return Status::error(StatusCode::Corrupt, "table header: " + why);
}

// A name is 1 to 10 ASCII characters: a letter first, then letters, digits or underscores.
bool validName(std::string_view name) {
  if (name.empty() || name.size() > 10) return false;
  const auto c0 = static_cast<unsigned char>(name[0]);
  if (!((c0 >= 'A' && c0 <= 'Z') || (c0 >= 'a' && c0 <= 'z'))) return false;
  for (char ch : name) {
    const auto c = static_cast<unsigned char>(ch);
    const bool ok =
        (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

// The checks every field passes, whether read from a file or asked for a new table.
Status checkField(const FieldInfo& f) {
  const std::string what = "field " + f.name + ": ";
  switch (f.type) {
    case 'C':
      if (f.length == 0) return corrupt(what + "length 0");
      break;
    case 'N':
      if (f.length == 0 || f.length > 20) return corrupt(what + "numeric length out of range");
      // A numeric field with decimals needs room for them plus two more characters: length 5
      // allows 3 decimals, not 4.
      if (f.decimals > 0 && f.decimals + 2 > f.length) return corrupt(what + "too many decimals");
      break;
    case 'D':
      if (f.length != 8) return corrupt(what + "date length is not 8");
      break;
    case 'L':
      if (f.length != 1) return corrupt(what + "logical length is not 1");
      break;
    case 'M':
      if (f.length != 10) return corrupt(what + "memo length is not 10");
      break;
    // Any other type is Unsupported rather than Corrupt.
    default:
      return Status::error(StatusCode::Unsupported,
                           what + "field type '" + std::string(1, f.type) + "' is not handled");
  }
  return Status::ok();
}

}  // namespace

Result<DbfHeader> DbfHeader::forFields(const std::vector<FieldSpec>& fieldSpecs) {
  if (fieldSpecs.empty()) return Status::error(StatusCode::Invalid, "a table needs a field");
  DbfHeader h;
  std::set<std::string> names;
  // Offsets start at 1 because byte 0 of each record is the deletion flag, so the record length is
  // 1 plus the field lengths.
  std::uint32_t offset = 1;
  for (const auto& s : fieldSpecs) {
    if (!validName(s.name)) {
      return Status::error(StatusCode::Invalid, "bad field name '" + s.name + "'");
    }
    FieldInfo f{text::upper(s.name), s.type, s.length, s.decimals, offset};
    // Names are compared after upper-casing, so two names differing only in case count as
    // duplicates.
    if (!names.insert(f.name).second) {
      return Status::error(StatusCode::Invalid, "field " + f.name + " named twice");
    }
    if (f.type == 'C' && f.length > 254) {
      return Status::error(StatusCode::Invalid, "field " + f.name + ": text longer than 254");
    }
    if (f.type != 'N' && f.decimals != 0) {
      return Status::error(StatusCode::Invalid, "field " + f.name + ": decimals on non-number");
    }
    // checkField's Corrupt is reported as Invalid here, since these fields come from a caller.
    if (Status s2 = checkField(f); !s2) return Status::error(StatusCode::Invalid, s2.message());
    offset += f.length;
    h.fields.push_back(std::move(f));
  }
  if (offset > 65535) return Status::error(StatusCode::Invalid, "record longer than 65535 bytes");
  h.recordLength = static_cast<std::uint16_t>(offset);
  // 32 bytes of fixed part, 32 per descriptor, then 0x0D 0x00: three fields give 130.
  h.headerLength = static_cast<std::uint16_t>(32 * (fieldSpecs.size() + 1) + 2);
  return h;
}

std::uint16_t DbfHeader::claimedHeaderLength(std::string_view fixedPart) {
  // Fewer than 32 bytes give 0.
  if (fixedPart.size() < kFixedSize) return 0;
  return bytes::u16(fixedPart.data() + 8);
}

Result<DbfHeader> DbfHeader::parse(std::string_view b) {
  if (b.size() < kFixedSize) return corrupt("file shorter than 32 bytes");
  DbfHeader h;
  h.version = static_cast<std::uint8_t>(b[0]);
  const int y = static_cast<unsigned char>(b[1]);
  // A year byte of 100 or more counts from 1900 (125 gives 2025); anything lower is taken as years
  // after 2000 (99 gives 2099).
  h.updateYear = y >= 100 ? 1900 + y : 2000 + y;
  h.updateMonth = static_cast<unsigned char>(b[2]);
  h.updateDay = static_cast<unsigned char>(b[3]);
  h.recordCount = bytes::u32(b.data() + 4);
  h.headerLength = bytes::u16(b.data() + 8);
  h.recordLength = bytes::u16(b.data() + 10);
  // The header must hold the fixed part and at least a terminator, and a record at least the flag
  // and one byte.
  if (h.headerLength < kFixedSize + 1) return corrupt("header length too small");
  if (h.recordLength < 2) return corrupt("record length too small");
  if (b.size() < h.headerLength) {
    return corrupt("file shorter than its header length " + std::to_string(h.headerLength));
  }

  std::uint32_t offset = 1;
  std::set<std::string> names;
  std::size_t pos = kFixedSize;
  bool terminated = false;
  while (pos < h.headerLength) {
    if (b[pos] == 0x0D) {
      terminated = true;
      break;
    }
    if (pos + kDescriptorSize > h.headerLength) return corrupt("descriptor past the header end");
    const char* d = b.data() + pos;
    std::size_t nameLen = 0;
    while (nameLen < 11 && d[nameLen] != '\0') ++nameLen;
    FieldInfo f;
    f.name = text::upper(text::trimView(std::string_view(d, std::min<std::size_t>(nameLen, 10))));
    if (!validName(f.name)) return corrupt("bad field name at offset " + std::to_string(pos));
    f.type = static_cast<char>(text::upper(std::string_view(d + 11, 1))[0]);
    f.length = static_cast<unsigned char>(d[16]);
    f.decimals = static_cast<unsigned char>(d[17]);
    if (f.type == 'C' && f.decimals != 0) {
      // Text fields longer than 255 keep the high byte of the length in the decimals byte.
      f.length = static_cast<std::uint16_t>(f.length + 256 * f.decimals);
      f.decimals = 0;
    }
    // Type F is read as N and checked by the same rules.
    if (f.type == 'F') f.type = 'N';
    if (Status s = checkField(f); !s) return s;
    if (!names.insert(f.name).second) return corrupt("field " + f.name + " named twice");
    f.offset = offset;
    offset += f.length;
    h.fields.push_back(std::move(f));
    pos += kDescriptorSize;
  }
  if (h.fields.empty()) return corrupt("no fields");
  // Without a 0x0D, the descriptors must fill the header exactly.
  if (!terminated && pos != h.headerLength) return corrupt("descriptors not terminated");
  // The records start right after the descriptors and their terminator: 0x0D alone, or 0x0D
  // 0x00. Any other header length puts every record's bytes in the wrong place, so that the
  // table would read shifted (or, to a reader that checks the deletion flags, empty) and an
  // append would write over records.
  const bool fits = terminated ? (h.headerLength == pos + 1 ||
                                  (h.headerLength == pos + 2 && b[pos + 1] == '\0'))
                               : !(b.size() > pos && b[pos] == 0x0D);
  // An unterminated header passes only when the byte after it is not 0x0D; open reads that byte as
  // one extra. With three fields and header length 128, a 0x0D at offset 128 shows the length is
  // one short.
  if (!fits) {
    // expected is the length including 0x0D 0x00; the message offers it and one less.
    const std::size_t expected = kFixedSize + h.fields.size() * kDescriptorSize + 2;
    return corrupt("header length " + std::to_string(h.headerLength) + " does not match its " +
                   std::to_string(h.fields.size()) + " field descriptors (" +
                   std::to_string(expected - 1) + " or " + std::to_string(expected) + ")");
  }
  if (offset != h.recordLength) {
    return corrupt("record length " + std::to_string(h.recordLength) +
                   " is not the sum of the "
                   "fields (" +
                   std::to_string(offset) + ")");
  }
  return h;
}

std::string DbfHeader::fixedPart(std::uint32_t count, Date updated) const {
  std::string out(kFixedSize, '\0');
  out[0] = static_cast<char>(version);
  if (!updated.isEmpty()) {
    // An empty date leaves bytes 1 to 3 zero. The year is stored as year minus 1900, clamped to
    // 0..255, so 2025 gives 125.
    out[1] = static_cast<char>(std::max(0, std::min(255, updated.year() - 1900)));
    out[2] = static_cast<char>(updated.month());
    out[3] = static_cast<char>(updated.day());
  }
  bytes::putU32(out.data() + 4, count);
  bytes::putU16(out.data() + 8, headerLength);
  bytes::putU16(out.data() + 10, recordLength);
  return out;
}

std::string DbfHeader::serialize(std::uint32_t count, Date updated) const {
  std::string out = fixedPart(count, updated);
  for (const auto& f : fields) {
    std::string d(kDescriptorSize, '\0');
    // The name fills at most 10 bytes; the rest of the descriptor, byte 10 included, stays zero.
    d.replace(0, std::min<std::size_t>(f.name.size(), 10), f.name.substr(0, 10));
    d[11] = f.type;
    // A text length over 255 is split: low byte at 16 and high byte in the decimals byte at 17, as
    // parse reads it.
    if (f.type == 'C' && f.length > 255) {
      d[16] = static_cast<char>(f.length & 0xFF);
      d[17] = static_cast<char>(f.length >> 8);
    } else {
      d[16] = static_cast<char>(f.length);
      d[17] = static_cast<char>(f.decimals);
    }
    out += d;
  }
  out += '\x0D';
  out += '\0';
  // The bytes are padded with zeros up to headerLength, then cut to it. A header parsed with
  // length pos + 1 loses the trailing 0x00, so the records stay where the file has them.
  out.resize(std::max<std::size_t>(out.size(), headerLength), '\0');
  out.resize(headerLength);
  return out;
}

}  // namespace vemba::storage
