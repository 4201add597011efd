/*
 * Opens an NTX index and holds its per-index state. open waits for the file's open lock and a
 * plausible file size, then parses page 0 and compiles the key and optional FOR expression against
 * the table. It checks the key's width, then builds the object through the private constructor
 * followed by install. currentKey evaluates the compiled expressions for the table's current
 * record and encodes the key in the index's format. sync flushes only when something was written
 * since the last sync.
 */
#include "storage/NtxIndex.h"

#include <chrono>
#include <thread>

#include "storage/LockOffsets.h"

namespace vemba::storage {

NtxIndex::NtxIndex(std::string path, std::unique_ptr<File> file, NtxHeader header,
                   const OpenOptions& options)
    : m_path(std::move(path)),
      m_file(std::move(file)),
      m_header(std::move(header)),
      m_shared(options.shared),
      m_readOnly(options.readOnly),
      m_cacheLimit(options.cachePages) {
  m_view.cover(*m_file, NtxHeader::kPageSize, m_readOnly);
}

NtxIndex::~NtxIndex() = default;

void NtxIndex::install(std::unique_ptr<KeyExpression> key,
                       std::unique_ptr<KeyExpression> condition) {
  // Size and decimals come from the header, not the compiled key, so keys are encoded at the width
  // stored in the file.
  m_format = KeyFormat{key->type(), m_header.keySize, m_header.keyDecimals};
  m_key = std::move(key);
  m_condition = std::move(condition);
}

Result<std::unique_ptr<NtxIndex>> NtxIndex::open(FileSystem& fs, const std::string& path,
                                                 Table& table, KeyCompiler& compiler,
                                                 const OpenOptions& options) {
  // A station that creates a missing index holds it exclusively until it is built; wait for
  // it (a few seconds at most) rather than read half an index.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::unique_ptr<File> file;
  std::string page0(NtxHeader::kPageSize, '\0');
  std::uint64_t size = 0;
  for (;;) {
    // Each pass opens a fresh handle, because the previous one was dropped before sleeping.
    auto opened = fs.open(path, options.readOnly ? OpenMode::ReadOnly : OpenMode::ReadWrite);
    if (!opened) return opened.status();
    file = std::move(*opened);
    Status locked =
        file->lock(locks::kOpenMode, 1, options.shared ? LockType::Read : LockType::Write, false);
    if (locked) {
      auto measured = file->size();
      if (!measured) return measured.status();
      size = *measured;
      // Below two pages (header plus a root) there is no tree yet, so the loop waits just as it
      // does for a lock held elsewhere.
      if (size >= 2 * NtxHeader::kPageSize) break;
    } else if (locked.code() != StatusCode::Busy) {
      return locked;
    }
    // At the deadline a refused lock is Busy. A held lock on a short file goes on to parse, which
    // reports Corrupt: a 1024-byte file fails the root check (root + 1024 > 1024), and a shorter
    // one fails the one-page check.
    if (std::chrono::steady_clock::now() >= deadline) {
      if (!locked)
        return Status::error(StatusCode::Busy, "index in use by another station: " + path);
      break;  // too short for an index: the header check below says so
    }
    file.reset();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  auto got = file->readAt(0, page0.data(), page0.size());
  if (!got) return got.status();
  // A short read shrinks page0, so parse sees the true length.
  page0.resize(*got);
  auto header = NtxHeader::parse(page0, size);
  if (!header)
    return Status::error(header.status().code(), header.status().message() + ": " + path);

  auto key = compiler.compile(header->keyExpression, table);
  if (!key) return key.status();
  const KeyType type = (*key)->type();
  // Date and logical keys have fixed widths in the index; other types take the compiled
  // expression's length.
  const std::uint16_t width = type == KeyType::Date      ? 8
                              : type == KeyType::Logical ? 1
                                                         : (*key)->length();
  // A text key is padded or cut to the size the index holds: its width may vary from record
  // to record (TRIM(TRUCK)), and another writer may have sized it on another record.
  if (width != header->keySize && type != KeyType::Character) {
    return Status::error(StatusCode::Invalid, "index key " + header->keyExpression + " is " +
                                                  std::to_string(width) + " bytes here but " +
                                                  std::to_string(header->keySize) + " in " + path);
  }
  std::unique_ptr<KeyExpression> condition;
  if (header->flags & NtxHeader::kFlagFor) {
    auto c = compiler.compile(header->forExpression, table);
    if (!c) return c.status();
    // Only a logical result can decide whether a record belongs in the index.
    if ((*c)->type() != KeyType::Logical) {
      return Status::error(StatusCode::Invalid, "index condition is not logical: " + path);
    }
    condition = std::move(*c);
  }
  // Plain new is needed because std::make_unique cannot call the private constructor.
  std::unique_ptr<NtxIndex> index(new NtxIndex(path, std::move(file), std::move(*header), options));
  // install must run before currentKey, which uses m_format, m_key and m_condition.
  index->install(std::move(*key), std::move(condition));
  return index;
}

Status NtxIndex::currentKey(std::string& out, bool& included) {
  // Without a FOR condition every record is included; with one, the key is still encoded when the
  // condition fails.
  included = true;
  if (m_condition) {
    if (Status s = m_condition->evaluate(m_conditionValue); !s) return s;
    included = m_conditionValue.logical;
  }
  if (Status s = m_key->evaluate(m_value); !s) return s;
  return encodeKey(m_format, m_value, out);
}

Status NtxIndex::sync() {
  // Nothing written since the last sync: no system call.
  if (!m_unsynced) return Status::ok();
  Status s = m_file->sync();
  // On failure m_unsynced stays set, so the next call tries again; the update count restarts
  // either way.
  if (s) m_unsynced = false;
  m_updatesSinceSync = 0;
  return s;
}

}  // namespace vemba::storage
