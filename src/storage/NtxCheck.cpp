// NtxIndex: whole-index walks for verification.

#include <unordered_set>

#include "storage/LockOffsets.h"
#include "storage/NtxIndex.h"

namespace vemba::storage {

// Unlike beginRead, in a shared open this always takes the read lock, even when the header looks
// unchanged, and holds it for the whole walk. page() then never has to lock partway through and
// report Busy, which these walks do not retry.
Status NtxIndex::lockWhole() {
  if (!m_shared) return beginRead();
  if (Status s = m_file->lock(locks::kIndex, 1, LockType::Read, true); !s) return s;
  m_locked = true;
  bool changed = false;
  Status s = reloadHeader(changed);
  if (!s) endRead();
  return s;
}

Status NtxIndex::walk(
    const std::function<Status(std::string_view key, std::uint32_t recno, int depth)>& visit) {
  if (Status s = lockWhole(); !s) return s;
  Cursor c;
  auto r = firstIn(c);
  // A result of 0 means the cursor is past the last entry. An error from the cursor or from the
  // visitor ends the loop and becomes the returned status.
  while (r && *r != 0) {
    if (Status s = visit(c.key, *r, c.depth); !s) {
      r = s;
      break;
    }
    r = nextIn(c);
  }
  endRead();
  return r.status();
}

Status NtxIndex::checkStructure(const std::function<void(std::string)>& report) {
  if (Status s = lockWhole(); !s) return s;
  // Offsets already visited: a page reached again, through a shared child or a cycle, is reported
  // and not descended, so the walk always ends.
  std::unordered_set<std::uint32_t> seen;
  int leafDepth = -1;
  // Only errors other than Corrupt, such as failed reads or locks, end the check. Damage goes to
  // report and the walk goes on, so a damaged index still returns ok.
  Status failure = Status::ok();
  // Depth-first over every page reachable from the root.
  std::function<void(std::uint32_t, int)> visit = [&](std::uint32_t offset, int depth) {
    if (!failure) return;
    if (depth > Cursor::kMaxDepth) {
      report("tree deeper than " + std::to_string(Cursor::kMaxDepth) + " pages");
      return;
    }
    if (!seen.insert(offset).second) {
      report("page at " + std::to_string(offset) + " is reached twice");
      return;
    }
    auto data = page(offset);
    if (!data) {
      if (data.status().code() == StatusCode::Corrupt) {
        report(data.status().message());
      } else {
        failure = data.status();
      }
      return;
    }
    const NtxPage p = view(*data);
    const int n = p.count();
    if (n == 0 && offset != m_header.root) {
      report("page at " + std::to_string(offset) + " holds no keys");
    }
    if (p.isLeaf()) {
      if (leafDepth < 0) leafDepth = depth;
      if (leafDepth != depth) {
        report("leaf page at " + std::to_string(offset) + " lies at depth " +
               std::to_string(depth) + ", other leaves at " + std::to_string(leafDepth));
      }
      return;
    }
    std::vector<std::uint32_t> children;
    for (int i = 0; i <= n; ++i) children.push_back(p.child(i));
    for (std::uint32_t child : children) visit(child, depth + 1);
  };
  visit(m_header.root, 1);
  endRead();
  return failure;
}

}  // namespace vemba::storage
