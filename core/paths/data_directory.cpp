/*
 * Picks the data directory from inputs already gathered: the first source that applies wins, and
 * nothing touches the disk until CreateDataDirectory is called.
 */
#include "paths/data_directory.h"

#include "platform/native_file.h"
#include "platform/utf8_path.h"

namespace orvanta {

bool KeepsDataBesideProgram(const DataDirectoryInputs& inputs) {
  if (inputs.orvantaHome || inputs.programDirectory.empty() || !inputs.programDirectoryWritable) return false;
  // Under kWhenMarked the marker decides; under kWhenWritable it is not needed.
  return inputs.rule == PortableRule::kWhenWritable || inputs.portableMarker;
}

std::filesystem::path ChooseDataDirectory(const DataDirectoryInputs& inputs) {
  if (inputs.orvantaHome) return PathFromUtf8(*inputs.orvantaHome);
  if (KeepsDataBesideProgram(inputs)) return inputs.programDirectory;
  // A relative value falls through to the home directory instead of depending on the working
  // directory.
  if (inputs.xdgDataHome && PathFromUtf8(*inputs.xdgDataHome).is_absolute())
    return PathFromUtf8(*inputs.xdgDataHome) / "orvanta-setup";
  if (inputs.home) return PathFromUtf8(*inputs.home) / ".local" / "share" / "orvanta-setup";
  return {};
}

bool CreateDataDirectory(const std::filesystem::path& directory) {
  return !directory.empty() && platform::CreatePrivateDirectory(directory, nullptr);
}

}  // namespace orvanta
