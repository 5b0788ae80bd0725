#pragma once
// Where the program keeps its files: profiles, the settings file and the
// calibration file. One decision, asked by everything that reads or writes them.
#include <filesystem>
#include <optional>
#include <string>

namespace orvanta {

// The file that marks a copy of the program as portable: beside the program
// file, it makes that copy keep its data in its own folder (the Windows ZIP
// carries it; an installed program never has one).
inline constexpr const char* kPortableMarkerName = "orvanta-setup.portable";

// When the program's own folder holds its data.
enum class PortableRule {
  kWhenWritable,  // Linux: a program outside the system directories whose directory its user may write
  kWhenMarked,    // Windows: only a copy marked portable (kPortableMarkerName), and only while writable:
                  // an administrator, or anyone under Wine, may write into Program Files too
};

// What the decision depends on, gathered from the environment (texts UTF-8).
struct DataDirectoryInputs {
  std::optional<std::string> orvantaHome;   // $ORVANTA_HOME
  std::optional<std::string> xdgDataHome;   // $XDG_DATA_HOME; on Windows the application-data folder
  std::optional<std::string> home;          // $HOME; unset on Windows
  std::filesystem::path programDirectory;   // directory of the running program
  bool programDirectoryWritable = false;
  PortableRule rule = PortableRule::kWhenWritable;
  bool portableMarker = false;              // kPortableMarkerName lies beside the program
};

// $ORVANTA_HOME when set; else the program's own directory when the rule
// lets it keep the data (a portable copy); else $XDG_DATA_HOME/orvanta-setup
// (on Windows %APPDATA%\orvanta-setup), else ~/.local/share/orvanta-setup.
// Relative XDG paths are ignored, as the XDG rules require. Empty when
// nothing applies (no usable home).
std::filesystem::path ChooseDataDirectory(const DataDirectoryInputs& inputs);

// Whether the program's own directory is the data directory under `inputs`
// (no $ORVANTA_HOME, and the rule lets it).
bool KeepsDataBesideProgram(const DataDirectoryInputs& inputs);

// The decision for this process; the user data directory is created when it
// is chosen and missing (see CreateDataDirectory). On Windows the user's
// folder is %APPDATA%\orvanta-setup.
std::filesystem::path DataDirectory();

// Creates a data directory that is missing, for its user alone (mode 0700 on
// Linux: its profiles hold SIM PINs and internet passwords; on Windows the
// user's own folder is private already); missing parents are made as usual.
// An existing directory is left as the user set it. False when it could not
// be made.
bool CreateDataDirectory(const std::filesystem::path& directory);

// The directory holding the running program file.
std::filesystem::path ProgramDirectory();

}  // namespace orvanta
