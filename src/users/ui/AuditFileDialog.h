#pragma once
// The platform's save-file dialog for the audit copy (`CGETFILE`) on Qt. The audit copy asks
// its own overwrite question, so the dialog does not.

#include "users/AuditList.h"

namespace vemba::users {

class QtAuditFileChooser final : public AuditFileChooser {
 public:
  std::optional<std::filesystem::path> chooseSaveFile(std::string_view title,
                                                      const std::filesystem::path& folder,
                                                      std::string_view filterName,
                                                      std::string_view proposedName) override;
};

}  // namespace vemba::users
