#pragma once
// How a control reaches the program's variable: a getter and a setter. Edit fields hold a text,
// a number or a date; check boxes a logical; list boxes the index of the chosen line.
// Texts are CP874.

#include <functional>
#include <string>
#include <variant>

#include "base/Date.h"

namespace vemba::ui {

using FieldValue = std::variant<std::string, double, Date>;

struct Binding {
  std::function<FieldValue()> get;
  std::function<void(const FieldValue&)> set;
};

template <typename T>
struct ValueBinding {
  std::function<T()> get;
  std::function<void(const T&)> set;
};

// Bindings straight to a variable. REQUIRES: the variable outlives the control.
Binding bind(std::string& variable);
Binding bind(double& variable);
Binding bind(Date& variable);
ValueBinding<bool> bind(bool& variable);
ValueBinding<int> bindIndex(int& variable);

}  // namespace vemba::ui
