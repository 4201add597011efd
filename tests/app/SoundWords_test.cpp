// The spoken weight: which number words say a weight, in order.

#include "app/SoundWords.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Cp874.h"

namespace vemba::app {
namespace {

struct FilesCase {
  double weight;
  std::vector<int> files;
};

TEST(SpokenWeight, PlaysTheWordFilesInOrder) {
  const FilesCase cases[] = {
      {12'340, {1, 13, 2, 12, 3, 11, 4, 10, 21}},
      {21, {22, 10, 16, 21}},
      {101, {1, 11, 1, 21}},
      {0, {0, 21}},
      {10'000'000, {10, 15, 21}},
      {11'000'000, {10, 16, 15, 21}},
      {3'000'000, {3, 15, 21}},
      {5'000, {5, 12, 21}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(spokenWeight(c.weight), c.files) << c.weight;
  }
}

// The words joined as Thai text, so that a table of weights reads as the operator hears them.
std::string spoken(double weight, int second = 0) {
  std::string words;
  for (const int number : spokenWeight(weight, second)) words += numberWordText(number);
  return text::toUtf8(words);
}

struct TextCase {
  double weight;
  const char* heard;
};

TEST(SpokenWeight, ReadsNumbersOfEveryLengthInThai) {
  const TextCase cases[] = {
      {1, "หนึ่งกิโลกรัม"},
      {7, "เจ็ดกิโลกรัม"},
      {10, "สิบกิโลกรัม"},
      {11, "สิบเอ็ดกิโลกรัม"},
      {20, "ยี่สิบกิโลกรัม"},
      {47, "สี่สิบเจ็ดกิโลกรัม"},
      {347, "สามร้อยสี่สิบเจ็ดกิโลกรัม"},
      {2'347, "สองพันสามร้อยสี่สิบเจ็ดกิโลกรัม"},
      {52'347, "ห้าหมื่นสองพันสามร้อยสี่สิบเจ็ดกิโลกรัม"},
      {652'347, "หกแสนห้าหมื่นสองพันสามร้อยสี่สิบเจ็ดกิโลกรัม"},
      {1'652'347, "หนึ่งล้านหกแสนห้าหมื่นสองพันสามร้อยสี่สิบเจ็ดกิโลกรัม"},
      {21'652'347, "ยี่สิบเอ็ดล้านหกแสนห้าหมื่นสองพันสามร้อยสี่สิบเจ็ดกิโลกรัม"},
      {921'652'347, "เก้าร้อยยี่สิบเอ็ดล้านหกแสนห้าหมื่นสองพันสามร้อยสี่สิบเจ็ดกิโลกรัม"},
      {999'999'999,
       "เก้าร้อยเก้าสิบเก้าล้านเก้าแสนเก้าหมื่นเก้าพันเก้าร้อยเก้าสิบเก้ากิโลกรัม"},
      {100'000'000, "หนึ่งร้อยล้านกิโลกรัม"},
      {101'000'001, "หนึ่งร้อยหนึ่งล้านหนึ่งกิโลกรัม"},
      {200'000'021, "สองร้อยล้านยี่สิบเอ็ดกิโลกรัม"},
      {1'000'000, "หนึ่งล้านกิโลกรัม"},
      {40'010, "สี่หมื่นสิบกิโลกรัม"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(spoken(c.weight), c.heard) << c.weight;
  }
}

TEST(SpokenWeight, EdgesOfTheRange) {
  const TextCase cases[] = {
      {-5, "ศูนย์กิโลกรัม"},           // not above zero
      {0.4, "ศูนย์กิโลกรัม"},          // below one unit: zero, not silence
      {0.996, "หนึ่งกิโลกรัม"},        // rounded to two decimals first
      {12'340.75, "หนึ่งหมื่นสองพันสามร้อยสี่สิบกิโลกรัม"},  // decimals are not spoken
      {1'000'000'000, "กิโลกรัม"},     // does not fit the nine places
  };
  for (const auto& c : cases) {
    EXPECT_EQ(spoken(c.weight), c.heard) << c.weight;
  }
}

TEST(SpokenWeight, SecondArgumentLeavesOutTheClosingWord) {
  EXPECT_EQ(spoken(21, 1), "ยี่สิบเอ็ด");
  EXPECT_EQ(spoken(0, 1), "ศูนย์");
}

}  // namespace
}  // namespace vemba::app
