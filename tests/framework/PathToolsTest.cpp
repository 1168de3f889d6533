/*
 * Checks how a web address is turned into a place in the local cache: the suffix names both a
 * folder and the file's ending, and a hash of the whole address names the file. Since the suffix
 * becomes part of a path, odd ones fall back to "bin". File names and the asset folders chosen by
 * number are checked as well.
 */
#include "engine/crypto/Crypto.h"
#include "engine/testing/Harness.h"
#include "framework/PathTools.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using fw::PathTools;

TEST(PathTools, SuffixIsTheFirstKnownOneInTheLastPieceElseASafeWord) {
    struct Case { const char* url; const char* suffix; };
    // A query after the suffix is cut off, letter case is kept, and a known suffix matches at the
    // start of a longer one, so "jsonp" gives "json".
    const Case cases[] = {
        {"http://h.com/a/icon.png?v=3", "png"},
        {"http://h.com/a/photo.jpeg", "jpeg"},
        {"http://h.com/a/b.JSON", "JSON"},
        {"http://h.com/a/sheet.jsonp", "json"},
        {"abc", "abc"},
        {"http://localhost/x", "bin"},              // no "." at all: the whole text, which is no folder name
        {"http://h.com/a.b/../../etc", "bin"},      // a piece that would climb out of the cache
        {"http://h.com/a.verylongsuffix", "bin"},
        {"", "bin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(PathTools::GetSuffix(c.url), c.suffix);
    }
}

TEST(PathTools, CacheFilesLiveBySuffixAndSignedHashUnderTheDataFolder) {
    engine::testing::Harness game;
    const std::string url = "http://h.com/a/icon.png?v=3";
    // The hash is read as a signed number, so values from 2147483648 up give names with a minus
    // sign; 4294967295 would become -1.
    const auto hash = static_cast<std::int32_t>(engine::crypto::StableHash32(url));
    const std::string root = (game.DataFolder() / "WebCache").string();
    EXPECT_EQ(PathTools::persistentPath(), root);
    // This has to come before GetSavePath, which creates the folder.
    EXPECT_FALSE(std::filesystem::exists(root + "/png"));
    EXPECT_EQ(PathTools::GetSavePath(url), root + "/png/" + std::to_string(hash) + ".png");
    EXPECT_TRUE(std::filesystem::is_directory(root + "/png")) << "the suffix folder is made on demand";
    EXPECT_EQ(PathTools::GetLoadPath(url), "file:///" + root + "/png/" + std::to_string(hash) + ".png");
    EXPECT_EQ(PathTools::GetSavePath("http://h.com/x"), root + "/bin/" +
              std::to_string(static_cast<std::int32_t>(engine::crypto::StableHash32("http://h.com/x"))) + ".bin");
}

TEST(PathTools, FileNamesAndAssetFolders) {
    EXPECT_EQ(PathTools::GetFileName("http://h.com/a/icon.png"), "icon");
    EXPECT_EQ(PathTools::GetFileName("http://h.com/a/icon.png?v=3"), "icon");
    EXPECT_EQ(PathTools::GetFileName("http://h.com/x.png/icon.png"), "icon") << "every .png goes";
    EXPECT_EQ(PathTools::GetFileName("plain"), "plain");
    EXPECT_EQ(PathTools::GetAssetOutPath(5), PathTools::StreamPath() + "/Android/");
    EXPECT_EQ(PathTools::GetAssetOutPath(13), PathTools::StreamPath() + "/Android/");
    EXPECT_EQ(PathTools::GetAssetOutPath(9), PathTools::StreamPath() + "/IOS/");
    // A number without a folder gives empty text, not a default folder.
    EXPECT_EQ(PathTools::GetAssetOutPath(2), "");
    EXPECT_TRUE(PathTools::StreamPath().ends_with("/Cache"));
}

} // namespace
