#pragma once
// Turns the Windows-style paths the configuration and the program use (".\", ".\WORK\",
// "A:\Data1.dbf", "library\logo.bmp") and serial port names ("COM2") into this machine's
// files and devices. Every file the program opens goes through one resolver.
//
// Paths:
// - "\" and "/" both separate folders; "." and ".." mean what they always do.
// - A path without a drive letter or leading separator is relative to the base folder the
//   resolver is given (the program passes its current folder, as ".\" meant on Windows).
// - "X:" maps to a folder through the key X of the section [Device] of the configuration
//   file (A for the diskette drive). A key missing from the file is taken from its default,
//   "~/vemba/X", and written into the file so the yard sees it and can change it. A value may
//   start with "~/" (the home folder); a relative value is taken from the base folder.
// - A path that starts with a separator is a path on this machine as it stands.
// - Each folder and file name is matched without regard to letter case: an existing entry
//   whose name differs only in case is used (the exact name first, else the first match in
//   name order); a name that matches nothing is used as given, for files to be created.
// Program texts are CP874; names on disk are UTF-8, and an entry whose name is the CP874
// spelling (copied from an old system) is matched as well.
//
// Serial ports: "COMn" (optionally followed by ":settings") maps through the key COMn of
// [Device]; the default is /dev/ttyS(n-1), written into the file on first use like the
// drives. Any other port name (a device path) is used as it is.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace vemba::platform {

class PathResolver {
 public:
  // `base`: the folder relative paths start from. `home`: what "~" stands for (the base
  // folder when empty). `deviceFile`: the configuration file holding [Device]; when empty,
  // drives and ports take their defaults and nothing is written.
  PathResolver(std::filesystem::path base, std::filesystem::path home,
               std::filesystem::path deviceFile = {});

  // A path from a program text (CP874).
  std::filesystem::path resolve(std::string_view cp874Path);
  // A path given in the machine's own encoding (a command-line argument); the same rules.
  std::filesystem::path resolveHost(std::string_view hostPath);

  // The folder that stands for a drive letter.
  std::filesystem::path driveFolder(char letter);
  // The device of a serial port name such as "COM2" or "COM2:9600,N,8,1".
  std::string serialDevice(std::string_view portName);

  const std::filesystem::path& base() const { return m_base; }

  // A file or folder `name` inside the folder `folder`, both program texts: the one way a
  // folder setting ([Path], a drive) and a name are put together, so that a folder written
  // with or without its closing "\" (or as a bare drive "A:") means the same.
  static std::string join(std::string_view folder, std::string_view name);

  // The [Device] value a key takes when the configuration file has none.
  static std::string defaultDrive(char letter);
  static std::string defaultSerial(int portNumber);

 private:
  std::filesystem::path resolveText(std::string_view path, bool cp874);
  std::filesystem::path hostFolder(std::string_view value) const;
  std::string device(const std::string& key, const std::string& fallback);

  std::filesystem::path m_base;
  std::filesystem::path m_home;
  std::filesystem::path m_deviceFile;
  std::map<std::string, std::string> m_devices;  // [Device] values already looked up
};

}  // namespace vemba::platform
