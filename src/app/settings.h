// settings.h: the player's choices the cabinet never had (window size, full
// screen, volumes), kept in the desktop's own settings store, not in game.dat.
#pragma once

#include <QString>
#include <memory>

class QSettings;

namespace tbapp {

class Settings {
  public:
    // The zoom steps of the View menu, in per cent; fit_to_screen picks the
    // largest size the screen holds.
    static constexpr int zoom_steps[] = {100, 150, 200};
    static constexpr int fit_to_screen = 0;
    // The volume steps of the Options menu, in per cent.
    static constexpr int volume_steps[] = {100, 75, 50, 25, 0};

    // `file` empty: the platform's own store; otherwise an INI file (tests).
    explicit Settings(const QString& file = {});
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    // Values read back are checked: anything but a known step is the default.
    int zoom() const;
    void setZoom(int percent);
    bool fullScreen() const;
    void setFullScreen(bool on);
    int effectVolume() const;
    void setEffectVolume(int percent);
    int musicVolume() const;
    void setMusicVolume(int percent);

  private:
    int step(const char* key, const int* steps, int count, int fallback) const;
    std::unique_ptr<QSettings> store_;
};

// A volume step as a gain of 0 to 1: the ear hears level in decibels, so the
// steps are squared to sound evenly spaced.
double volumeGain(int percent);

} // namespace tbapp
