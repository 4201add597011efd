#pragma once
// One open table file: its header, whole records by number, the record count taken from the
// file size, the shared/exclusive open lock and the record, file and append locks.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "storage/DbfHeader.h"
#include "storage/File.h"
#include "storage/SharedView.h"

namespace vemba::storage {

class DbfFile {
 public:
  struct Options {
    bool exclusive = false;
    bool readOnly = false;
  };

  // What lies after the last whole record (verification and tests).
  struct Tail {
    std::uint64_t extraBytes = 0;  // bytes after the last whole record (a lone 0x1A is normal)
    bool endMarker = false;        // the extra bytes are exactly one 0x1A
    std::uint32_t zeroRecords = 0;  // whole records of zero bytes at the end (a crash's remains)
  };

  DbfFile(const DbfFile&) = delete;
  DbfFile& operator=(const DbfFile&) = delete;
  ~DbfFile();

  // Opens a table and takes the open lock: shared (read lock) or exclusive (write lock) on the
  // byte at 0x7FFFFFFF. Busy when another open holds it the other way; NotFound, IoError,
  // Corrupt or Unsupported as the file says.
  static Result<std::unique_ptr<DbfFile>> open(FileSystem& fs, const std::string& path,
                                               Options options);
  // Writes a new table with no records. With `replace` an existing file is overwritten, when
  // no one has it open (Busy otherwise); without, one that exists gives Busy.
  static Status create(FileSystem& fs, const std::string& path, const DbfHeader& header, Date today,
                       bool replace);

  const DbfHeader& header() const { return m_header; }
  const std::string& path() const { return m_path; }
  bool exclusive() const { return m_options.exclusive; }
  bool readOnly() const { return m_options.readOnly; }
  std::uint16_t recordLength() const { return m_header.recordLength; }
  std::uint64_t recordOffset(std::uint32_t recno) const {
    return m_header.headerLength + static_cast<std::uint64_t>(recno - 1) * m_header.recordLength;
  }

  // Counts the whole records from the file size (never from the header, which can lag behind
  // another station or a crash). Every whole record counts, whatever its deletion flag holds;
  // only a record cut short and whole records of zero bytes at the very end (an append cut
  // short by a crash) are a torn tail, not counted. Remembered as knownCount.
  Result<std::uint32_t> countRecords();
  std::uint32_t knownCount() const { return m_count; }
  Result<Tail> tail();

  // Reads record `recno` (1-based) into out[0..recordLength). NotFound when the file does not
  // hold the whole record.
  Status readRecord(std::uint32_t recno, char* out);
  // Reads record `recno` as readRecord does, for a walk. Where records are read through calls
  // and the walk goes forward through the file, the records after it come along in the same
  // call and serve the next reads, while the caller's `version` (what the walk's entries were
  // read under) is the one they were read with and they are young (ReadAhead.h).
  Status readRecordAhead(std::uint32_t recno, char* out, std::uint64_t version);
  // Forgets the records read ahead.
  void dropReadAhead() { m_ahead.count = 0; }
  // Reads records first.. into `out` (as many as fit, at most `count`); the number read.
  Result<std::uint32_t> readRecords(std::uint32_t first, std::uint32_t count, char* out);
  Status writeRecord(std::uint32_t recno, const char* data);
  // Rewrites the 32-byte fixed part of the header with `count` and the date.
  Status writeFixedHeader(std::uint32_t count, Date today);

  // Appends a blank record under the append lock and returns its number, locked. Busy (the
  // append lock released) when the new record's lock is held elsewhere, e.g. by a file lock.
  Result<std::uint32_t> appendBlank(Date today);

  // Locks. In an exclusive open they succeed at once without touching the file.
  Status lockRecord(std::uint32_t recno);  // Busy when held elsewhere
  Status unlockRecord(std::uint32_t recno);
  Status lockFile();  // Busy when a record or the file is locked elsewhere
  Status unlockFile();
  const std::vector<std::uint32_t>& lockedRecords() const { return m_lockedRecords; }
  bool fileLocked() const { return m_fileLocked; }
  bool isLocked(std::uint32_t recno) const;
  Status unlockAllBut(std::uint32_t recno);
  Status unlockAll();

  // Flushes to disk what was written since the last sync (nothing when nothing was).
  Status sync();
  bool needsSync() const { return m_unsynced; }
  // After changes: writes the 0x1A end marker after the last record, cuts the file there and
  // rewrites the header count. In a shared open this happens under the append lock.
  Status finish(Date today);
  void noteChanged() { m_changed = true; }
  bool changed() const { return m_changed; }

  // Removes every record (exclusive opens only): the file is cut after the header.
  Status removeAllRecords(Date today);

  // For maintenance that rebuilds the file elsewhere: the file handle itself.
  File& file() { return *m_file; }
  // Replaces this object's file with `file` (already holding the exclusive open lock), after a
  // rebuilt copy was renamed over the old one.
  void adopt(std::unique_ptr<File> file, DbfHeader header);

 private:
  DbfFile(std::string path, std::unique_ptr<File> file, DbfHeader header, Options options);
  // Reads and writes through the shared view where it covers the bytes (no system call),
  // else through the file layer.
  Status read(std::uint64_t offset, void* out, std::size_t length, std::size_t& got);
  Status write(std::uint64_t offset, const void* data, std::size_t length);
  std::string m_path;
  std::unique_ptr<File> m_file;
  DbfHeader m_header;
  Options m_options;
  std::uint32_t m_count = 0;
  std::uint64_t m_countedSize = ~0ULL;  // the file size m_count was taken from
  std::string m_blank;
  // The file through the machine's page cache, where offered. Only the header and records
  // the file holds are touched through it: a close elsewhere may cut what lies after them.
  SharedView m_view;
  // Right after a flush the mapped pages are clean and write-protected, so that a store into
  // each one faults: the first writes after a flush go through write calls.
  static constexpr std::uint32_t kWritesBeforeViewWrites = 16;
  std::uint32_t m_writesSinceSync = 0;
  // Records read ahead for a walk: dropped on every write and lock of this open.
  struct Ahead {
    std::vector<char> bytes;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    std::uint64_t version = 0;
    std::chrono::steady_clock::time_point readAt{};
    std::uint32_t lastRead = 0;  // the record asked for last, to see a walk through the file
  };
  Ahead m_ahead;
  bool m_changed = false;
  bool m_unsynced = false;
  bool m_fileLocked = false;
  std::vector<std::uint32_t> m_lockedRecords;
};

}  // namespace vemba::storage
