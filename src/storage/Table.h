#pragma once
// An open table with its indexes: the current record and the navigation the screens rely on
// (top, bottom, skip, goto in the active order; BOF/EOF; the blank record past the end whose
// fields read empty; exact and soft seek), typed field values read and written by field
// number, locks, append, delete marks, commit, pack and zap, and relations that position a
// child table from a key evaluated on this one.
//
// Changes to a record are kept in its buffer until the record is left, committed or unlocked;
// then the record is written and every open index is brought up to date.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Date.h"
#include "base/Status.h"
#include "storage/DbfFile.h"
#include "storage/KeyExpression.h"
#include "storage/NtxIndex.h"
#include "storage/RecordCopy.h"

namespace vemba::platform {
class Clock;
}

namespace vemba::storage {

// How a table is opened. The clock has no default, so every open names the clock that dates
// the header when the table is changed: the program's (pinned by VEMBA_NOW in tests and demos),
// never the machine's by accident. It must outlive the table. Written as
// `{.clock = clock, .exclusive = true}`.
struct TableOptions {
  const platform::Clock& clock;  // "today" for the header's update date
  bool exclusive = false;
  bool readOnly = false;
  std::size_t indexCachePages = 65536;  // per index
};

struct IndexOptions {
  bool unique = false;
  std::string condition = {};  // FOR condition, empty for none
};

class Table {
 public:
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;
  ~Table();

  // Opens `path` (the .DBF file itself). Busy when another station's open excludes this one.
  // The table stands on its first record.
  static Result<std::unique_ptr<Table>> open(FileSystem& fs, const std::string& path,
                                             const TableOptions& options);
  // Writes a new empty table, its header dated `clock`'s today. With `replace` an existing
  // file is overwritten, unless it is open (here or at another station): Busy then.
  static Status create(FileSystem& fs, const std::string& path,
                       const std::vector<FieldSpec>& fields, const platform::Clock& clock,
                       bool replace = false);

  // Writes back the current record, the end marker and the header; releases every lock.
  Status close();

  const std::string& path() const { return m_dbf->path(); }
  bool isExclusive() const { return m_dbf->exclusive(); }
  bool isReadOnly() const { return m_dbf->readOnly(); }
  DbfFile& file() { return *m_dbf; }

  // Fields, found by name once; the number is then used for every read and write.
  const std::vector<FieldInfo>& fields() const { return m_dbf->header().fields; }
  std::optional<int> fieldIndex(std::string_view name) const;  // ASCII case ignored

  // ---- Position
  std::uint32_t recNo() const { return m_recno; }
  bool bof() const { return m_bof; }
  bool eof() const { return m_eof; }
  bool found() const { return m_found; }
  // The number of records; in a shared open counted from the file size.
  Result<std::uint32_t> recCount();

  Status goTop();
  Status goBottom();
  // Moves `n` records in the active order. Past the last record: the blank record, EOF. Before
  // the first: stays on the first, BOF. 0 re-reads the current record.
  Status skip(long n = 1);
  // How many entries of the active order come before the current record's: its row in a
  // browse of the order, counted from the index. On the blank record past the end, or on a
  // record without an entry, the entries before where it would be. Invalid without an order.
  Result<std::uint64_t> rowInOrder();
  // Record `recno`; a number outside the table stands on the blank record (EOF).
  Status goTo(std::uint32_t recno);
  // Seeks the active order for the first key that starts with `key` (a key longer than the
  // index key is cut). Found: stands there. Not found: with `soft`, stands on the next greater
  // key (EOF when none), else on the blank record. Invalid without an active order.
  Status seek(std::string_view key, bool soft = false);
  // The same with a typed value encoded as the active order's keys are.
  Status seekValue(const KeyValue& value, bool soft = false);

  // ---- Values of the current record. Past the last record every field reads blank.
  Result<std::string_view> text(int field);  // the stored bytes; valid until the record changes
  Result<double> number(int field);
  Result<Date> date(int field);
  Result<bool> logical(int field);
  Result<bool> deleted();
  Result<std::string_view> recordBytes();
  // Copies record `recno` as stored on disk into `into` without moving the current record
  // (a change not yet written back is not seen). NotFound past the last record.
  Status copyRecord(std::uint32_t recno, RecordCopy& into);

