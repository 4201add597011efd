/*
 * Opens, reads, writes and locks one table file on top of the file layer. Bytes go through the
 * mapped view where it covers them and through readAt and writeAt calls otherwise. A forward walk
 * without a view is served from a block read ahead, which every write and lock drops. The record
 * count comes from the file size and is cached against the size it was taken from. In a shared
 * open, appendBlank and finish work under the append lock so they see the count other stations
 * see, and finish must run after changes to write the end marker and the header count.
 */
#include "storage/DbfFile.h"

#include <algorithm>
#include <cstring>

#include "storage/LockOffsets.h"
#include "storage/ReadAhead.h"

namespace vemba::storage {

DbfFile::DbfFile(std::string path, std::unique_ptr<File> file, DbfHeader header, Options options)
    : m_path(std::move(path)),
      m_file(std::move(file)),
      m_header(std::move(header)),
      m_options(options) {
  // The view starts out over at least the header; reads further in extend it on demand.
  m_view.cover(*m_file, m_header.headerLength, m_options.readOnly);
}

Status DbfFile::read(std::uint64_t offset, void* out, std::size_t length, std::size_t& got) {
  // A read outside the view first tries to extend the view to the read's end. Where it still does
  // not reach, because no view is offered or the file is shorter, the read falls back to a call,
  // whose count can come up short near the file's end.
  if (!m_view.reads(offset, length)) m_view.cover(*m_file, offset + length, m_options.readOnly);
  if (m_view.reads(offset, length)) {
    std::memcpy(out, m_view.data() + offset, length);
    got = length;
    return Status::ok();
  }
  auto n = m_file->readAt(offset, out, length);
  if (!n) return n.status();
  got = *n;
  return Status::ok();
}

Status DbfFile::write(std::uint64_t offset, const void* data, std::size_t length) {
  dropReadAhead();
  m_changed = true;
  m_unsynced = true;
  // The counter rises only for writes the view covers. After a sync, the first 16 of them (counts
  // 0 through 15) go through write calls, and the 17th onward is stored in the view.
  if (m_view.writes(offset, length) && m_writesSinceSync++ >= kWritesBeforeViewWrites) {
    std::memcpy(m_view.writable() + offset, data, length);
    return Status::ok();
  }
  if (Status s = m_file->writeAt(offset, data, length); !s) return s;
  // Tells the view the file now reaches offset + length.
  m_view.grewTo(offset + length);
  return Status::ok();
}

DbfFile::~DbfFile() = default;

Result<std::unique_ptr<DbfFile>> DbfFile::open(FileSystem& fs, const std::string& path,
                                               Options options) {
  // An exclusive open takes a write lock, so it opens the file read-write even when asked for
  // read-only.
  if (options.exclusive) options.readOnly = false;
  auto file = fs.open(path, options.readOnly ? OpenMode::ReadOnly : OpenMode::ReadWrite);
  if (!file) return file.status();
  Status locked = (*file)->lock(locks::kOpenMode, 1,
                                options.exclusive ? LockType::Write : LockType::Read, false);
  if (!locked) {
    // Busy is reworded to name the table; other lock errors pass through unchanged.
    if (locked.code() == StatusCode::Busy) {
      return Status::error(StatusCode::Busy, "table in use by another station: " + path);
    }
    return locked;
  }
  std::string head(DbfHeader::kFixedSize, '\0');
  auto got = (*file)->readAt(0, head.data(), head.size());
  if (!got) return got.status();
  head.resize(*got);
  // One byte more than the header claims, to tell a header length that is one short.
  const std::size_t claimed = DbfHeader::claimedHeaderLength(head) + std::size_t{1};
  // A second read happens only when the claimed length plus one exceeds the 32 bytes already read.
  // A file shorter than that returns fewer bytes, and parse reports it as Corrupt.
  if (claimed > head.size()) {
    head.resize(claimed);
    got = (*file)->readAt(0, head.data(), head.size());
    if (!got) return got.status();
    head.resize(*got);
  }
  auto header = DbfHeader::parse(head);
  if (!header) {
    return Status::error(header.status().code(), path + ": " + header.status().message());
  }
  std::unique_ptr<DbfFile> dbf(new DbfFile(path, std::move(*file), std::move(*header), options));
  // The first count fills m_count and m_countedSize; a failure here fails the open.
  if (auto count = dbf->countRecords(); !count) return count.status();
  return dbf;
}

Status DbfFile::create(FileSystem& fs, const std::string& path, const DbfHeader& header, Date today,
                       bool replace) {
  auto file = fs.open(path, OpenMode::CreateNew);
  // Only Busy together with replace takes the existing file. Busy without replace, or any other
  // error, is returned by the check below.
  if (!file && file.status().code() == StatusCode::Busy && replace) {
    // An existing table is emptied only when nobody has it open: it is held exclusively
    // first, as any other exclusive open would.
    file = fs.open(path, OpenMode::ReadWrite);
    if (!file) return file.status();
    if (Status s = (*file)->lock(locks::kOpenMode, 1, LockType::Write, false); !s) {
      if (s.code() == StatusCode::Busy) {
        return Status::error(StatusCode::Busy, "table in use by another station: " + path);
      }
      return s;
    }
    // The file is truncated only once the exclusive lock is held.
    if (Status s = (*file)->truncate(0); !s) return s;
  }
  if (!file) return file.status();
  // Writes a header with count 0 and today's date, then the 0x1A end marker, and syncs before
  // returning.
  std::string bytes = header.serialize(0, today);
  bytes += '\x1A';
  if (Status s = (*file)->writeAt(0, bytes.data(), bytes.size()); !s) return s;
  return (*file)->sync();
}

Result<std::uint32_t> DbfFile::countRecords() {
  auto size = m_file->size();
  if (!size) return size.status();
  // A file that has not changed size since it was last counted (or since this open's own
  // append) holds the same records.
  if (*size == m_countedSize) return m_count;
  const std::uint64_t hl = m_header.headerLength;
  // With header length 130, record length 100 and size 431 (three records plus 0x1A), whole is 3.
  std::uint64_t whole = *size > hl ? (*size - hl) / m_header.recordLength : 0;
  // Capped at 0xFFFFFFFE so that count + 1, the next record number, still fits in 32 bits.
  if (whole > 0xFFFFFFFEULL) whole = 0xFFFFFFFEULL;
  auto count = static_cast<std::uint32_t>(whole);
  // Every record whose bytes are all in the file is a record, whatever its deletion flag
  // holds: other stations read any flag but '*' as a live record, so it must never be cut
  // off or written over. Only whole blocks of zero bytes at the end are not records: what a
  // crash leaves when the file grew but the blank record never reached the disk. Read with
  // calls, not through the view: another station closing the table may cut such a tail off
  // at this moment, and a view must never be touched past the file's end.
  while (count > 0) {
    char flag = 0;
    auto got = m_file->readAt(recordOffset(count), &flag, 1);
    if (!got) return got.status();
    // A nonzero flag byte ends the scan at once. A zero flag needs the whole record read, and the
    // record is kept only when it is fully present with some nonzero byte. A short read, from a
    // tail cut meanwhile, drops the record too.
    if (*got == 1 && flag != '\0') break;
    if (*got == 1) {
      std::string record(m_header.recordLength, '\0');
      auto all = m_file->readAt(recordOffset(count), record.data(), record.size());
      if (!all) return all.status();
      if (*all == record.size() && record.find_first_not_of('\0') != std::string::npos) break;
    }
    --count;
  }
  m_count = count;
  m_countedSize = *size;
  return count;
}

Result<DbfFile::Tail> DbfFile::tail() {
  auto size = m_file->size();
  if (!size) return size.status();
  auto count = countRecords();
  if (!count) return count.status();
  Tail t;
  // end is where the record after the last counted one would start. zeroRecords counts whole
  // record lengths in the extra bytes, so a lone 0x1A gives 0.
  const std::uint64_t end = recordOffset(*count + 1);
  if (*size > end) {
    t.extraBytes = *size - end;
    if (t.extraBytes == 1) {
      char c = 0;
      auto got = m_file->readAt(end, &c, 1);
      if (!got) return got.status();
      t.endMarker = c == 0x1A;
    }
    t.zeroRecords = static_cast<std::uint32_t>(t.extraBytes / m_header.recordLength);
  }
  return t;
}

Status DbfFile::readRecord(std::uint32_t recno, char* out) {
  std::size_t got = 0;
  if (Status s = read(recordOffset(recno), out, m_header.recordLength, got); !s) return s;
  if (got != m_header.recordLength) {
    return Status::error(StatusCode::NotFound,
                         "record " + std::to_string(recno) + " is not in " + path());
  }
  return Status::ok();
}

Status DbfFile::readRecordAhead(std::uint32_t recno, char* out, std::uint64_t version) {
  if (m_view.data() != nullptr) return readRecord(recno, out);  // no call to save
  const std::size_t length = m_header.recordLength;
  const auto now = std::chrono::steady_clock::now();
  // A walk counts as forward when recno follows the record asked for last. lastRead starts at 0,
  // so a walk from record 1 reads ahead at once, while a walk from record 5 reads 5 alone and
  // reads ahead from 6.
  const bool forward = recno == m_ahead.lastRead + 1;
  m_ahead.lastRead = recno;
  // A hit needs recno inside the block, the same version, and a block no older than
  // kReadAheadLife.
  if (m_ahead.count > 0 && recno >= m_ahead.first && recno - m_ahead.first < m_ahead.count &&
      m_ahead.version == version && now - m_ahead.readAt <= kReadAheadLife) {
    std::memcpy(out, m_ahead.bytes.data() + (recno - m_ahead.first) * length, length);
    return Status::ok();
  }
  if (!forward) return readRecord(recno, out);
  constexpr std::size_t kBlock = 16384;
  // 16 KiB worth of records, at least one: a record length of 100 gives 163 records per call.
  const auto records = static_cast<std::uint32_t>(std::max<std::size_t>(1, kBlock / length));
  // Emptied before the read so that a failed read leaves no block to serve.
  m_ahead.count = 0;
  m_ahead.bytes.resize(records * length);
  auto got = readRecords(recno, records, m_ahead.bytes.data());
  if (!got) return got.status();
  if (*got == 0) {
    return Status::error(StatusCode::NotFound,
                         "record " + std::to_string(recno) + " is not in " + path());
  }
  m_ahead.first = recno;
  m_ahead.count = *got;
  m_ahead.version = version;
  m_ahead.readAt = now;
  std::memcpy(out, m_ahead.bytes.data(), length);
  return Status::ok();
}

Result<std::uint32_t> DbfFile::readRecords(std::uint32_t first, std::uint32_t count, char* out) {
  const std::size_t want = static_cast<std::size_t>(count) * m_header.recordLength;
  std::size_t got = 0;
  if (Status s = read(recordOffset(first), out, want, got); !s) return s;
  // Only whole records count: a read ending mid-record drops that record.
  return static_cast<std::uint32_t>(got / m_header.recordLength);
}

Status DbfFile::writeRecord(std::uint32_t recno, const char* data) {
  if (m_options.readOnly)
    return Status::error(StatusCode::Invalid, "table is read-only: " + path());
  return write(recordOffset(recno), data, m_header.recordLength);
}

Status DbfFile::writeFixedHeader(std::uint32_t count, Date today) {
  const std::string fixed = m_header.fixedPart(count, today);
  return write(0, fixed.data(), fixed.size());
}

Result<std::uint32_t> DbfFile::appendBlank(Date today) {
  if (m_options.readOnly)
    return Status::error(StatusCode::Invalid, "table is read-only: " + path());
  const bool shared = !m_options.exclusive;
  dropReadAhead();
  if (shared) {
    if (Status s = m_file->lock(locks::kAppend, 1, LockType::Write, true); !s) return s;
  }
  // In a shared open this unlocks the append byte. An earlier error wins over an unlock error, so
  // the first failure is the one reported.
  auto release = [&](Status s) -> Status {
    if (shared) {
      Status u = m_file->unlock(locks::kAppend, 1);
      if (s && !u) return u;
    }
    return s;
  };
  // Nobody else appends to an exclusive table: its count is known.
  auto count = shared ? countRecords() : Result<std::uint32_t>(m_count);
  if (!count) return release(count.status());
  const std::uint32_t recno = *count + 1;
  if (Status s = lockRecord(recno); !s) return release(s);
  // The blank record goes through a write call, never the view: the bytes where it lands may
  // have been a torn tail that another station's close has cut off since this view was made.
  m_blank.resize(m_header.recordLength, ' ');
  m_changed = true;
  m_unsynced = true;
  Status s = m_file->writeAt(recordOffset(recno), m_blank.data(), m_blank.size());
  if (s) m_view.grewTo(recordOffset(recno + 1));
  // The header count becomes the new record number; this write goes through write(), so it may use
  // the view.
  if (s) s = writeFixedHeader(recno, today);
  if (!s) {
    // On failure the new record's lock is dropped and its unlock error ignored, so the write error
    // is returned and m_count keeps its old value.
    Status ignored = unlockRecord(recno);
    (void)ignored;
    return release(s);
  }
  // m_countedSize is never lowered. When the size already reached past the new record it is
  // unchanged and still matches, and the ~0ULL left by adopt stays, so the next count still reads
  // the file.
  m_count = recno;
  // The size the file has now, so the next count needs no read while nobody else appends.
  m_countedSize = std::max(m_countedSize, recordOffset(recno + 1));
  if (Status r = release(Status::ok()); !r) return r;
  return recno;
}

bool DbfFile::isLocked(std::uint32_t recno) const {
  return m_options.exclusive || m_fileLocked ||
         std::find(m_lockedRecords.begin(), m_lockedRecords.end(), recno) != m_lockedRecords.end();
}

Status DbfFile::lockRecord(std::uint32_t recno) {
  // In an exclusive open or under a file lock, no byte is locked and nothing goes into
  // m_lockedRecords.
  if (m_options.exclusive || m_fileLocked) return Status::ok();
  if (isLocked(recno)) return Status::ok();
  // Each record has its own lock byte at kRecordBase + recno.
  if (Status s = m_file->lock(locks::kRecordBase + recno, 1, LockType::Write, false); !s) {
    if (s.code() == StatusCode::Busy) {
      return Status::error(StatusCode::Busy, "record " + std::to_string(recno) +
                                                 " is locked by another station: " + path());
    }
    return s;
  }
  m_lockedRecords.push_back(recno);
  dropReadAhead();  // the record is read again under its lock
  return Status::ok();
}

Status DbfFile::unlockRecord(std::uint32_t recno) {
  auto it = std::find(m_lockedRecords.begin(), m_lockedRecords.end(), recno);
  if (it == m_lockedRecords.end()) return Status::ok();
  // The entry is erased before the unlock call, so even a failed unlock leaves the record off the
  // list; unlockAll depends on this to finish its loop.
  m_lockedRecords.erase(it);
  if (m_fileLocked || m_options.exclusive) return Status::ok();
  return m_file->unlock(locks::kRecordBase + recno, 1);
}

Status DbfFile::lockFile() {
  if (m_options.exclusive || m_fileLocked) return Status::ok();
  if (Status s = m_file->lock(locks::kFileStart, locks::kFileLength, LockType::Write, false); !s) {
    if (s.code() == StatusCode::Busy) {
      return Status::error(StatusCode::Busy, "table is locked by another station: " + path());
    }
    return s;
  }
  // The file lock covers every record lock this open held.
  m_lockedRecords.clear();
  m_fileLocked = true;
  dropReadAhead();
  return Status::ok();
}

Status DbfFile::unlockFile() {
  if (!m_fileLocked) return Status::ok();
  // The flag is cleared before the call, so a failed unlock still counts as unlocked here.
  m_fileLocked = false;
  return m_file->unlock(locks::kFileStart, locks::kFileLength);
}

Status DbfFile::unlockAllBut(std::uint32_t keep) {
  // i advances only past the kept record: unlockRecord erases the entry at i, so the next entry
  // moves into its place.
  for (std::size_t i = 0; i < m_lockedRecords.size();) {
    if (m_lockedRecords[i] == keep) {
      ++i;
      continue;
    }
    if (Status s = unlockRecord(m_lockedRecords[i]); !s) return s;
  }
  return Status::ok();
}

Status DbfFile::unlockAll() {
  // Every lock is released even after an error; the first error is the one returned.
  Status first = unlockFile();
  while (!m_lockedRecords.empty()) {
    Status s = unlockRecord(m_lockedRecords.back());
    if (first && !s) first = s;
  }
  return first;
}

Status DbfFile::sync() {
  if (!m_unsynced) return Status::ok();
  Status s = m_file->sync();
  if (s) m_unsynced = false;
  // The counter resets even when the flush fails, so the next writes the view covers go through
  // calls again. m_unsynced stays set, so a later sync retries.
  m_writesSinceSync = 0;
  return s;
}

Status DbfFile::finish(Date today) {
  if (!m_changed || m_options.readOnly) return Status::ok();
  const bool shared = !m_options.exclusive;
  if (shared) {
    if (Status s = m_file->lock(locks::kAppend, 1, LockType::Write, true); !s) return s;
  }
  dropReadAhead();
  Status s = Status::ok();
  auto count = countRecords();
  if (!count) s = count.status();
  if (s) {
    // With header length 130, record length 100 and 3 records, end is 430: the marker goes at 430
    // and the file is cut to 431 bytes, dropping any torn tail past it.
    const std::uint64_t end = recordOffset(*count + 1);
    const char eof = 0x1A;
    // The marker and the cut go straight to the file. writeFixedHeader goes through write(), which
    // sets m_unsynced, so the sync below really flushes.
    s = m_file->writeAt(end, &eof, 1);
    if (s) s = m_file->truncate(end + 1);
    // The view is cut to the records even when the marker or the cut failed.
    m_view.cutTo(end);
    if (s) s = writeFixedHeader(*count, today);
    if (s) s = sync();
  }
  if (shared) {
    Status u = m_file->unlock(locks::kAppend, 1);
    if (s && !u) s = u;
  }
  // m_changed stays set on failure, so a later finish tries again.
  if (s) m_changed = false;
  return s;
}

Status DbfFile::removeAllRecords(Date today) {
  if (!m_options.exclusive) {
    return Status::error(StatusCode::Invalid,
                         "records are removed only in an exclusive open: " + path());
  }
  const std::uint64_t end = m_header.headerLength;
  dropReadAhead();
  // The view is cut before the file, so it never covers bytes the truncation removes.
  m_view.cutTo(end);
  const char eof = 0x1A;
  m_changed = true;
  m_unsynced = true;
  Status s = m_file->truncate(end);
  if (s) s = m_file->writeAt(end, &eof, 1);
  if (s) s = writeFixedHeader(0, today);
  if (s) s = sync();
  if (!s) return s;
  // The recount refreshes m_count and m_countedSize from the new size (header length plus the
  // marker), which gives 0.
  return countRecords().status();
}

void DbfFile::adopt(std::unique_ptr<File> file, DbfHeader header) {
  m_file = std::move(file);
  dropReadAhead();
  // The old view is dropped before the new file is covered. cover takes the new header's length,
  // since m_header is replaced only after.
  m_view.reset();
  m_view.cover(*m_file, header.headerLength, m_options.readOnly);
  m_header = std::move(header);
  // The old handle's record and file locks are forgotten, and the ~0ULL size makes the next
  // countRecords read the new file.
  m_lockedRecords.clear();
  m_fileLocked = false;
  m_changed = false;
  m_unsynced = false;
  m_countedSize = ~0ULL;
}

}  // namespace vemba::storage
