#pragma once
// Writes code-table records into a new yard: the first administrator, and the demonstration
// farmers, merchants, products and second user of a demo yard.

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Settings.h"
#include "base/Status.h"
#include "platform/Clock.h"
#include "storage/File.h"

namespace vemba::yard {

class DemoWriter {
 public:
  // The code tables must exist in `folder`; `settings` gives a new merchant's interest steps.
  DemoWriter(storage::FileSystem& files, std::filesystem::path folder,
             const platform::Clock& clock, const app::Settings& settings)
      : m_files(files), m_folder(std::move(folder)), m_clock(clock), m_settings(settings) {}

  // An employee who signs in with `code` and `password` (CP874; the password is stored
  // upper-cased, padded to six characters and enciphered) and holds `rights` (30 digits).
  Status addEmployee(std::string_view code, std::string_view name, std::string_view password,
                     std::string_view rights);

  // Farmers, merchants (with credit lines and interest terms), products, a second user with
  // limited rights, and the sign-in notice DocFile.TXT.
  Status addDemoCodes();

 private:
  // One record: field name → text, number or both, appended to table `name`.
  struct Value {
    std::string text;
    double number = 0;
    bool isNumber = false;
  };
  using Record = std::vector<std::pair<const char*, Value>>;
  Status append(std::string_view table, const std::vector<Record>& records);
  Record merchant(const char* code, const char* name, const char* addr1, const char* addr2,
                  double credit, const char* lock, const char* levelc) const;

  storage::FileSystem& m_files;
  std::filesystem::path m_folder;
  const platform::Clock& m_clock;
  const app::Settings& m_settings;
};

}  // namespace vemba::yard
