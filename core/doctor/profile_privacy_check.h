#pragma once
// Whether other users of this machine may read the profiles in the data
// directory: a profile holds the SIM PIN and the internet password in the
// clear. Linux only (file modes); on Windows the user's own folder is
// private.
#include <filesystem>
#include <optional>

#include "doctor/finding.h"

namespace orvanta::doctor {

// A problem naming `directory` and how to close it when its group or other
// users may reach a profile in it (the directory lets them through and the
// profile's mode lets them read); nothing otherwise, or when there is no
// such directory. `shownPath` is the directory's name in the texts.
std::optional<Finding> CheckProfilePrivacy(const std::filesystem::path& directory,
                                           const std::filesystem::path& shownPath);

}  // namespace orvanta::doctor
