// The pictures folder: user-dirs.dirs read as the desktop writes it, where the folder is found,
// and which of its files are listed.
#include <gtest/gtest.h>

#include <fstream>

#include "game/profile/PictureFolder.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/ScopedEnv.h"

using testing_support::ScopedEnv;
using testing_support::TempDir;
namespace fs = std::filesystem;

// A line counts only if its key matches whole and its value is in double quotes and is either
// absolute or starts with $HOME as a complete word. A later valid line replaces an earlier one,
// but an invalid one does not: "$HOME/Old" followed by "Rel" still gives /home/p/Old. With no
// valid line the result is nullopt, not an empty path.
TEST(PictureFolderTest, UserDirsLinesAreReadAsTheDesktopWritesThem) {
    struct Case {
        const char* what;
        const char* text;
        std::optional<fs::path> folder;
    } cases[] = {
        {"the usual file",
         "# This file is written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "XDG_PICTURES_DIR=\"$HOME/Pictures\"\nXDG_VIDEOS_DIR=\"$HOME/Videos\"\n",
         "/home/p/Pictures"},
        {"another language", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/p/Bilder"},
        {"an absolute path", "XDG_PICTURES_DIR=\"/media/photos\"", "/media/photos"},
        {"the home itself", "XDG_PICTURES_DIR=\"$HOME/\"\n", "/home/p"},
        {"bare $HOME", "XDG_PICTURES_DIR=\"$HOME\"\n", "/home/p"},
        {"trailing slashes", "XDG_PICTURES_DIR=\"$HOME/Pictures//\"\n", "/home/p/Pictures"},
        {"escapes", "XDG_PICTURES_DIR=\"$HOME/My \\\"Best\\\" \\$hots\"\n", "/home/p/My \"Best\" $hots"},
        {"blanks around =", "  XDG_PICTURES_DIR = \"$HOME/Pictures\"  # mine\n", "/home/p/Pictures"},
        {"Windows line ends", "XDG_PICTURES_DIR=\"$HOME/Pictures\"\r\n", "/home/p/Pictures"},
        {"the last one wins", "XDG_PICTURES_DIR=\"$HOME/Old\"\nXDG_PICTURES_DIR=\"$HOME/New\"\n",
         "/home/p/New"},
        {"a bad last line keeps the good one", "XDG_PICTURES_DIR=\"$HOME/Old\"\nXDG_PICTURES_DIR=\"Rel\"\n",
         "/home/p/Old"},
        {"commented out", "# XDG_PICTURES_DIR=\"$HOME/Pictures\"\n", std::nullopt},
        {"a relative path", "XDG_PICTURES_DIR=\"Pictures\"\n", std::nullopt},
        {"$HOME run into a word", "XDG_PICTURES_DIR=\"$HOMEWORK/Pictures\"\n", std::nullopt},
        {"no quotes", "XDG_PICTURES_DIR=$HOME/Pictures\n", std::nullopt},
        {"no closing quote", "XDG_PICTURES_DIR=\"$HOME/Pictures\n", std::nullopt},
        {"words after it", "XDG_PICTURES_DIR=\"$HOME/Pictures\" rm -rf\n", std::nullopt},
        {"a longer key", "XDG_PICTURES_DIRS=\"$HOME/Pictures\"\n", std::nullopt},
        {"another key", "XDG_MUSIC_DIR=\"$HOME/Music\"\n", std::nullopt},
        {"an escape at the end", "XDG_PICTURES_DIR=\"$HOME/P\\", std::nullopt},
        {"empty", "", std::nullopt},
    };
    // Trailing slashes must really be removed, since path comparison treats "/home/p/" and
    // "/home/p" as different. In the escapes case the backslashes go and "\$hots" stays a literal
    // dollar sign instead of being read as a variable.
    for (const Case& c : cases)
        EXPECT_EQ(PictureFolder::ParseUserDirs(c.text, "/home/p"), c.folder) << c.what;
    // With an empty home, plain substitution would turn "$HOME/P" into "/P", an absolute path that
    // has nothing to do with the player, so the line is refused.
    EXPECT_EQ(PictureFolder::ParseUserDirs("XDG_PICTURES_DIR=\"$HOME/P\"", ""), std::nullopt) << "no home";
    std::string withZero = "XDG_PICTURES_DIR=\"$HOME/P";
    // Appended on its own because a zero inside a literal would end the text there. The
    // std::string carries its full length to the parser, which must refuse the line and not
    // shorten the folder to "$HOME/P".
    withZero += '\0';
    withZero += "x\"\n";
    EXPECT_EQ(PictureFolder::ParseUserDirs(withZero, "/home/p"), std::nullopt) << "a zero byte";
}

// Locate tries the folder named in user-dirs.dirs, then Pictures in the home, then the home
// itself; a named folder that does not exist is passed over. Without HOME it returns an empty
// path, which callers must expect.
TEST(PictureFolderTest, TheFolderNamedIsUsedWhenItIsThere) {
    TempDir home;
    fs::path h = home.path();
    fs::create_directories(h / ".config");
    fs::create_directories(h / "cfg");
    fs::create_directories(h / "Bilder");
    auto userDirs = [](const fs::path& file, const std::string& text) { std::ofstream(file) << text; };
    struct Case {
        const char* what;
        const char* config;   // XDG_CONFIG_HOME, relative to the home; null: unset
        std::string userDirs; // written to <config>/user-dirs.dirs; empty: none
        bool makePictures;    // ~/Pictures exists
        fs::path expected;
    } cases[] = {
        {"named and there", nullptr, "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", true, h / "Bilder"},
        {"named, not there", nullptr, "XDG_PICTURES_DIR=\"$HOME/Gone\"\n", true, h / "Pictures"},
        {"no file", nullptr, "", true, h / "Pictures"},
        {"no file, no Pictures", nullptr, "", false, h},
        {"XDG_CONFIG_HOME", "cfg", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", false, h / "Bilder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::path config = c.config ? h / c.config : h / ".config";
        // All cases share one temporary home, so both possible files are removed first; otherwise
        // a case could read the one an earlier case wrote. In the XDG_CONFIG_HOME case this leaves
        // only cfg to name Bilder.
        fs::remove(h / ".config" / "user-dirs.dirs");
        fs::remove(h / "cfg" / "user-dirs.dirs");
        if (!c.userDirs.empty()) userDirs(config / "user-dirs.dirs", c.userDirs);
        // remove deletes a directory only when it is empty, which holds as the test puts nothing
        // in Pictures. The casts drop the returned bool.
        c.makePictures ? (void)fs::create_directories(h / "Pictures") : (void)fs::remove(h / "Pictures");
        ScopedEnv homeVariable("HOME", h.c_str());
        // Kept in a named string declared before configVariable, so the c_str() pointer stays
        // valid for as long as that object lives.
        std::string configText = config.string();
        ScopedEnv configVariable("XDG_CONFIG_HOME", c.config ? configText.c_str() : nullptr);
        EXPECT_EQ(PictureFolder::Locate(), c.expected);
    }
    ScopedEnv noHome("HOME", nullptr);
    EXPECT_EQ(PictureFolder::Locate(), fs::path());
}

TEST(PictureFolderTest, OnlyPictureFilesAreListedInNameOrder) {
    TempDir dir;
    fs::path d = dir.path();
    // Each file holds just an "x", so the listing has to go by name and kind, not by whether the
    // picture would decode.
    for (const char* name : {"b.jpg", "A.PNG", "c.Jpeg", "d.webp", "e.gif", "notes.txt", "png", ".hidden.png",
                             "Z.jpg", "a2.png"})
        std::ofstream(d / name) << "x";
    // A directory with a picture's name is left out. Links are judged by their target: link.jpg is
    // listed because b.jpg exists, broken.png is not.
    fs::create_directory(d / "folder.png");
    fs::create_symlink(d / "b.jpg", d / "link.jpg");
    fs::create_symlink(d / "gone.jpg", d / "broken.png");
    auto names = [](const std::vector<fs::path>& files) {
        std::vector<std::string> out;
        for (const auto& f : files)
            out.push_back(f.filename().string());
        return out;
    };
    // The order ignores case: plain byte order would put Z.jpg before a2.png. Extensions ignore
    // case as well, as A.PNG and c.Jpeg show.
    EXPECT_EQ(names(PictureFolder::List(d)), (std::vector<std::string>{"A.PNG", "a2.png", "b.jpg", "c.Jpeg",
                                                                       "d.webp", "link.jpg", "Z.jpg"}));
    // The limit applies after sorting, so it keeps the first two names in order and not the first
    // two files met in the folder.
    EXPECT_EQ(names(PictureFolder::List(d, 2)), (std::vector<std::string>{"A.PNG", "a2.png"}));
    EXPECT_TRUE(PictureFolder::List(d / "missing").empty());
}
