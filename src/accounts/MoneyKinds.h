#pragma once
// What sets the deposit (kind 7), withdrawal (kind 8) and stock adjustment (kind 9) screens
// apart: their words, the remarks a new document starts with, the amount rule, the receipt and
// the sound cue. Texts are UTF-8 here; callers convert them with text::th.

namespace vemba::accounts {

struct MoneyKind {
  int kind = 7;
  const char* title = "";
  const char* amountLabel = "";
  const char* remark1Preset = "";  // "" when a new document starts with an empty remark
  const char* remark2Preset = "";
  bool positiveOnly = true;   // money must be above 0; a stock adjustment takes any sign but 0
  bool hasProduct = false;
  const char* printQuestion = "";
  const char* printTitle = "";
  const char* form = "";      // the receipt's form file
  int openingSound = 27;
};

// REQUIRES: 7 <= kind <= 9.
const MoneyKind& moneyKind(int kind);

}  // namespace vemba::accounts
