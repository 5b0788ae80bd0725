/*
 * Passes events between two processes as files under a folder whose path is read from the
 * environment on each call. Tell writes into one subfolder, while Heard polls the other for a file
 * that Told then reads.
 */
#include "peer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTest>

namespace orvanta::gui::checks {

namespace {
QString Folder() { return QDir::fromNativeSeparators(qEnvironmentVariable("ORVANTA_CHECK_PEER")); }
// The two directions never share a name.
QString FromWindow(const QString& event) { return Folder() + QStringLiteral("/from-window/") + event; }
QString FromHost(const QString& event) { return Folder() + QStringLiteral("/from-host/") + event; }
}  // namespace

bool Tell(const QString& event, const QByteArray& content) {
  if (Folder().isEmpty()) return false;
  // A failure here shows up below, where the file cannot be opened and Tell returns false.
  QDir().mkpath(QFileInfo(FromWindow(event)).path());
  QSaveFile file(FromWindow(event));  // appears by a rename, whole
  return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.commit();
}

bool Heard(const QString& event, int limitMs) {
  return QTest::qWaitFor([&] { return QFileInfo::exists(FromHost(event)); }, limitMs);
}

QByteArray Told(const QString& event) {
  QFile file(FromHost(event));
  // An event told without content also reads as empty; only Heard tells the two apart.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString SharedFile(const QString& name) { return Folder() + QLatin1Char('/') + name; }

}  // namespace orvanta::gui::checks
