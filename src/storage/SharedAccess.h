#pragma once
// The table routines every screen uses to reach shared tables: open with waiting, open a
// table with its index, lock a record or the table, append, and seek past a key prefix.
// They work on the workspace's selected table, report problems to the operator through
// Messages where the routine says so, and return a logical result. A sharing failure (a table
// held by another station, a lock held elsewhere) is never a dialog: it is a failed open or
// append, retried as asked.

#include <string>
#include <string_view>

#include "base/Messages.h"
#include "base/Status.h"
#include "storage/File.h"
#include "storage/KeyExpression.h"
#include "storage/Workspace.h"

namespace vemba::storage {

// `folder` + `name` as a path: a "/" is put between them unless the folder already ends in one.
std::string joinPath(std::string_view folder, std::string_view name);

// Opens the table file `path`, retrying while another station's open excludes this one, for
// up to `waitSeconds` (0: without limit). Other failures end the wait at once.
Result<std::unique_ptr<Table>> openWaiting(FileSystem& fs, const std::string& path,
                                           const TableOptions& options, int waitSeconds);

class SharedAccess {
 public:
  // Every reference must outlive this object, the options' clock included. `options` are used
  // for every table opened (their `exclusive` is set per call).
  SharedAccess(Workspace& workspace, Messages& messages, FileSystem& fs, KeyCompiler& keys,
               const TableOptions& options);

  // `file` is the table's path without ".DBF" (the extension's case is ignored on disk).
  // Opens it into the workspace under `alias` (default: the file name), shared or exclusive,
  // waiting up to `waitSeconds` while another station holds it (0: without limit). The table
  // is then selected. No message.
  bool NET_USE(std::string_view file, bool exclusive, int waitSeconds, std::string_view alias = {});

  // Opens `folder` + `table` and its index `folder` + `indexName` (".NTX"), building the
  // index from `keyExpression` when the file is missing or the table is opened exclusively.
  // The index becomes the table's only active order and the table the selected one. On
  // failure shows "ไม่พบแฟ้ม " or "ไม่สามารถเปิดแฟ้ม " followed by `title`, releases all locks
  // and returns false.
  bool OPEN(std::string_view folder, std::string_view table, std::string_view keyExpression,
            bool exclusive, std::string_view title, std::string_view indexName,
            std::string_view alias = {});

  // Lock the selected table, lock its current record, append a blank record to it (current
  // and locked). They retry while another station holds the lock, for `seconds` after the
  // first failure (0: until they succeed). Any other failure returns false at once.
  bool FIL_LOCK(int seconds);
  bool REC_LOCK(int seconds);
  bool ADD_REC(int seconds);

  // Stands on the first record whose key sorts after every key beginning with `prefix` in
  // the active order, or on the blank record past the end for an empty prefix. Always true.
  bool E_SEEK(std::string_view prefix);

  // How long OPEN waits for a table another station holds: 10 seconds unless changed.
  void setOpenWait(int seconds) { m_openWait = seconds; }

  // The file layer the tables are opened through.
  FileSystem& fileSystem() { return m_fs; }

  // Why the last call that returned false failed (for logs and tests).
  const Status& lastFailure() const { return m_lastFailure; }

 private:
  bool fail(Status status);
  template <typename Try>
  bool retry(int seconds, Try&& attempt);

  Workspace& m_workspace;
  Messages& m_messages;
  FileSystem& m_fs;
  KeyCompiler& m_keys;
  TableOptions m_options;
  int m_openWait = 10;
  Status m_lastFailure;
};

}  // namespace vemba::storage
