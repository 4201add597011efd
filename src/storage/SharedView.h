#pragma once
// How far the shared view of an open file (File::view) reaches, for the objects that read and
// write a file through it: the table file and each index.

#include <algorithm>
#include <cstdint>

#include "storage/File.h"

namespace vemba::storage {

class SharedView {
 public:
  // Makes the view cover the first `length` bytes when the file layer offers a view and the
  // file is that long; otherwise the view stays as it was (possibly none).
  void cover(File& file, std::uint64_t length, bool readOnly) {
    if (m_data != nullptr && length <= m_length) return;
    const File::View v = file.view(static_cast<std::size_t>(length));
    if (v.data == nullptr) return;
    m_data = v.data;
    m_writable = readOnly ? nullptr : v.writable;
    m_length = v.length;
    m_capacity = v.capacity;
  }
  // Forgets the view (its file was replaced).
  void reset() { *this = SharedView(); }

  // Whether bytes [offset, offset + length) may be read, or written, through the view.
  bool reads(std::uint64_t offset, std::uint64_t length) const {
    return m_data != nullptr && offset + length <= m_length;
  }
  bool writes(std::uint64_t offset, std::uint64_t length) const {
    return m_writable != nullptr && offset + length <= m_length;
  }
  const unsigned char* data() const { return m_data; }
  unsigned char* writable() const { return m_writable; }
  std::uint64_t length() const { return m_length; }

  // A write call made the file at least `end` bytes long: the view reaches there too when it
  // has the room. False when it could not (cover() then moves it).
  bool grewTo(std::uint64_t end) {
    if (m_data == nullptr || end > m_capacity) return false;
    m_length = std::max<std::uint64_t>(m_length, end);
    return true;
  }
  // The file was cut at `end`: nothing past it may be touched.
  void cutTo(std::uint64_t end) { m_length = std::min<std::uint64_t>(m_length, end); }

 private:
  const unsigned char* m_data = nullptr;
  unsigned char* m_writable = nullptr;
  std::uint64_t m_length = 0;    // bytes of the file mapped
  std::uint64_t m_capacity = 0;  // the view's reach once the file grows
};

}  // namespace vemba::storage
