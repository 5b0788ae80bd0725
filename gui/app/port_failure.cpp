#include "app/port_failure.h"

#include "link/serial/serial_device.h"
#include "shell/port_naming.h"

#ifndef _WIN32
#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace orvanta::gui {
namespace {

#ifndef _WIN32
QString GroupName(gid_t gid) {
  if (const group* g = ::getgrgid(gid)) return QString::fromLocal8Bit(g->gr_name);
  return QString::number(gid);
}

// Another program holds the port when it cannot be opened exclusively.
bool HeldByAnotherProgram(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno == EBUSY;
  const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  ::close(fd);
  return locked;
}
#endif

}  // namespace

QString PortFailureText(const std::string& portName) {
  const QString shown = QString::fromStdString(PortDisplayName(portName));
#ifndef _WIN32
  const std::string path = SerialDevicePath(portName);
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0)
    return QString::fromUtf8("Устройство %1 не найдено: проверьте, что контроллер подключен.").arg(shown);
  if (::access(path.c_str(), R_OK | W_OK) != 0) {
    const QString group = GroupName(info.st_gid);
    return QString::fromUtf8(
               "Нет прав на доступ к %1: пользователь должен входить в группу \"%2\", которой принадлежит "
               "устройство (sudo usermod -aG %2 $USER), после чего нужно заново войти в систему.")
        .arg(shown, group);
  }
  if (HeldByAnotherProgram(path)) return QString::fromUtf8("Порт %1 занят другой программой.").arg(shown);
#endif
  return QString::fromUtf8("Не удалось открыть порт %1.").arg(shown);
}

}  // namespace orvanta::gui
