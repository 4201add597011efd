#pragma once
// Where the code table screens work: the program's services (settings with `CDRV1`, the
// signed-in user's rights and the new merchant's defaults; messages; the file layer) and the
// workspace the code table is, or gets, open in, with the table routines over it.

#include "storage/SharedAccess.h"
#include "storage/Workspace.h"
#include "users/UserServices.h"

namespace vemba::codes {

struct CodeContext {
  users::UserServices& services;
  storage::Workspace& workspace;
  storage::SharedAccess& access;  // over `workspace`
};

}  // namespace vemba::codes
