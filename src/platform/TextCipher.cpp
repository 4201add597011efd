#include "platform/TextCipher.h"

#include <array>

namespace vemba::platform {
namespace {

// The printable characters of CP874: ASCII 0x20-0x7E and the defined Thai block.
struct Alphabet {
  std::array<unsigned char, 256> chars{};
  std::array<int, 256> index{};  // -1 for a byte outside the set
  int size = 0;
};

constexpr Alphabet makeAlphabet() {
  Alphabet a;
  for (int b = 0; b < 256; ++b) a.index[b] = -1;
  auto add = [&a](int b) {
    a.chars[a.size] = static_cast<unsigned char>(b);
    a.index[b] = a.size++;
  };
  for (int b = 0x20; b <= 0x7E; ++b) add(b);
  for (int b = 0xA1; b <= 0xDA; ++b) add(b);
  for (int b = 0xDF; b <= 0xFB; ++b) add(b);
  return a;
}

constexpr Alphabet kAlphabet = makeAlphabet();
constexpr std::string_view kKey = "VeMbA-84:ชั่งน้ำหนัก";

// The shift applied at position i: the key byte there plus a step that grows with i, so equal
// characters of a password encipher differently.
int shiftAt(std::size_t i) {
  return static_cast<unsigned char>(kKey[i % kKey.size()]) + static_cast<int>(i) * 7;
}

std::string apply(std::string_view in, int direction) {
  std::string out(in);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const int idx = kAlphabet.index[static_cast<unsigned char>(out[i])];
    if (idx < 0) continue;
    const int n = kAlphabet.size;
    const int moved = ((idx + direction * shiftAt(i)) % n + n) % n;
    out[i] = static_cast<char>(kAlphabet.chars[moved]);
  }
  return out;
}

}  // namespace

std::string ENCRYPT(std::string_view plain) { return apply(plain, +1); }
std::string DECRYPT(std::string_view cipher) { return apply(cipher, -1); }

}  // namespace vemba::platform
