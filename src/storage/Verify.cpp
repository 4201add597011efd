/*
 * Checks a table file and each index open on it, and collects the results in a VerifyReport.
 * verifyTable runs checkTableFile, then checkIndex for every order, giving each its own Findings
 * that caps how often one kind of problem is listed. Only a read failure ends the run early; a
 * Corrupt status from one index becomes a finding for that index instead. Harmless leftovers in
 * the table become notes, and damaged deletion flags become problems. Any index with a finding is
 * listed for a rebuild.
 */
#include "storage/Verify.h"

#include <map>

namespace vemba::storage {
namespace {

// Collects problems of one file, at most `max` of each kind, and counts the rest.
class Findings {
 public:
  Findings(std::string file, std::size_t max) : m_file(std::move(file)), m_max(max) {}

  void add(const std::string& kind, const std::string& text) {
    // Every add counts toward its kind, but only the first m_max texts of a kind are kept. With a
    // maximum of 20 and 23 order problems, 20 lines are kept and the count reaches 23.
    if (++m_counts[kind] <= m_max) m_lines.push_back(text);
  }
  // True once anything was added, even when every text fell beyond the cap.
  bool any() const { return !m_counts.empty(); }
  // Kept texts come first, in the order they were added. Then comes one summary per kind over the
  // cap, in the map's sorted kind order, such as "... and 3 more: order" for the example above.
  void into(std::vector<VerifyReport::Problem>& out) const {
    for (const auto& line : m_lines) out.push_back({m_file, line});
    for (const auto& [kind, count] : m_counts) {
      if (count > m_max)
        out.push_back({m_file, "... and " + std::to_string(count - m_max) + " more: " + kind});
    }
  }

