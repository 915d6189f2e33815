/*
 * These tests call ShortenPathInStatus with a status text, the path named in it and a predicate
 * that says whether a candidate text fits. The predicate counts characters with Characters and
 * compares them with the row's room, so no font or window is needed. One table drives the test,
 * and each result is compared byte for byte.
 */
#include "app/logic/status_line.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace sortie::app {
namespace {

// Characters, not bytes: the ellipsis and accented names count once.
std::size_t Characters(const std::string& s) {
    std::size_t n = 0;
    // A UTF-8 continuation byte has the top bits 10, so the mask leaves 0x80 and it is skipped: é
    // (C3 A9) adds 1 for C3 and nothing for A9.
    for (char c : s)
        n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

struct Case {
    const char* what;
    std::string text;
    std::string path;
    std::size_t room;  // characters that fit
    std::string shown;
};

TEST(StatusLineTest, theFolderIsCutInItsMiddleJustEnoughAndTheNameAndReasonStay) {
    const std::string path = "/home/pilot/Games/eaw/Savedata/MyNewMission.msn";
    const std::string failed =
        "Nothing written: " + path + ": the folder /home/pilot/Games/eaw/Savedata does not exist";
    // The text of the first row has 8 + 47 = 55 characters. With room for 54, two characters give
    // way to one ellipsis. In the cut rows that keep part of the folder, a third of what is kept
    // stands before the ellipsis, for example 9 of 28.
    const Case cases[] = {
        {"fits as it is", "Written " + path, path, 55, "Written " + path},
        {"one character too long", "Written " + path, path, 54,
         "Written /home/pil\xE2\x80\xA6/Games/eaw/Savedata/MyNewMission.msn"},
        {"every copy of the folder is cut alike", failed, path, 90,
         "Nothing written: /hom\xE2\x80\xA6/Savedata/MyNewMission.msn: the folder "
         "/hom\xE2\x80\xA6/Savedata does not exist"},
        {"no room at all leaves the shortest form", failed, path, 10,
         "Nothing written: \xE2\x80\xA6/MyNewMission.msn: the folder \xE2\x80\xA6 does not exist"},
        {"a text without the path is left alone", "Enter a file name without folders", path, 5,
         "Enter a file name without folders"},
        {"a bare file name has no folder to cut", "Nothing written: a.msn: locked", "a.msn", 5,
         "Nothing written: a.msn: locked"},
        {"a Windows path", "Written C:\\Games\\EAW\\Savedata\\M.msn",
         "C:\\Games\\EAW\\Savedata\\M.msn", 24, "Written C:\\\xE2\x80\xA6vedata\\M.msn"},
        {"an accented folder is never cut inside a character",
         "Written /j\xC3\xA9r\xC3\xB4me/\xC3\xA9t\xC3\xA9/a.msn",
         "/j\xC3\xA9r\xC3\xB4me/\xC3\xA9t\xC3\xA9/a.msn", 21,
         "Written /j\xE2\x80\xA6/\xC3\xA9t\xC3\xA9/a.msn"},
    };
    for (const Case& c : cases) {
        std::string shown = ShortenPathInStatus(
            c.text, c.path, [&](const std::string& s) { return Characters(s) <= c.room; });
        EXPECT_EQ(shown, c.shown) << c.what;
    }
}

}  // namespace
}  // namespace sortie::app
