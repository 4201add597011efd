#pragma once
// An error sink for tests: keeps every error raised through it and answers Default (Zero for a
// division by zero), as the handler does for an error it absorbs; Retry for the first
// `retries` errors when a test asks for it.

#include <vector>

#include "errors/ErrorSink.h"

namespace vemba::testing {

class RecordingErrorSink final : public errors::ErrorSink {
 public:
  errors::ErrorAnswer raise(const errors::ErrorInfo& error) override {
    raised.push_back(error);
    if (retries > 0) {
      --retries;
      return errors::ErrorAnswer::Retry;
    }
    return error.genCode == errors::GenCode::ZeroDivision ? errors::ErrorAnswer::Zero
                                                          : errors::ErrorAnswer::Default;
  }
  std::vector<errors::ErrorInfo> raised;
  int retries = 0;
};

}  // namespace vemba::testing