 private:
  std::string m_file;
  std::size_t m_max;
  std::vector<std::string> m_lines;
  // Keyed by kind, so each kind has its own cap and the summaries sort by kind name.
  std::map<std::string, std::size_t> m_counts;
};

std::string printable(std::string_view key) {
  std::string out;
  // Bytes below 0x20 become '?' so a key prints on one line; the unsigned cast keeps bytes from
  // 0x80 up, such as CP874 letters, as they are.
  for (char c : key) out += (static_cast<unsigned char>(c) < 0x20) ? '?' : c;
  return "\"" + out + "\"";
}

Status checkTableFile(Table& table, VerifyReport& report, Findings& found) {
  DbfFile& dbf = table.file();
  const DbfHeader& h = dbf.header();
  auto count = dbf.countRecords();
  // Failing to read the record count or the tail ends the check with that status, not with a
  // finding.
  if (!count) return count.status();
  auto tail = dbf.tail();
  if (!tail) return tail.status();
  if (h.recordCount != *count) {
    report.notes.push_back({table.path(), "header says " + std::to_string(h.recordCount) +
                                              " records, the file holds " +
                                              std::to_string(*count)});
  }
  // What a crash during an append leaves (zero bytes where the blank record never reached
  // the disk, or a record cut short) is not read as a record, and the next append or close
  // after a change overwrites it: a note, not damage.
  if (tail->zeroRecords > 0) {
    report.notes.push_back({table.path(), std::to_string(tail->zeroRecords) +
                                              " records of zero bytes after record " +
                                              std::to_string(*count) +
                                              " are not counted (a crash during an append)"});
  }
  // These are the bytes left over beyond whole records: with a record length of 100 and 250 extra
  // bytes, 50 bytes form a record cut short.
  const std::uint64_t cut = tail->extraBytes % h.recordLength;
  if (cut > 0 && !tail->endMarker) {
    report.notes.push_back({table.path(), std::to_string(cut) +
                                              " bytes of a record cut short after record " +
                                              std::to_string(*count + tail->zeroRecords) +
                                              " are not counted"});
  }
  // The scan visits each record. A failing recordBytes stops the scan and its status is returned,
  // while a bad flag is only recorded and the scan goes on.
  return table.scan([&](std::uint32_t recno) -> Status {
    auto bytes = table.recordBytes();
    if (!bytes) return bytes.status();
    // Byte 0 is the deletion flag, and only a blank or '*' is accepted there.
    if ((*bytes)[0] != ' ' && (*bytes)[0] != '*') {
      found.add("deletion flag", "record " + std::to_string(recno) +
                                     " has a damaged deletion flag (other stations read it as "
                                     "a live record)");
    }
    return Status::ok();
  });
}

Status checkIndex(Table& table, NtxIndex& index, Findings& found) {
  if (Status s = index.checkStructure([&](std::string p) { found.add("structure", p); }); !s) {
    return s;
  }
  if (found.any()) return Status::ok();  // a broken tree cannot be walked safely
  auto count = table.recCount();
  if (!count) return count.status();
  // Entries in index order: ordered, each naming an existing record once.
  std::vector<std::int64_t> entryOf(static_cast<std::size_t>(*count) + 1, -1);
  // keys holds the key of every entry in walk order, including entries with a bad or repeated
  // record number, so a position stored in entryOf still points at that record's own key. entryOf
  // has count + 1 slots so record numbers 1..count index it directly; -1 means no entry has been
  // seen.
  std::vector<std::string> keys;
  std::string previous;
  std::size_t position = 0;
  Status walked = index.walk([&](std::string_view key, std::uint32_t recno, int) {
    // Keys compare byte by byte and equal neighbours pass. With "B" followed by "A", the second
    // entry is reported.
    if (position > 0 && key < std::string_view(previous)) {
      found.add("order", "key " + printable(key) + " (record " + std::to_string(recno) +
                             ") comes after the greater key " + printable(previous));
    }
    previous.assign(key);
    if (recno == 0 || recno > *count) {
      found.add("record number", "entry " + printable(key) + " names record " +
                                     std::to_string(recno) + ", which the table does not hold");
    } else if (entryOf[recno] >= 0) {
      found.add("duplicate", "record " + std::to_string(recno) + " has two entries");
    } else {
      entryOf[recno] = static_cast<std::int64_t>(keys.size());
    }
    keys.emplace_back(key);
    ++position;
    return Status::ok();
  });
  if (!walked) return walked;
  // Records: each one present with the key it gives.
  std::string key;
  return table.scan([&](std::uint32_t recno) -> Status {
    bool included = true;
    // A key that cannot be computed for the record the scan stands on is a finding, and that
    // record's other checks are skipped.
    if (Status s = index.currentKey(key, included); !s) {
      found.add("key",
                "record " + std::to_string(recno) + ": the key cannot be computed: " + s.message());
      return Status::ok();
    }
    const std::int64_t at = entryOf[recno];
    // A record outside the condition must have no entry. A record inside it needs an entry whose
    // key equals the key computed now, so a record whose key differs from its entry shows as a
    // stale key.
    if (!included) {
      if (at >= 0)
        found.add("extra", "record " + std::to_string(recno) +
                               " is in the index but its condition is false");
    } else if (at < 0) {
      found.add("missing",
                "record " + std::to_string(recno) + " (key " + printable(key) + ") is missing");
    } else if (keys[static_cast<std::size_t>(at)] != key) {
      found.add("stale key", "record " + std::to_string(recno) + " is filed under " +
                                 printable(keys[static_cast<std::size_t>(at)]) +
                                 " but its key is " + printable(key));
    }
    return Status::ok();
  });
}

}  // namespace

Result<VerifyReport> verifyTable(Table& table, std::size_t maxPerKind) {
  VerifyReport report;
  // flushRecord runs before anything is read, and its failure is returned as it is.
  if (Status s = table.flushRecord(); !s) return s;
  Findings tableFindings(table.path(), maxPerKind);
  if (Status s = checkTableFile(table, report, tableFindings); !s) return s;
  tableFindings.into(report.problems);
  // Only problems mark the table damaged; notes never do.
  report.tableDamaged = tableFindings.any();
  for (int order = 1; order <= table.orderCount(); ++order) {
    NtxIndex& index = table.index(order);
    Findings indexFindings(index.path(), maxPerKind);
    if (Status s = checkIndex(table, index, indexFindings); !s) {
      // Any failure other than Corrupt aborts the whole verification. A Corrupt index is reported
      // as unreadable and is still listed for a rebuild.
      if (s.code() != StatusCode::Corrupt) return s;
      indexFindings.add("unreadable", s.message());
    }
    indexFindings.into(report.problems);
    if (indexFindings.any()) report.indexesToRebuild.push_back(index.path());
  }
  return report;
}

}  // namespace vemba::storage
