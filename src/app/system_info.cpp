// system_info.cpp: what the About box's System Info button shows.
#include "system_info.h"

#include <QDir>
#include <QSysInfo>
#include <QtGlobal>
#include <SDL.h>
#include <SDL_mixer.h>

namespace tbapp {

namespace {

// Formats the version as "major.minor.patch".
QString version_text(const SDL_version& v) {
    return QStringLiteral("%1.%2.%3").arg(v.major).arg(v.minor).arg(v.patch);
}

QString audio_text() {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    // The driver is asked for only when SDL's audio subsystem is initialised. Mix_QuerySpec
    // returns 0 when the mixer has no open device, and either case reads "no audio device".
    const char* driver = SDL_WasInit(SDL_INIT_AUDIO) ? SDL_GetCurrentAudioDriver() : nullptr;
    if (!driver || Mix_QuerySpec(&frequency, &format, &channels) == 0)
        return QStringLiteral("no audio device");
    return QStringLiteral("%1, %2 Hz, %3 channels")
        .arg(QString::fromUtf8(driver))
        .arg(frequency)
        .arg(channels);
}

} // namespace

std::optional<std::string> system_info(const std::string& game_version, const QString& data_folder) {
    SDL_version sdl;
    // SDL_GetVersion reports the SDL library loaded at run time, not the headers the program was
    // built with.
    SDL_GetVersion(&sdl);
    const SDL_version* mixer = Mix_Linked_Version();
    QStringList lines;
    // qVersion() is the Qt running now, and QT_VERSION_STR the Qt compiled against, so a mismatch
    // shows on this line. A null mixer version is shown as "?".
    lines << QStringLiteral("Tumblebrass %1").arg(QString::fromStdString(game_version))
          << QStringLiteral("Qt %1 (built with %2)")
                 .arg(QString::fromLatin1(qVersion()), QStringLiteral(QT_VERSION_STR))
          << QStringLiteral("SDL %1, SDL_mixer %2").arg(version_text(sdl), mixer ? version_text(*mixer) : "?")
          << QStringLiteral("Audio: %1").arg(audio_text())
          << QStringLiteral("System: %1 (%2)")
                 .arg(QSysInfo::prettyProductName(), QSysInfo::currentCpuArchitecture())
          << QStringLiteral("Data folder: %1").arg(QDir::toNativeSeparators(data_folder));
    // The lines are joined with a newline between each pair and none after the last.
    return lines.join('\n').toStdString();
}

} // namespace tbapp
