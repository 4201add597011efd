#include "errors/Trail.h"

#include <cstring>
#include <exception>

namespace vemba::errors {
namespace {

thread_local TrailFrame* t_innermost = nullptr;

// The frames an exception unwound, innermost first, and the open frame they were called from.
thread_local std::vector<TrailSnapshot> t_unwound;
thread_local const TrailFrame* t_unwoundFrom = nullptr;

ShownValue showClass(const void* className) { return showObject(static_cast<const char*>(className)); }

const char* baseName(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

}  // namespace

struct TrailReader {
  static TrailSnapshot snapshot(const TrailFrame& f, bool paramsOnly) {
    TrailSnapshot s;
    s.file = baseName(f.m_file);
    s.routine = f.m_routine;
    s.line = f.m_line;
    for (std::size_t i = 0; i < f.m_count; ++i) {
      const auto& e = f.m_entries[i];
      if (paramsOnly && !e.param) continue;
      s.values.push_back({e.param, e.name, e.show(e.value)});
    }
    return s;
  }

  static std::vector<TrailSnapshot> read(std::size_t limit) {
    std::vector<TrailSnapshot> out;
    // Unwound frames belong to this report only when the exception was caught right where the
    // trail now stands.
    if (t_unwoundFrom == t_innermost) {
      for (const auto& s : t_unwound) {
        if (out.size() == limit) break;
        out.push_back(s);
      }
    }
    for (const TrailFrame* f = t_innermost; f && out.size() < limit; f = f->m_outer) {
      out.push_back(snapshot(*f, false));
    }
    return out;
  }

  static void unwinding(const TrailFrame& f) {
    // The innermost unwound frame goes first; an older exception's frames are dropped.
    if (!t_unwound.empty() && t_unwoundFrom != &f) t_unwound.clear();
    t_unwound.push_back(snapshot(f, true));
    t_unwoundFrom = f.m_outer;
  }
};

TrailFrame::TrailFrame(const char* routine, std::source_location where)
    : m_routine(routine),
      m_file(where.file_name()),
      m_line(static_cast<int>(where.line())),
      m_uncaught(std::uncaught_exceptions()),
      m_outer(t_innermost) {
  // A new call: an exception caught earlier has been dealt with.
  if (m_uncaught == 0) {
    t_unwound.clear();
    t_unwoundFrom = nullptr;
  }
  t_innermost = this;
}

TrailFrame::TrailFrame(std::string routine, std::source_location where)
    : TrailFrame("", where) {
  m_ownedRoutine = std::move(routine);
  m_routine = m_ownedRoutine.c_str();
}

TrailFrame::~TrailFrame() {
  if (std::uncaught_exceptions() > m_uncaught) TrailReader::unwinding(*this);
  t_innermost = m_outer;
}

TrailFrame& TrailFrame::object(const char* name, const char* className) {
  add(false, name, className, &showClass);
  return *this;
}

void TrailFrame::add(bool param, const char* name, const void* value, Shower show) {
  if (m_count == kMaxValues) return;
  m_entries[m_count++] = Entry{param, name, value, show};
}

std::vector<TrailSnapshot> readTrail(std::size_t limit) { return TrailReader::read(limit); }

}  // namespace vemba::errors
