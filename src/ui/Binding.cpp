/*
 * Makes getter and setter closures over a referenced variable. Text, number and date bindings
 * share one template that wraps the variable in FieldValue, and bool and index bindings copy
 * directly.
 */
#include "ui/Binding.h"

namespace vemba::ui {
namespace {

template <typename T>
Binding bindAs(T& variable) {
  return Binding{[&variable] { return FieldValue(variable); },
                 [&variable](const FieldValue& v) {
                   // A value of another alternative is ignored, so setting a double binding from a
                   // string leaves the double unchanged.
                   if (const auto* x = std::get_if<T>(&v)) variable = *x;
                 }};
}

}  // namespace

Binding bind(std::string& variable) { return bindAs(variable); }
Binding bind(double& variable) { return bindAs(variable); }
Binding bind(Date& variable) { return bindAs(variable); }

ValueBinding<bool> bind(bool& variable) {
  return {[&variable] { return variable; }, [&variable](const bool& v) { variable = v; }};
}

ValueBinding<int> bindIndex(int& variable) {
  return {[&variable] { return variable; }, [&variable](const int& v) { variable = v; }};
}

}  // namespace vemba::ui
