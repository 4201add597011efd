#pragma once
// A fresh folder under the system's temporary folder for one test, removed with everything in
// it when the object goes. Every test that needs a folder of its own makes it here, so that
// no run leaves files behind or meets the files of another run.

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vemba::testing {

class TempFolder {
 public:
  // `prefix` names the folder (followed by a unique suffix), which helps find a folder left by
  // a test that crashed.
  explicit TempFolder(std::string_view prefix = "vemba-test") {
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("cannot make a temporary folder from " + pattern);
    }
    m_path = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return m_path; }
  std::filesystem::path operator/(std::string_view name) const { return m_path / name; }
  // The path of `name` inside the folder, as text.
  std::string file(std::string_view name) const { return (m_path / name).string(); }

 private:
  std::filesystem::path m_path;
};

}  // namespace vemba::testing
