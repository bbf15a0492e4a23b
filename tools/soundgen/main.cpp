// main.cpp: tumblebrass-soundgen, which makes every sound of the game.
//
// Usage: tumblebrass-soundgen OUTPUT_FOLDER SPOKEN_LINES_FOLDER
// Writes NAME.wav for each effect and tumblebrass.mid for the tune.
#include "effects.h"
#include "tune.h"
#include "wav.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " OUTPUT_FOLDER SPOKEN_LINES_FOLDER\n";
        return 2;
    }
    const std::filesystem::path output = argv[1];
    const sg::Voices voices{argv[2]};
    try {
        std::filesystem::create_directories(output);
        for (const sg::Effect& effect : sg::effects()) {
            sg::Buffer sound = effect.make(voices);
            sg::finish(sound);
            sg::write_wav(output / (std::string(effect.name) + ".wav"), sound);
        }
        sg::write_tune(output / "tumblebrass.mid");
    } catch (const std::exception& error) {
        std::cerr << argv[0] << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}
