// main.cpp: tumblebrass-soundgen, which makes every sound of the game.
//
// Usage: tumblebrass-soundgen OUTPUT_FOLDER SPOKEN_LINES_FOLDER [SOUNDFONT] [--report]
// Writes NAME.wav for each effect and tumblebrass.mid for the tune, once the
// mix passes its checks (with SOUNDFONT, the tune's too); otherwise it says
// what is wrong, writes no effect and fails.
#include "effects.h"
#include "levels.h"
#include "tune.h"
#include "tune_check.h"
#include "wav.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Prints one row per effect: target and measured LUFS, peak in dB and the share above 250 Hz as a
// percentage (0.42 prints as 42%). The voice margin column is filled only for effects that have a
// voice.
void report(const std::vector<sg::Measured>& all) {
    std::printf("%-11s %7s %7s %6s %6s %6s\n", "effect", "target", "LUFS", "peak", ">250Hz", "voice");
    for (const sg::Measured& m : all) {
        std::printf("%-11s %7.1f %7.1f %6.1f %5.0f%%", m.name.c_str(), m.target, m.loudness, m.peak,
                    m.above_250 * 100.0);
        if (m.has_voice)
            std::printf(" %+6.1f", m.voice_margin);
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool show = false;
    // The lambda sets show while it matches, so every "--report" is removed and the count check
    // below sees only positional arguments.
    std::erase_if(args, [&](const std::string& a) { return a == "--report" && (show = true); });
    if (args.size() < 2 || args.size() > 3) {
        std::cerr << "usage: " << argv[0] << " OUTPUT_FOLDER SPOKEN_LINES_FOLDER [SOUNDFONT] [--report]\n";
        // Exit code 2 marks a usage error; 1 marks a failed check or a thrown error.
        return 2;
    }
    const std::filesystem::path output = args[0];
    const sg::Voices voices{args[1]};
    try {
        std::filesystem::create_directories(output);
        std::vector<sg::Buffer> sounds;
        std::vector<sg::Measured> measured;
        // Every effect is made, levelled and measured before anything is judged, so check_mix sees
        // the whole mix at once and no file is written yet.
        for (const sg::Effect& effect : sg::effects()) {
            sg::Buffer sound = effect.make(voices);
            sg::level(sound, sg::target_loudness(effect));
            measured.push_back(sg::measure(effect, sound, voices));
            sounds.push_back(std::move(sound));
        }
        std::vector<std::string> broken = sg::check_mix(measured);
        const std::filesystem::path tune = output / "tumblebrass.mid";
        // The tune is written before checking because check_tune reads it from the file. On
        // failure it is removed, so a broken run leaves no tune behind.
        sg::write_tune(tune);
        if (args.size() == 3)
            for (std::string& b : sg::check_tune(tune, args[2]))
                broken.push_back(std::move(b));
        if (show || !broken.empty())
            report(measured);
        if (!broken.empty()) {
            for (const std::string& b : broken)
                std::cerr << argv[0] << ": " << b << '\n';
            std::filesystem::remove(tune);
            return 1;
        }
        std::size_t i = 0;
        // sounds[i] lines up with its effect only while sg::effects() yields the same effects in
        // the same order as in the first loop.
        for (const sg::Effect& effect : sg::effects())
            sg::write_wav(output / (std::string(effect.name) + ".wav"), sounds[i++]);
    } catch (const std::exception& error) {
        std::cerr << argv[0] << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}
