/*
 * Turns the program's settings into a MapSetup, and a MapSetup into an opened tile source.
 * MapSetupFor only records the choice, cache folder and answer callback; nothing is opened until
 * OpenMapSource, which tries the map file first and the server second. When neither gives a
 * source, the result carries a note for the user instead.
 */
#include "maps/map_setup.h"

#include <QCoreApplication>
#include <QDir>

#include "maps/online_tile_source.h"
#include "platform/utf8_path.h"
#include "settings/settings_file.h"
#include "widgets/path_text.h"
#ifdef ORVANTA_MBTILES
#include "maps/mbtiles_tile_source.h"
#endif

namespace orvanta::gui {
namespace {
// Free functions have no tr(). The context here must match the one in each QT_TRANSLATE_NOOP, or
// the translation is not found.
QString Text(const char* text) { return QCoreApplication::translate("MapSetup", text); }
}  // namespace

std::optional<std::string> TileUrlFromEnvironment() {
  // Asked separately because qEnvironmentVariable returns an empty string both for an unset
  // variable and for an empty one.
  if (!qEnvironmentVariableIsSet("ORVANTA_TILE_URL")) return std::nullopt;
  return qEnvironmentVariable("ORVANTA_TILE_URL").toStdString();
}

// cacheBytes is not set here, so it keeps its default of 256 * 1024 * 1024 = 268435456 bytes.
MapSetup MapSetupFor(const ProgramSettings& settings, const std::filesystem::path& dataDirectory,
                     std::function<void(bool keepOnline)> answer) {
  MapSetup setup;
  setup.choice = maps::ChooseTileSource(settings.map, TileUrlFromEnvironment());
  setup.cacheDirectory = QDir(PathText(dataDirectory)).filePath(QString::fromLatin1(kTileCacheFolder));
  setup.answer = std::move(answer);
  return setup;
}

// A file that fails to open does not end the search: its reason stays in the note, even if the
// server then supplies the map. So a result can hold both a source and a note.
OpenedMapSource OpenMapSource(const MapSetup& setup) {
  OpenedMapSource opened;
  const maps::TileSourceChoice& choice = setup.choice;
  if (!choice.mapFile.empty()) {
#ifdef ORVANTA_MBTILES
    QString error;
    const QString path = PathText(PathFromUtf8(choice.mapFile));
    if (auto file = MbtilesTileSource::Open(path, &error)) {
      opened.source = std::move(file);
      // online stays false here, which keeps MapView from showing the first-use notice for a local
      // file.
      return opened;
    }
    opened.note = Text(QT_TRANSLATE_NOOP("MapSetup", "Файл карты не открыт: %1")).arg(error);
#else
    opened.note = Text(QT_TRANSLATE_NOOP("MapSetup", "Файлы карт в этой сборке не поддерживаются"));
#endif
  }
  if (choice.online) {
    opened.source = std::make_unique<OnlineTileSource>(*choice.online, QString::fromStdString(choice.attribution),
                                                       setup.cacheDirectory, setup.cacheBytes);
    opened.online = true;
    return opened;
  }
  // A file's reason takes precedence: if the file failed and the address is wrong too, only the
  // file is reported.
  if (opened.note.isEmpty()) {
    opened.note = choice.urlError
                      ? Text(QT_TRANSLATE_NOOP("MapSetup", "Адрес сервера карты неверен: %1")).arg(TileUrlErrorText(*choice.urlError))
                      : Text(QT_TRANSLATE_NOOP("MapSetup", "Карта отключена"));
  }
  return opened;
}

// The phrases start in lower case because callers put them after a colon. A new enumerator needs
// its own case, otherwise it falls through to the empty text at the end.
QString TileUrlErrorText(maps::TileUrlError error) {
  switch (error) {
    case maps::TileUrlError::kNone: return {};
    case maps::TileUrlError::kTooLong: return Text(QT_TRANSLATE_NOOP("MapSetup", "адрес слишком длинный"));
    case maps::TileUrlError::kBadScheme: return Text(QT_TRANSLATE_NOOP("MapSetup", "адрес должен начинаться с http:// или https://"));
    case maps::TileUrlError::kNoHost: return Text(QT_TRANSLATE_NOOP("MapSetup", "в адресе нет имени сервера"));
    case maps::TileUrlError::kBadCharacter: return Text(QT_TRANSLATE_NOOP("MapSetup", "в адресе недопустимый символ"));
    case maps::TileUrlError::kMissingZoom: return Text(QT_TRANSLATE_NOOP("MapSetup", "в адресе нет {z}"));
    case maps::TileUrlError::kMissingColumn: return Text(QT_TRANSLATE_NOOP("MapSetup", "в адресе нет {x}"));
    case maps::TileUrlError::kMissingRow: return Text(QT_TRANSLATE_NOOP("MapSetup", "в адресе нет {y}"));
    case maps::TileUrlError::kUnknownPlaceholder: return Text(QT_TRANSLATE_NOOP("MapSetup", "в адресе неизвестная подстановка в {}"));
  }
  return {};
}

}  // namespace orvanta::gui
