#pragma once
// The trail of routines the program is in and the values they have in use, which the error
// handler writes to the log ("Stack Calls", "Variables in use"). A routine opens a frame on
// entry and names its parameters and locals; the frame closes when the routine returns:
//
//   bool PROCSAVE1(Screen& s) {
//     errors::TrailFrame trail("PROCSAVE1");
//     trail.param("cTicket", s.cTicket).local("nNet", nNet);
//     …
//
// A frame costs a few pointer writes: values are kept by address and read only when a report
// is made. The trail is per thread (the program's work runs on one thread) and is read only by
// the error handler, much as a debugger reads the call stack.
//
// An exception unwinds the frames between where it was thrown and where it is caught; those
// frames are kept (routine, file and line; their locals are gone) so that the report made where
// the exception is caught still shows where it came from. They are dropped as soon as the
// program opens its next frame.

#include <array>
#include <source_location>
#include <string>
#include <vector>

#include "errors/ShownValue.h"

namespace vemba::errors {

class TrailFrame {
 public:
  // REQUIRES: `routine` outlives the frame (a string literal).
  explicit TrailFrame(const char* routine,
                      std::source_location where = std::source_location::current());
  // A frame whose name is made at run time (a screen's title, a button's caption), CP874.
  explicit TrailFrame(std::string routine,
                      std::source_location where = std::source_location::current());
  ~TrailFrame();
  TrailFrame(const TrailFrame&) = delete;
  TrailFrame& operator=(const TrailFrame&) = delete;

  // Names a parameter or a local by address. REQUIRES: `name` is a string literal and `value`
  // lives at least as long as the frame (a parameter: beyond it, while an exception unwinds the
  // frame, when only parameters are read). Values beyond the sixteenth are not kept.
  template <typename T>
  TrailFrame& param(const char* name, const T& value) {
    add(true, name, &value, &shower<T>);
    return *this;
  }
  template <typename T>
  TrailFrame& local(const char* name, const T& value) {
    add(false, name, &value, &shower<T>);
    return *this;
  }
  // An object value, shown as its class name. REQUIRES: both are string literals.
  TrailFrame& object(const char* name, const char* className);

  // Records the line the routine has reached (the frame starts with the line it was opened on).
  void at(int line) { m_line = line; }

 private:
  friend struct TrailReader;
  using Shower = ShownValue (*)(const void*);
  struct Entry {
    bool param = false;
    const char* name = nullptr;
    const void* value = nullptr;
    Shower show = nullptr;
  };
  static constexpr std::size_t kMaxValues = 16;

  template <typename T>
  static ShownValue shower(const void* value) {
    return showValue(*static_cast<const T*>(value));
  }
  void add(bool param, const char* name, const void* value, Shower show);

  std::string m_ownedRoutine;
  const char* m_routine;
  const char* m_file;
  int m_line;
  int m_uncaught;  // exceptions in flight when the frame opened
  std::array<Entry, kMaxValues> m_entries{};
  std::size_t m_count = 0;
  TrailFrame* m_outer;
};

// One frame of the trail as it stood when it was read.
struct TrailSnapshot {
  struct Value {
    bool param = false;
    std::string name;
    ShownValue shown;
  };
  std::string file;  // the source file's name, without its folders
  std::string routine;
  int line = 0;
  std::vector<Value> values;
};

// The frames of this thread, innermost first, at most `limit` of them: the frames that the
// exception being handled here unwound, then the open ones.
std::vector<TrailSnapshot> readTrail(std::size_t limit = 72);

}  // namespace vemba::errors
