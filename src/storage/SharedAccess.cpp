/*
 * Implements the shared-table routines on top of Workspace and Table. NET_USE finds the table file
 * ignoring case and opens it into the workspace, retrying while busy. OPEN builds on NET_USE: it
 * opens or builds the index, makes it the order, goes to the top and releases locks, and tells the
 * operator through Messages when a step fails. FIL_LOCK, REC_LOCK and ADD_REC share retry, which
 * runs one operation on the selected table under retryWhileBusy. A routine that returns false
 * first stores the reason in m_lastFailure, and OPEN reads it after NET_USE to pass the cause on.
 */
#include "storage/SharedAccess.h"

#include <filesystem>

#include "base/Cp874.h"
#include "storage/BusyRetry.h"

namespace vemba::storage {
namespace {

std::string baseName(std::string_view path) {
  const auto slash = path.find_last_of("/\\");
  // Takes the text after the last slash of either kind, so "data\SALE" and "data/SALE" both give
  // "SALE".
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

std::string joinPath(std::string_view folder, std::string_view name) {
  std::string out(folder);
  // An empty folder adds no slash, so ("", "SALE") gives "SALE", while "data" and "data/" both
  // give "data/SALE".
  if (!out.empty() && out.back() != '/') out += '/';
  out += name;
  return out;
}

Result<std::unique_ptr<Table>> openWaiting(FileSystem& fs, const std::string& path,
                                           const TableOptions& options, int waitSeconds) {
  std::unique_ptr<Table> opened;
  // Each attempt opens afresh. Only a successful one moves its table into opened, so a failure
  // returns just the status.
  Status s = retryWhileBusy(waitSeconds, [&] {
    auto table = Table::open(fs, path, options);
    if (!table) return table.status();
    opened = std::move(*table);
    return Status::ok();
  });
  if (!s) return s;
  return opened;
}

SharedAccess::SharedAccess(Workspace& workspace, Messages& messages, FileSystem& fs,
                           KeyCompiler& keys, const TableOptions& options)
    : m_workspace(workspace), m_messages(messages), m_fs(fs), m_keys(keys), m_options(options) {}

bool SharedAccess::fail(Status status) {
  m_lastFailure = std::move(status);
  return false;
}

bool SharedAccess::NET_USE(std::string_view file, bool exclusive, int waitSeconds,
                           std::string_view alias) {
  // The extension is appended in upper case, and findIgnoringCase then accepts any case of the
  // whole name on disk.
  const auto path = m_fs.findIgnoringCase(std::string(file) + ".DBF");
  if (!path) return fail(Status::error(StatusCode::NotFound, "no table " + std::string(file)));
  TableOptions options = m_options;
  options.exclusive = exclusive;
  auto table = openWaiting(m_fs, *path, options, waitSeconds);
  if (!table) return fail(table.status());
  // Without an alias, the name is the last component of file, for example "SALE" for "data/SALE".
  m_workspace.add(alias.empty() ? baseName(file) : alias, std::move(*table));
  return true;
}

bool SharedAccess::OPEN(std::string_view folder, std::string_view table,
                        std::string_view keyExpression, bool exclusive, std::string_view title,
                        std::string_view indexName, std::string_view alias) {
  const std::string name(alias.empty() ? table : alias);
  // A table already open under the same name is closed first, so the new open replaces it; a close
  // failure is ignored.
  if (m_workspace.find(name) != nullptr) {
    Status closed = m_workspace.close(name);
    (void)closed;
  }
  const std::string tablePath = joinPath(folder, table);
  const std::string indexPath = joinPath(folder, indexName) + ".NTX";
  const std::string boxTitle = text::th("ส่วนการเปิดแฟ้ม");
  // refuse shows the message followed by title, releases every lock the workspace holds, records
  // why and returns false.
  auto refuse = [&](const char* utf8Text, Status why) {
    m_messages.info(text::th(utf8Text) + std::string(title), boxTitle);
    Status unlocked = m_workspace.unlockAll();
    (void)unlocked;
    return fail(std::move(why));
  };
  // Checking before NET_USE gives a missing table the not-found message rather than the
  // open-failure one.
  if (!m_fs.findIgnoringCase(tablePath + ".DBF")) {
    return refuse("ไม่พบแฟ้ม ", Status::error(StatusCode::NotFound, "no table " + tablePath));
  }
  // Waits m_openWait seconds, which is 10 unless setOpenWait changed it.
  if (!NET_USE(tablePath, exclusive, m_openWait, name))
    return refuse("ไม่สามารถเปิดแฟ้ม ", m_lastFailure);
  Table& opened = *m_workspace.find(name);
  const auto existing = m_fs.findIgnoringCase(indexPath);
  Result<int> order = Status::ok();
  // An exclusive open always rebuilds the index, over the existing file when there is one. A
  // shared open builds the index only when the file is missing.
  if (!existing || exclusive) {
    order = opened.createIndex(existing ? *existing : indexPath, keyExpression, m_keys);
    if (!order && order.status().code() == StatusCode::Busy && !exclusive) {
      // Another station created the missing index first: use theirs.
      order = opened.openIndex(indexPath, m_keys);
    }
  } else {
    order = opened.openIndex(*existing, m_keys);
  }
  // A damaged index is named, with the ways to rebuild it: the operator can do something.
  // An existing index that does not read as one (a bad or unknown header, a key that does not
  // fit the table, a broken page) is damaged.
  auto refuseIndex = [&](Status why, bool damaged) {
    // The table is closed before the message, so a refused index leaves nothing open under name.
    Status closed = m_workspace.close(name);
    (void)closed;
    if (!damaged) return refuse("ไม่สามารถเปิดแฟ้ม ", std::move(why));
    // Names the index file as found on disk, or the expected name when none was found.
    const std::string file = std::filesystem::path(existing.value_or(indexPath)).filename().string();
    m_messages.info(text::th("ไม่สามารถเปิดแฟ้ม ") + std::string(title) + text::th(" : แฟ้มดัชนี ") + file +
                        text::th(" เสียหาย\r\nสร้างใหม่ได้ด้วยคำสั่ง vembactl reindex หรือลบแฟ้ม ") + file +
                        text::th(" ออก แล้วโปรแกรมจะสร้างให้ใหม่เมื่อเปิดแฟ้มครั้งต่อไป"),
                    boxTitle);
    Status unlocked = m_workspace.unlockAll();
    (void)unlocked;
    return fail(std::move(why));
  };
  if (!order) {
    const StatusCode code = order.status().code();
    // Damage is claimed only for an existing index opened shared. Otherwise the failure came from
    // building the index, so the plain open-failure message is shown.
    const bool damaged = existing && !exclusive &&
                         (code == StatusCode::Corrupt || code == StatusCode::Invalid ||
                          code == StatusCode::Unsupported);
    return refuseIndex(order.status(), damaged);
  }
  Status ordered = opened.setOrder(*order);
  if (ordered) ordered = opened.goTop();
  // A Corrupt result from setOrder or goTop is treated as a damaged index as well.
  if (!ordered) return refuseIndex(ordered, ordered.code() == StatusCode::Corrupt);
  // Locks taken while opening are released, and if releasing fails the table is closed and OPEN
  // fails.
  Status unlocked = m_workspace.unlockAll();
  if (!unlocked) {
    Status closed = m_workspace.close(name);
    (void)closed;
    return refuse("ไม่สามารถเปิดแฟ้ม ", std::move(unlocked));
  }
  // The table is selected only once every step has succeeded.
  m_workspace.select(name);
  return true;
}

template <typename Try>
bool SharedAccess::retry(int seconds, Try&& attempt) {
  // The selected table is fetched once, before the first attempt, so every retry works on the same
  // table.
  Table* table = m_workspace.selected();
  if (table == nullptr) return fail(Status::error(StatusCode::Invalid, "no table is selected"));
  Status s = retryWhileBusy(seconds, [&] { return attempt(*table); });
  if (s) return true;
  return fail(std::move(s));
}

bool SharedAccess::FIL_LOCK(int seconds) {
  return retry(seconds, [](Table& t) { return t.lockFile(); });
}

bool SharedAccess::REC_LOCK(int seconds) {
  return retry(seconds, [](Table& t) { return t.lockRecord(); });
}

bool SharedAccess::ADD_REC(int seconds) {
  return retry(seconds, [](Table& t) { return t.append(); });
}

bool SharedAccess::E_SEEK(std::string_view prefix) {
  Table* table = m_workspace.selected();
  // With no table selected, the reason is recorded but true is still returned, as with a failed
  // seek below.
  if (table == nullptr) {
    m_lastFailure = Status::error(StatusCode::Invalid, "no table is selected");
    return true;
  }
  // The smallest key after every key that begins with the prefix: the prefix with its last
  // byte raised by one. A last byte of 0xFF has no successor, so the byte before it is
  // raised instead (a prefix of nothing but 0xFF has no key after it).
  std::string key(prefix);
  while (!key.empty() && static_cast<unsigned char>(key.back()) == 0xFF) key.pop_back();
  Status s = Status::ok();
  if (key.empty()) {
    // A prefix that is empty, or holds only 0xFF bytes, has no key after it, so the table goes to
    // the last record and skips one more, past the end.
    s = table->goBottom();
    if (s) s = table->skip(1);
  } else {
    // For the prefix "AB" the key sought is "AC". For "A" followed by 0xFF, the 0xFF is dropped
    // and the key sought is "B".
    key.back() = static_cast<char>(static_cast<unsigned char>(key.back()) + 1);
    s = table->seek(key, true);
  }
  if (!s) m_lastFailure = s;
  return true;
}

}  // namespace vemba::storage
