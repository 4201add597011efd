/*
 * Reads the nine sealed fields and the stored seal values DATA1-DATA3 from a table's current
 * record, and checks them with sealChecksum and sealHolds. Both functions look fields up by name
 * through fieldOf, so a field the table lacks comes back as NotFound naming it. Neither function
 * moves the record, so the caller positions the table first.
 */
#include "yard/TableSeal.h"

#include <string>

namespace vemba::yard {
namespace {

// Turns an absent field into NotFound with its name, for example "no field WIN".
Result<int> fieldOf(storage::Table& t, const char* name) {
  const auto index = t.fieldIndex(name);
  if (!index) return Status::error(StatusCode::NotFound, std::string("no field ") + name);
  return *index;
}

}  // namespace

Result<SealedFields> sealedFieldsOf(storage::Table& t) {
  SealedFields f;
  auto text = [&t](const char* name, std::string& out) -> Status {
    auto field = fieldOf(t, name);
    if (!field) return field.status();
    auto v = t.text(*field);
    if (!v) return v.status();
    out.assign(*v);
    return Status::ok();
  };
  auto date = [&t](const char* name, Date& out) -> Status {
    auto field = fieldOf(t, name);
    if (!field) return field.status();
    auto v = t.date(*field);
    if (!v) return v.status();
    out = *v;
    return Status::ok();
  };
  auto number = [&t](const char* name, double& out) -> Status {
    auto field = fieldOf(t, name);
    if (!field) return field.status();
    auto v = t.number(*field);
    if (!v) return v.status();
    out = *v;
    return Status::ok();
  };
  // The braced list runs all nine reads left to right before the loop looks at any status, so
  // every readable field is filled and the first failure in list order is the one returned.
  for (Status s : {text("STAT", f.stat), text("TRUCK", f.truck), text("TICKET", f.ticket),
                   date("DAYIN", f.dayin), text("TMIN", f.tmin), number("WIN", f.win),
                   date("DAYOUT", f.dayout), text("TMOUT", f.tmout), number("WOUT", f.wout)}) {
    if (!s) return s;
  }
  return f;
}

Result<bool> recordSealHolds(storage::Table& t) {
  auto fields = sealedFieldsOf(t);
  if (!fields) return fields.status();
  double seal[3] = {0, 0, 0};
  const char* names[] = {"DATA1", "DATA2", "DATA3"};
  for (int i = 0; i < 3; ++i) {
    auto field = fieldOf(t, names[i]);
    if (!field) return field.status();
    auto v = t.number(*field);
    if (!v) return v.status();
    seal[i] = *v;
  }
  return sealHolds(sealChecksum(*fields), seal[0], seal[1], seal[2]);
}

}  // namespace vemba::yard
