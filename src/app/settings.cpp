// settings.cpp: reading and writing the player's own choices.
#include "settings.h"

#include <QSettings>
#include <algorithm>
#include <iterator>

namespace tbapp {

namespace {
// QSettings keys in "group/name" form. The same keys serve both the native store and the INI file.
constexpr const char* zoom_key = "view/zoom";
constexpr const char* full_screen_key = "view/fullScreen";
constexpr const char* effect_volume_key = "sound/effectVolume";
constexpr const char* music_volume_key = "sound/musicVolume";
} // namespace

// The desktop's store: ~/.config/tumblebrass/tumblebrass.conf on Linux.
Settings::Settings(const QString& file)
    : store_(file.isEmpty()
                 ? std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                               QStringLiteral("tumblebrass"), QStringLiteral("tumblebrass"))
                 : std::make_unique<QSettings>(file, QSettings::IniFormat)) {}

// Defined here rather than in the header, because destroying the unique_ptr needs the complete
// QSettings type, which the header only declares.
Settings::~Settings() = default;

int Settings::step(const char* key, const int* steps, int count, int fallback) const {
    bool ok = false;
    const QString text = store_->value(key).toString();
    // A known step is never longer than four characters, so longer text falls back at once without
    // being parsed.
    if (text.size() > 4)
        return fallback;
    const int value = text.toInt(&ok);
    // Text that does not parse, or parses to a number outside `steps` (for example "80" for a
    // volume), gives `fallback`.
    if (!ok || std::find(steps, steps + count, value) == steps + count)
        return fallback;
    return value;
}

int Settings::zoom() const {
    // 0 (fit_to_screen) is accepted along with the three sizes; anything else reads back as 100.
    static constexpr int allowed[] = {100, 150, 200, fit_to_screen};
    return step(zoom_key, allowed, int(std::size(allowed)), 100);
}

void Settings::setZoom(int percent) {
    store_->setValue(zoom_key, percent);
}

bool Settings::fullScreen() const {
    // Only the exact text "true" means on; a missing or unknown value is off.
    return store_->value(full_screen_key).toString() == QLatin1String("true");
}

void Settings::setFullScreen(bool on) {
    // Stored as text, the same form that fullScreen() compares against.
    store_->setValue(full_screen_key, on ? "true" : "false");
}

int Settings::effectVolume() const {
    return step(effect_volume_key, volume_steps, int(std::size(volume_steps)), 100);
}

void Settings::setEffectVolume(int percent) {
    store_->setValue(effect_volume_key, percent);
}

int Settings::musicVolume() const {
    return step(music_volume_key, volume_steps, int(std::size(volume_steps)), 100);
}

void Settings::setMusicVolume(int percent) {
    store_->setValue(music_volume_key, percent);
}

double volumeGain(int percent) {
    // Out-of-range percentages are clamped first. For example, 50 gives 0.25, 75 gives 0.5625, and
    // 150 gives 1.
    const double g = std::clamp(percent, 0, 100) / 100.0;
    return g * g;
}

} // namespace tbapp
