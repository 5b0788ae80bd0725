/*
 * Works out from mode bits alone whether someone other than the owner could read a profile. The
 * directory is judged first, since nobody gets at a file in a directory that does not let them
 * through; only then are the profiles looked at, and the first readable one settles the answer.
 */
#include "doctor/profile_privacy_check.h"

#include "doctor/user_text_format.h"
#include "profiles/profile_name.h"
#include "text/user_language.h"

namespace orvanta {

namespace fs = std::filesystem;

}  // namespace orvanta

namespace orvanta::doctor {
namespace {

bool Has(fs::perms permissions, fs::perms bit) { return (permissions & bit) != fs::perms::none; }

}  // namespace

std::optional<Finding> CheckProfilePrivacy(const fs::path& directory, const fs::path& shownPath) {
  std::error_code ec;
  const fs::file_status status = fs::status(directory, ec);
  if (ec || !fs::is_directory(status)) return std::nullopt;
  // On a directory the execute bit is the right to reach the files inside.
  const bool groupPasses = Has(status.permissions(), fs::perms::group_exec);
  const bool othersPass = Has(status.permissions(), fs::perms::others_exec);
  if (!groupPasses && !othersPass) return std::nullopt;

  bool exposed = false;
  for (fs::directory_iterator it(directory, ec), end; !ec && it != end && !exposed; it.increment(ec)) {
    if (it->path().extension() != kProfileExtension || !it->is_regular_file(ec)) continue;
    const fs::perms mode = it->status(ec).permissions();
    // Both rights must belong to the same class. Directory 0750 with a profile 0640 is exposed
    // through the group; directory 0710 with a profile 0604 is not, because the group may pass but
    // not read, and others may read but not pass.
    exposed = (groupPasses && Has(mode, fs::perms::group_read)) || (othersPass && Has(mode, fs::perms::others_read));
  }
  if (!exposed) return std::nullopt;
  const std::string shown = shownPath.string();
  return Problem(
      FormatUserText(OV_TEXT("Профили в {} могут прочитать другие пользователи компьютера, а в профилях хранятся PIN-код SIM-карты и пароль GPRS."), {shown}),
      FormatUserText(OV_TEXT("Закройте каталог от других пользователей командой \"chmod 700 {}\"."), {shown}));
}

}  // namespace orvanta::doctor
