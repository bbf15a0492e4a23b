// system_info_test.cpp: the facts the About box's System Info button shows.
#include "system_info.h"

#include <gtest/gtest.h>

TEST(SystemInfo, NamesTheVersionsTheAudioAndTheDataFolder) {
    const auto info = tbapp::system_info("2.03", "/home/player/.local/share/tumblebrass");
    ASSERT_TRUE(info.has_value());
    // Each fact is found by substring search, so order and layout are free. The trailing spaces
    // mean that SDL_mixer alone does not satisfy the SDL fact.
    for (const char* fact : {"Tumblebrass 2.03", "Qt ", "SDL ", "SDL_mixer ", "no audio device",
                             "/home/player/.local/share/tumblebrass"})
        EXPECT_NE(info->find(fact), std::string::npos) << fact << " in:\n" << *info;
}
