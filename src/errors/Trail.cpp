#include "errors/Trail.h"

#include <cstring>

namespace vemba::errors {
namespace {

thread_local TrailFrame* t_innermost = nullptr;

ShownValue showClass(const void* className) { return showObject(static_cast<const char*>(className)); }

const char* baseName(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

}  // namespace

struct TrailReader {
  static std::vector<TrailSnapshot> read(std::size_t limit) {
    std::vector<TrailSnapshot> out;
    for (const TrailFrame* f = t_innermost; f && out.size() < limit; f = f->m_outer) {
      TrailSnapshot s;
      s.file = baseName(f->m_file);
      s.routine = f->m_routine;
      s.line = f->m_line;
      for (std::size_t i = 0; i < f->m_count; ++i) {
        const auto& e = f->m_entries[i];
        s.values.push_back({e.param, e.name, e.show(e.value)});
      }
      out.push_back(std::move(s));
    }
    return out;
  }
};

TrailFrame::TrailFrame(const char* routine, std::source_location where)
    : m_routine(routine),
      m_file(where.file_name()),
      m_line(static_cast<int>(where.line())),
      m_outer(t_innermost) {
  t_innermost = this;
}

TrailFrame::~TrailFrame() { t_innermost = m_outer; }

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
