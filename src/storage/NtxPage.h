#pragma once
// A view of one 1024-byte NTX node page: the key count, the offset table and the items
// (left child, record number, key). Item i is at data + offset[i]; item n (the key count) is
// the pseudo-item whose left pointer is the rightmost child.

#include <cstdint>
#include <cstring>

#include "storage/Bytes.h"

namespace vemba::storage {

class NtxPage {
 public:
  static constexpr std::size_t kSize = 1024;

  NtxPage(unsigned char* data, std::uint16_t keySize, std::uint16_t maxItems)
      : m_data(data), m_keySize(keySize), m_max(maxItems) {}

  std::uint16_t count() const { return bytes::u16(m_data); }
  void setCount(std::uint16_t n) { bytes::putU16(m_data, n); }
  std::uint16_t slot(int i) const { return bytes::u16(m_data + 2 + 2 * i); }
  void setSlot(int i, std::uint16_t offset) { bytes::putU16(m_data + 2 + 2 * i, offset); }

  unsigned char* item(int i) { return m_data + slot(i); }
  const unsigned char* item(int i) const { return m_data + slot(i); }
  std::uint32_t child(int i) const { return bytes::u32(item(i)); }
  void setChild(int i, std::uint32_t page) { bytes::putU32(item(i), page); }
  std::uint32_t recno(int i) const { return bytes::u32(item(i) + 4); }
  const unsigned char* key(int i) const { return item(i) + 8; }
  bool isLeaf() const { return child(0) == 0; }

  // Where slot i lies in a freshly laid out page.
  std::uint16_t defaultSlot(int i) const {
    return static_cast<std::uint16_t>(2 * (m_max + 2) + i * (m_keySize + 8));
  }
  // An empty page: count 0, the default offset table, every item zero.
  void initEmpty() {
    std::memset(m_data, 0, kSize);
    for (int i = 0; i <= m_max; ++i) setSlot(i, defaultSlot(i));
  }
  void setItem(int i, std::uint32_t left, std::uint32_t recno, const unsigned char* key) {
    unsigned char* p = item(i);
    bytes::putU32(p, left);
    bytes::putU32(p + 4, recno);
    std::memcpy(p + 8, key, m_keySize);
  }

  // Inserts an item at position pos (0..count) in the spare slot, shifting the offset table.
  // REQUIRES: count() < max.
  void insertAt(int pos, std::uint32_t left, std::uint32_t recno, const unsigned char* key) {
    const int n = count();
    const std::uint16_t spare = slot(n + 1);
    std::memmove(m_data + 2 + 2 * (pos + 1), m_data + 2 + 2 * pos,
                 2 * static_cast<std::size_t>(n + 1 - pos));
    setSlot(pos, spare);
    setItem(pos, left, recno, key);
    setCount(static_cast<std::uint16_t>(n + 1));
  }
  // Removes item pos (0..count-1); its slot becomes the spare after the pseudo-item.
  void removeAt(int pos) {
    const int n = count();
    const std::uint16_t freed = slot(pos);
    std::memmove(m_data + 2 + 2 * pos, m_data + 2 + 2 * (pos + 1),
                 2 * static_cast<std::size_t>(n - pos));
    setSlot(n, freed);
    setCount(static_cast<std::uint16_t>(n - 1));
  }

  unsigned char* data() { return m_data; }
  std::uint16_t keySize() const { return m_keySize; }
  std::uint16_t maxItems() const { return m_max; }

 private:
  unsigned char* m_data;
  std::uint16_t m_keySize;
  std::uint16_t m_max;
};

}  // namespace vemba::storage
