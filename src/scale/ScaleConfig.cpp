/*
 * Builds the scale reader's settings from the program settings. Text switches are copied as they
 * are, the numeric entries are converted with profileInt, and the device path for each of COM1 to
 * COM4 is resolved.
 */
#include "scale/ScaleConfig.h"

#include <string>

#include "platform/IniFile.h"

namespace vemba::scale {

ScaleSettings scaleSettings(const app::Settings& s, platform::PathResolver& paths) {
  ScaleSettings out;
  out.CCPORT1 = s.CCPORT1;
  out.CCPORT2 = s.CCPORT2;
  out.CCPORT3 = s.CCPORT3;
  out.CCPORT4 = s.CCPORT4;
  out.CCPORT = s.CCPORT;
  out.CWREAD = s.CWREAD;
  out.CMINUS = s.CMINUS;
  out.CSTABLE = static_cast<int>(platform::profileInt(s.CSTABLE));
  out.NINTERV = static_cast<int>(platform::profileInt(s.NINTERV));
  out.CTLDST = static_cast<int>(platform::profileInt(s.CTLDST));
  out.CZEROW = s.CZEROW;
  out.CWZEROA = s.CWZEROA;
  for (int n = 1; n <= 4; ++n) {
    // devices[0] holds COM1's device, devices[3] COM4's, matching the port digit minus one used
    // when the port is opened.
    out.devices[static_cast<std::size_t>(n - 1)] = paths.serialDevice("COM" + std::to_string(n));
  }
  return out;
}

}  // namespace vemba::scale
