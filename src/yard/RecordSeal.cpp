/*
 * Computes and checks the seal on a weighing record. The nine sealed fields are read from the
 * record buffer and summed byte by byte into a checksum. makeSeal combines that checksum with a
 * random number into the three DATA values. Checking recomputes the checksum and compares it and
 * the keyed value with the stored numbers.
 */
#include "yard/RecordSeal.h"

#include <cmath>
#include <cstdio>

namespace vemba::yard {
namespace {

std::int64_t byteSum(const std::string& text) {
  std::int64_t sum = 0;
  // Bytes are taken unsigned, so CP874 characters above 127 add positively instead of lowering the
  // sum.
  for (char c : text) sum += static_cast<unsigned char>(c);
  return sum;
}

// A weight as it stands in its six-character field.
std::string weightText(double w) {
  char buf[32];
  // Weights are rounded to whole units and right-aligned, so 850 becomes three blanks followed by
  // 850.
  std::snprintf(buf, sizeof buf, "%6.0f", w);
  return buf;
}

}  // namespace

std::int64_t sealChecksum(const SealedFields& f) {
  const std::int64_t sum = byteSum(f.stat) + byteSum(f.truck) + byteSum(f.ticket) +
                           byteSum(f.dayin.toDmy()) + byteSum(f.tmin) +
                           byteSum(weightText(f.win)) + byteSum(f.dayout.toDmy()) +
                           byteSum(f.tmout) + byteSum(weightText(f.wout));
  return sum % kSealModulus;
}

Seal makeSeal(std::int64_t checksum, std::uint16_t random16, int secondsOfDay) {
  Seal s;
  s.data1 = checksum;
  s.data2 = static_cast<std::int64_t>(random16) + secondsOfDay;
  // For example, checksum 1000 with random 100 at 3600 seconds gives data2 3700. Then 3700 % 81 is
  // 55, so data3 is 1000 + 55 + 86387 = 87442.
  s.data3 = checksum + s.data2 % 81 + kSealConstant;
  return s;
}

bool sealHolds(std::int64_t checksum, double data1, double data2, double data3) {
  // The stored values are doubles, so they are rounded to integers before comparing. data2 itself
  // is checked only through data3.
  const auto d1 = static_cast<std::int64_t>(std::llround(data1));
  const auto d2 = static_cast<std::int64_t>(std::llround(data2));
  const auto d3 = static_cast<std::int64_t>(std::llround(data3));
  return d1 == checksum && d3 == checksum + d2 % 81 + kSealConstant;
}

Result<SealedFields> readSealedFields(storage::Table& t) {
  for (const char* name : {"STAT", "TRUCK", "TICKET", "DAYIN", "TMIN", "WIN", "DAYOUT", "TMOUT",
                           "WOUT"}) {
    // All nine names are checked first, so the reads below can dereference fieldIndex without a
    // test.
    if (!t.fieldIndex(name)) {
      return Status::error(StatusCode::Invalid, std::string("no sealed field ") + name + " in " +
                                                    t.path());
    }
  }
  SealedFields f;
  auto text = [&t](const char* name, std::string& out) -> Status {
    auto v = t.text(*t.fieldIndex(name));
    if (!v) return v.status();
    out.assign(*v);
    return Status::ok();
  };
  auto date = [&t](const char* name, Date& out) -> Status {
    auto v = t.date(*t.fieldIndex(name));
    if (!v) return v.status();
    out = *v;
    return Status::ok();
  };
  auto number = [&t](const char* name, double& out) -> Status {
    auto v = t.number(*t.fieldIndex(name));
    if (!v) return v.status();
    out = *v;
    return Status::ok();
  };
  // All nine reads run in order before any status is tested, and the first failure is returned.
  for (Status s : {text("STAT", f.stat), text("TRUCK", f.truck), text("TICKET", f.ticket),
                   date("DAYIN", f.dayin), text("TMIN", f.tmin), number("WIN", f.win),
                   date("DAYOUT", f.dayout), text("TMOUT", f.tmout), number("WOUT", f.wout)}) {
    if (!s) return s;
  }
  return f;
}

Result<bool> recordSealHolds(storage::Table& t) {
  auto fields = readSealedFields(t);
  if (!fields) return fields.status();
  double seal[3] = {0, 0, 0};
  const char* names[] = {"DATA1", "DATA2", "DATA3"};
  for (int i = 0; i < 3; ++i) {
    const auto field = t.fieldIndex(names[i]);
    if (!field) {
      return Status::error(StatusCode::Invalid, std::string("no field ") + names[i] + " in " + t.path());
    }
    auto v = t.number(*field);
    if (!v) return v.status();
    seal[i] = *v;
  }
  // DATA1-DATA3 are looked up separately because they are not among the sealed fields.
  return sealHolds(sealChecksum(*fields), seal[0], seal[1], seal[2]);
}

}  // namespace vemba::yard