  // ---- Changes. In a shared open the record must be locked (by REC_LOCK, the file lock or
  // the append). Invalid on the blank record past the end or a read-only table; a number that
  // does not fit its field is Invalid and leaves the field as it was.
  Status putText(int field, std::string_view value);
  Status putNumber(int field, double value);
  Status putDate(int field, Date value);
  Status putLogical(int field, bool value);
  Status deleteRecord();
  Status recall();

  // Appends a blank record (waiting for the append lock), which becomes current and locked;
  // this table's other record locks are released. Busy when the new record cannot be locked
  // (another station holds the file lock).
  Status append();
  // Writes back the current record and makes the table and its indexes durable on disk.
  Status commit();
  // Writes back the current record (updating the indexes) without flushing to disk.
  Status flushRecord();

  // ---- Locks (no-ops in an exclusive open)
  // Locks the current record, releasing this table's other record locks, and re-reads it.
  Status lockRecord();
  Status lockFile();
  Status unlock();  // writes back the current record first
  bool isLocked() const { return m_dbf->isLocked(m_recno); }

  // ---- Orders (1-based; 0 is physical order)
  Result<int> openIndex(const std::string& path, KeyCompiler& compiler);
  // Builds an index on `keyText` over every record and adds it. In an exclusive open an
  // existing file is replaced. In a shared open the file must not exist (Busy when it does),
  // and the table's file lock is held while the keys are read (waited for up to 10 seconds),
  // which releases this open's record locks.
  Result<int> createIndex(const std::string& path, std::string_view keyText, KeyCompiler& compiler,
                          const IndexOptions& options = {});
  Status setOrder(int order);
  int order() const { return m_active; }
  int orderCount() const { return static_cast<int>(m_orders.size()); }
  NtxIndex& index(int order) { return *m_orders[static_cast<std::size_t>(order - 1)]; }
  void closeIndexes();

  // ---- Maintenance (exclusive open only)
  // Removes the records marked deleted for good and rebuilds every open index.
  Status pack();
  // Removes every record and rebuilds every open index.
  Status zap();
  // Rebuilds every open index from the records.
  Status reindex();

  // ---- Relations: after every move of this table, `child` seeks the key `keyText` evaluated
  // here (in its active order; without one, a numeric key is a record number).
  Status setRelation(Table& child, std::string_view keyText, KeyCompiler& compiler);
  void clearRelations();
  void dropRelationsTo(const Table& child);
  struct RelationInfo {
    const Table* child;
    std::string keyText;
  };
  std::vector<RelationInfo> relations() const;

  // Visits every record in physical order, each made current in turn (read ahead in large
  // blocks); for building indexes. The position afterwards is the one before.
  Status scan(const std::function<Status(std::uint32_t recno)>& visit);

 private:
  Table(FileSystem& fs, std::unique_ptr<DbfFile> dbf, const TableOptions& options);
  Date today() const;
  // The field of that number, of type `type` (any type when 0); Invalid otherwise.
  Result<const FieldInfo*> fieldOf(int field, char type = 0) const;
  Status load();
  void standOn(std::uint32_t recno);
  Status standOnBlank();
  Status goCold();
  Status requireWritable();
  Status beginChange();
  Status markFromIndex(Result<std::uint32_t> recno);
  Status placeCursor();
  Status skipInOrder(long n);
  Status afterMove(Status moved);
  Status syncRelations();
  Status rebuildOrders();
  Result<std::uint32_t> countAtLeast(std::uint32_t recno);

  FileSystem& m_fs;
  std::unique_ptr<DbfFile> m_dbf;
  TableOptions m_options;

  std::vector<char> m_buffer;   // the current record
  const char* m_rec = nullptr;  // where the current record's bytes are (buffer or scan block)
  bool m_loaded = false;
  std::uint32_t m_recno = 1;
  bool m_bof = false;
  bool m_eof = false;
  bool m_found = false;

  bool m_hot = false;       // the buffer holds changes not yet written
  bool m_appended = false;  // the record was appended and has no index entries yet
  std::vector<std::string> m_oldKeys;
  std::vector<char> m_oldIncluded;
  std::string m_newKey;
  std::string m_seekKey;

  std::vector<std::unique_ptr<NtxIndex>> m_orders;
  int m_active = 0;
  NtxIndex::Cursor m_cursor;
  bool m_cursorPlaced = false;  // the cursor stands on the current record's entry

  struct Relation {
    Table* child;
    std::unique_ptr<KeyExpression> key;
    std::string keyText;
  };
  std::vector<Relation> m_relations;
  KeyValue m_relationValue;
  std::vector<char> m_scanBlock;
};

}  // namespace vemba::storage
