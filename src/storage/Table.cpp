// Table: opening, closing, fields and values of the current record.

#include "storage/Table.h"

#include <cstring>

#include "base/Cp874.h"
#include "platform/Clock.h"
#include "storage/FieldCodec.h"

namespace vemba::storage {
Table::Table(FileSystem& fs, std::unique_ptr<DbfFile> dbf, const TableOptions& options)
    : m_fs(fs), m_dbf(std::move(dbf)), m_options(options) {
  // The record buffer has the table's record length and starts blank, and m_rec points into it.
  m_buffer.assign(m_dbf->recordLength(), ' ');
  m_rec = m_buffer.data();
}

Table::~Table() {
  if (m_dbf) {
    // The destructor discards close()'s status, so call close() first to see flush or unlock
    // errors.
    Status s = close();
    (void)s;
  }
}

Result<std::unique_ptr<Table>> Table::open(FileSystem& fs, const std::string& path,
                                           const TableOptions& options) {
  DbfFile::Options o;
  o.exclusive = options.exclusive;
  // An exclusive open is never read-only at the DBF level, even when the options ask for
  // read-only.
  o.readOnly = options.readOnly && !options.exclusive;
  auto dbf = DbfFile::open(fs, path, o);
  if (!dbf) return dbf.status();
  std::unique_ptr<Table> table(new Table(fs, std::move(*dbf), options));
  // A new table is positioned on its first record; if that fails, the table is destroyed and the
  // failure returned.
  if (Status s = table->goTop(); !s) return s;
  return table;
}

Status Table::create(FileSystem& fs, const std::string& path, const std::vector<FieldSpec>& fields,
                     const platform::Clock& clock, bool replace) {
  auto header = DbfHeader::forFields(fields);
  // The header is built from the field specs first, so a bad field list fails before any file is
  // touched.
  if (!header) return header.status();
  return DbfFile::create(fs, path, *header, clock.today(), replace);
}

Status Table::close() {
  if (!m_dbf) return Status::ok();
  // Keeps the first failure but still runs every later step: the orders are synced, the DBF is
  // finished with today's date and its locks are released. A second close returns ok because m_dbf
  // is then null.
  Status s = goCold();
  for (auto& order : m_orders) {
    if (Status synced = order->sync(); s && !synced) s = synced;
  }
  if (Status finished = m_dbf->finish(today()); s && !finished) s = finished;
  if (Status unlocked = m_dbf->unlockAll(); s && !unlocked) s = unlocked;
  m_relations.clear();
  m_orders.clear();
  m_dbf.reset();
  return s;
}

Date Table::today() const { return m_options.clock.today(); }

Result<const FieldInfo*> Table::fieldOf(int field, char type) const {
  // Fields are numbered from 0, and a type of 0 accepts any field type. For example, number() asks
  // for 'N' and gets Invalid on a 'C' field.
  if (field < 0 || static_cast<std::size_t>(field) >= fields().size()) {
    return Status::error(StatusCode::Invalid, "no field number " + std::to_string(field));
  }
  const FieldInfo& f = fields()[static_cast<std::size_t>(field)];
  if (type != 0 && f.type != type) {
    return Status::error(StatusCode::Invalid, "field " + f.name + " is of type " +
                                                  std::string(1, f.type) + ", not " +
                                                  std::string(1, type));
  }
  return &f;
}

std::optional<int> Table::fieldIndex(std::string_view name) const {
  const auto& all = fields();
  for (std::size_t i = 0; i < all.size(); ++i) {
    // Names compare ignoring case, and the first match is returned.
    if (text::equalsIgnoreCase(all[i].name, name)) return static_cast<int>(i);
  }
  return std::nullopt;
}

Result<std::uint32_t> Table::recCount() {
  // An exclusive table's count cannot change under it, so the count kept in memory is used, while
  // a shared table asks the file.
  if (m_dbf->exclusive()) return m_dbf->knownCount();
  return m_dbf->countRecords();
}

Result<std::uint32_t> Table::countAtLeast(std::uint32_t recno) {
  // A record number within the known count needs no file access. Beyond it, a shared table
  // recounts: a known count of 100 and recno 150 reread the count.
  if (recno <= m_dbf->knownCount()) return m_dbf->knownCount();
  if (m_dbf->exclusive()) return m_dbf->knownCount();
  return m_dbf->countRecords();
}

Status Table::load() {
  m_rec = m_buffer.data();
  // At end of file or on record 0 the buffer is blanked, which is how the blank record reads.
  if (m_eof || m_recno == 0) {
    std::memset(m_buffer.data(), ' ', m_buffer.size());
  } else {
    // Records reached through an order are as new as the entries that named them.
    const std::uint64_t version = m_active > 0 ? index(m_active).version() : 0;
    if (Status s = m_dbf->readRecordAhead(m_recno, m_buffer.data(), version); !s) return s;
  }
  m_loaded = true;
  return Status::ok();
}

Result<std::string_view> Table::text(int field) {
  auto f = fieldOf(field);
  if (!f) return f.status();
  // The record is read only when m_loaded is false, on the first field access after it is cleared.
  if (!m_loaded) {
    if (Status s = load(); !s) return s;
  }
  return std::string_view(m_rec + (*f)->offset, (*f)->length);
}

Result<double> Table::number(int field) {
  auto f = fieldOf(field, 'N');
  if (!f) return f.status();
  if (!m_loaded) {
    if (Status s = load(); !s) return s;
  }
  return codec::parseNumber(std::string_view(m_rec + (*f)->offset, (*f)->length));
}

Result<Date> Table::date(int field) {
  auto f = fieldOf(field, 'D');
  if (!f) return f.status();
  if (!m_loaded) {
    if (Status s = load(); !s) return s;
  }
  return codec::parseDate(std::string_view(m_rec + (*f)->offset, (*f)->length));
}

Result<bool> Table::logical(int field) {
  auto f = fieldOf(field, 'L');
  if (!f) return f.status();
  if (!m_loaded) {
    if (Status s = load(); !s) return s;
  }
  // A logical field is decided by its first byte alone.
  return codec::parseLogical(m_rec[(*f)->offset]);
}

Result<bool> Table::deleted() {
  if (!m_loaded) {
    if (Status s = load(); !s) return s;
  }
  // The first byte is the deletion flag, and '*' marks a deleted record.
  return m_rec[0] == '*';
}

Result<std::string_view> Table::recordBytes() {
  if (!m_loaded) {
    if (Status s = load(); !s) return s;
  }
  return std::string_view(m_rec, m_buffer.size());
}

}  // namespace vemba::storage
