#pragma once
// File paths between the core (std::filesystem::path) and the windows
// (QString), through UTF-16 so that no name is lost on either system.
#include <QString>
#include <filesystem>

namespace orvanta::gui {

inline QString PathText(const std::filesystem::path& path) { return QString::fromStdU16String(path.u16string()); }
inline std::filesystem::path FsPath(const QString& path) { return std::filesystem::path(path.toStdU16String()); }

}  // namespace orvanta::gui
