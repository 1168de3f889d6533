/*
 * Checks the settings store, a SQLite file named prefs.db in the data folder, through ordinary
 * use, damage, unusable folders, locks and sudden death. The store opens on the first call that
 * needs it and again after Close or a change of folder, so the tests prepare files first and touch
 * PlayerPrefs afterwards. Closing folds the write-ahead log into the file. A log left behind marks
 * an unclean end and leads to a full check at the next open. Store, data folder, clock and log
 * sink are static, shared by all tests in the process.
 */
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/PlayerPrefs.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::DataFolder;
using engine::PlayerPrefs;
namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison and not as an exception.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    // The temporary stream truncates any old content and is closed at the end of this statement,
    // so the bytes are in the file before the caller goes on.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Matches by prefix, so moved write-ahead logs and numbered second copies count too. The order of
// the result is unspecified.
std::vector<fs::path> CorruptCopies(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with("prefs.db.corrupt-")) found.push_back(entry.path());
    }
    return found;
}

// Every test points the data folder at a fresh temporary folder and captures the log.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetSink([this](const std::string& message, const std::string&, engine::LogType) {
            lines_.push_back(message);
        });
        DataFolder::Set(dir_.Path());
    }
    void TearDown() override {
        // Closed while the sink is still in place, so anything logged by closing reaches lines_,
        // and before the temporary folder is deleted. The sink goes next because it holds a
        // pointer to this fixture.
        PlayerPrefs::Close();
        engine::Log::SetSink({});
    }

    testsupport::TempDir dir_;
    std::vector<std::string> lines_;
};

TEST_F(PlayerPrefsTest, ValuesRoundTripThroughTheFile) {
    // The length is given so that the string keeps its middle zero byte and the b after it;
    // without it the value would be just "a".
    const std::string withNul("a\0b", 3);
    PlayerPrefs::SetInt("min", std::numeric_limits<std::int32_t>::min());
    PlayerPrefs::SetInt("max", std::numeric_limits<std::int32_t>::max());
    PlayerPrefs::SetFloat("tenth", 0.1f);
    PlayerPrefs::SetFloat("inf", -std::numeric_limits<float>::infinity());
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    PlayerPrefs::SetString("text", "金币 1.99K");
    PlayerPrefs::SetString("empty", "");
    PlayerPrefs::SetString("nul", withNul);
    PlayerPrefs::SetString("", "empty key");
    PlayerPrefs::SetInt("changed", 1);
    PlayerPrefs::SetInt("changed", 2);

    // Closing forces the reads below to reopen the file, so they show what was stored and not what
    // was held in memory.
    PlayerPrefs::Close();
    ASSERT_TRUE(fs::exists(dir_.Path() / "prefs.db"));

    EXPECT_EQ(PlayerPrefs::GetInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(PlayerPrefs::GetInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(PlayerPrefs::GetFloat("tenth"), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat("inf"), -std::numeric_limits<float>::infinity());
    // NaN differs from itself, so it needs isnan. The default of 1 keeps a lost key from passing
    // as a stored NaN.
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan", 1.f)));
    EXPECT_EQ(PlayerPrefs::GetString("text"), "金币 1.99K");
    // The non-empty default tells a stored empty string from a missing key.
    EXPECT_EQ(PlayerPrefs::GetString("empty", "default"), "");
    EXPECT_EQ(PlayerPrefs::GetString("nul"), withNul);
    EXPECT_EQ(PlayerPrefs::GetString(""), "empty key");
    EXPECT_EQ(PlayerPrefs::GetInt("changed"), 2);
    EXPECT_TRUE(PlayerPrefs::IsPersistent());
    // The message after the check is evaluated only on failure, so front() is not called on an
    // empty list.
    EXPECT_TRUE(lines_.empty()) << lines_.front();
}

TEST_F(PlayerPrefsTest, MissingAndDeletedKeysGiveTheDefaults) {
    EXPECT_EQ(PlayerPrefs::GetInt("Level", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("f", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("s", "none"), "none");
    // Asking with a default does not store that default, so the key is still missing after the
    // read above.
    EXPECT_FALSE(PlayerPrefs::HasKey("Level"));

    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("b", "x");
    PlayerPrefs::SetFloat("c", 1.f);
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));
    PlayerPrefs::DeleteKey("a");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("a", 9), 9);
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
    EXPECT_TRUE(lines_.empty());
}

// Values are not converted between types: the string "7" does not read as the int 7. The caller
// gets its default, and the log line names the key and the type that is stored.
TEST_F(PlayerPrefsTest, ReadingAnotherTypeGivesTheDefaultAndOneLogLine) {
    PlayerPrefs::SetInt("int", 5);
    PlayerPrefs::SetFloat("float", 1.5f);
    PlayerPrefs::SetString("string", "7");
    // A type written last wins: the key no longer reads as its first type.
    PlayerPrefs::SetInt("retyped", 3);
    PlayerPrefs::SetString("retyped", "3");

    struct Case { const char* key; const char* readAs; const char* stored; };
    const Case cases[] = {
        {"int", "float", "holds an int"},     {"int", "string", "holds an int"},
        {"float", "int", "holds a float"},    {"string", "int", "holds a string"},
        {"string", "float", "holds a string"}, {"retyped", "int", "holds a string"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " as " + c.readAs);
        lines_.clear();
        // Made a string so that the comparisons below compare text; two char pointers would be
        // compared by address.
        std::string readAs = c.readAs;
        if (readAs == "int") {
            // The default -4 matches no stored value, so getting it back proves that the default
            // was used.
            EXPECT_EQ(PlayerPrefs::GetInt(c.key, -4), -4);
        } else if (readAs == "float") {
            EXPECT_EQ(PlayerPrefs::GetFloat(c.key, -4.f), -4.f);
        } else {
            EXPECT_EQ(PlayerPrefs::GetString(c.key, "d"), "d");
        }
        ASSERT_EQ(lines_.size(), 1u);
        EXPECT_NE(lines_[0].find(std::string("\"") + c.key + "\""), std::string::npos) << lines_[0];
        EXPECT_NE(lines_[0].find(c.stored), std::string::npos) << lines_[0];
    }
    EXPECT_EQ(PlayerPrefs::GetString("retyped"), "3");
}

// A database file whose header is sound but one of whose pages is overwritten.
std::string DamagedDatabase(const fs::path& scratch) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(scratch.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db,
                 "PRAGMA page_size=4096; CREATE TABLE t(x); WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 "
                 "FROM n WHERE i < 200) INSERT INTO t SELECT randomblob(300) FROM n;",
                 nullptr, nullptr, nullptr);
    sqlite3_close(db);
    std::string bytes = ReadFile(scratch);
    EXPECT_GT(bytes.size(), 4u * 4096);
    // Overwrites bytes 8192 to 12287, the third page. The first page, with the file header and the
    // schema, stays intact, so the file still opens as a database.
    for (std::size_t i = 2 * 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
    return bytes;
}

TEST_F(PlayerPrefsTest, DamagedFileIsMovedAsideAndAFreshOneUsed) {
    testsupport::TempDir scratch;
    struct Case { const char* name; std::string bytes; };
    const Case cases[] = {
        {"not a database", std::string(5000, 'g')},
        {"damaged page", DamagedDatabase(scratch.Path() / "damaged.db")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir folder;
        DataFolder::Set(folder.Path());
        engine::Clock::SetFixed(1700000000000);
        WriteFile(folder.Path() / "prefs.db", c.bytes);
        // The leftover log makes the file look uncleanly closed, which brings on the full check
        // that finds the damaged page at opening. The next test shows the same damage going
        // unnoticed when there is no log.
        WriteFile(folder.Path() / "prefs.db-wal", "stale log");
        lines_.clear();

        PlayerPrefs::SetInt("Level", 4);
        EXPECT_EQ(PlayerPrefs::GetInt("Level"), 4);
        EXPECT_TRUE(PlayerPrefs::IsPersistent());
        // Moving two files gives one line in all.
        ASSERT_EQ(lines_.size(), 1u);
        EXPECT_NE(lines_[0].find("moved aside"), std::string::npos) << lines_[0];

        // The file and its write-ahead log are moved aside as they were found.
        const auto aside = folder.Path() / "prefs.db.corrupt-1700000000";
        EXPECT_EQ(ReadFile(aside), c.bytes);
        EXPECT_EQ(ReadFile(aside.string() + "-wal"), "stale log");

        PlayerPrefs::Close();
        EXPECT_EQ(PlayerPrefs::GetInt("Level"), 4);
        EXPECT_EQ(lines_.size(), 1u);  // the fresh file opens quietly
        // Closes the store before this round's folder is deleted at the end of the loop body.
        PlayerPrefs::Close();
    }
}

TEST_F(PlayerPrefsTest, ACleanlyClosedFileOpensWithoutTheFullCheckAndDamageFoundLaterIsMovedAside) {
    // The 200 values of 300 characters make the table too big for one page, as the damage done
    // further down needs.
    for (int i = 0; i < 200; ++i) PlayerPrefs::SetString(std::string("s").append(std::to_string(i)), std::string(300, 'v'));
    PlayerPrefs::Close();
    const fs::path file = dir_.Path() / "prefs.db";
    ASSERT_FALSE(fs::exists(file.string() + "-wal")) << "closing folds the log into the file";

    // Damage in a table that is not ours goes unseen when the file was closed cleanly: the open
    // reads only what it needs.
    testsupport::TempDir scratch;
    const std::string foreign = DamagedDatabase(scratch.Path() / "foreign.db");
    WriteFile(file, foreign);
    EXPECT_EQ(PlayerPrefs::GetInt("Level", 3), 3);
    EXPECT_TRUE(PlayerPrefs::IsPersistent());
    EXPECT_TRUE(lines_.empty()) << lines_[0];
    EXPECT_TRUE(CorruptCopies(dir_.Path()).empty());
    PlayerPrefs::Close();

    // Our own table damaged: the read that finds it fails with a log line, and the next call checks
    // the file in full and moves it aside as it was.
    fs::remove(file);
    for (int i = 0; i < 200; ++i) PlayerPrefs::SetString(std::string("s").append(std::to_string(i)), std::string(300, 'v'));
    PlayerPrefs::Close();
    std::string bytes = ReadFile(file);
    ASSERT_GT(bytes.size(), 4u * 4096);
    // Overwrites bytes 4096 to 8191, the second page. The file was closed cleanly, so opening it
    // does not notice, and the first read through the table does.
    for (std::size_t i = 4096; i < 2 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);  // the table's root
    WriteFile(file, bytes);
    engine::Clock::SetFixed(1700000000000);
    lines_.clear();
    EXPECT_EQ(PlayerPrefs::GetString("s1", "gone"), "gone");
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_NE(lines_[0].find("GetString(\"s1\") failed"), std::string::npos) << lines_[0];
    // The failed read above only reported the trouble. This call does the recovery and then writes
    // into the fresh file, hence the second log line.
    PlayerPrefs::SetInt("Level", 5);
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 5);
    EXPECT_TRUE(PlayerPrefs::IsPersistent());
    ASSERT_EQ(lines_.size(), 2u);
    EXPECT_NE(lines_[1].find("moved aside"), std::string::npos) << lines_[1];
    // The copy equals the damaged bytes exactly, so neither the failed read nor the check wrote to
    // the file.
    EXPECT_EQ(ReadFile(dir_.Path() / "prefs.db.corrupt-1700000000"), bytes);
}

TEST(PlayerPrefsExit, ANormalExitClosesTheFileCleanly) {
    testsupport::TempDir dir;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DataFolder::Set(dir.Path());
        PlayerPrefs::SetInt("Level", 9);
        // std::exit runs the exit handlers, which is where the store gets closed; _exit would skip
        // them. It does not unwind the stack, so the child's copy of dir is not destroyed and the
        // folder is still there for the parent's checks. Status 2 means the settings were held in
        // memory only.
        std::exit(PlayerPrefs::IsPersistent() ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(fs::exists(dir.Path() / "prefs.db"));
    EXPECT_FALSE(fs::exists(dir.Path() / "prefs.db-wal")) << "left as after a crash: the next open would check it all";
}

// Both copies want the same name because the clock stands still. The second gets "-2" appended
// instead of replacing the first.
TEST_F(PlayerPrefsTest, SecondDamagedFileInTheSameSecondKeepsTheFirstCopy) {
    engine::Clock::SetFixed(1700000000000);
    WriteFile(dir_.Path() / "prefs.db", "first damaged file");
    PlayerPrefs::SetInt("Level", 1);
    PlayerPrefs::Close();
    WriteFile(dir_.Path() / "prefs.db", "second damaged file");
    PlayerPrefs::SetInt("Level", 2);

    EXPECT_EQ(ReadFile(dir_.Path() / "prefs.db.corrupt-1700000000"), "first damaged file");
    EXPECT_EQ(ReadFile(dir_.Path() / "prefs.db.corrupt-1700000000-2"), "second damaged file");
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 2);
    EXPECT_EQ(lines_.size(), 2u);
}

TEST_F(PlayerPrefsTest, UnusableFolderKeepsSettingsInMemoryWithOneLogLine) {
    WriteFile(dir_.Path() / "file", "x");
    // The folder lies below a regular file, so it cannot be created whatever rights the user has.
    DataFolder::Set(dir_.Path() / "file" / "data");

    EXPECT_EQ(PlayerPrefs::GetInt("Sound", 1), 1);
    PlayerPrefs::SetInt("Sound", 0);
    PlayerPrefs::SetString("Coin", "12");
    EXPECT_EQ(PlayerPrefs::GetInt("Sound", 1), 0);
    EXPECT_EQ(PlayerPrefs::GetString("Coin"), "12");
    EXPECT_FALSE(PlayerPrefs::IsPersistent());
    // The first read reports the problem, and the four calls after it stay silent.
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_NE(lines_[0].find("kept in memory"), std::string::npos) << lines_[0];

    // A usable folder set later is picked up by the next call.
    DataFolder::Set(dir_.Path() / "good");
    EXPECT_TRUE(PlayerPrefs::IsPersistent());
    // Values held in memory are not carried over into the file once a usable folder is found.
    EXPECT_FALSE(PlayerPrefs::HasKey("Sound"));
    EXPECT_EQ(lines_.size(), 1u);
}

TEST_F(PlayerPrefsTest, StoreFollowsTheDataFolder) {
    testsupport::TempDir other;
    PlayerPrefs::SetInt("where", 1);
    DataFolder::Set(other.Path());
    EXPECT_FALSE(PlayerPrefs::HasKey("where"));
    PlayerPrefs::SetInt("where", 2);
    EXPECT_TRUE(fs::exists(other.Path() / "prefs.db"));
    DataFolder::Set(dir_.Path());
    // Returning to the first folder finds the first value, so the switch neither moved nor
    // overwrote it.
    EXPECT_EQ(PlayerPrefs::GetInt("where"), 1);
}

TEST_F(PlayerPrefsTest, WriteThatCannotBeMadeIsLoggedAndKeepsTheOldValue) {
    // This write also creates the database, which the second connection below needs in order to
    // lock it.
    PlayerPrefs::SetInt("Level", 1);
    // Another program holds the write lock past the busy time-out.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir_.Path() / "prefs.db").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    // This call waits for the whole busy time-out before it gives up, so the test takes at least
    // that long.
    PlayerPrefs::SetInt("Level", 2);
    ASSERT_EQ(lines_.size(), 1u);
    EXPECT_NE(lines_[0].find("SetInt(\"Level\") failed"), std::string::npos) << lines_[0];
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 1);  // readers are not blocked in write-ahead mode

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // A failed write leaves the store usable: the next one goes through to the file and logs
    // nothing.
    PlayerPrefs::SetInt("Level", 3);
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 3);
    EXPECT_EQ(lines_.size(), 1u);
}

// The child only touches sqlite, write() and _exit: safe after fork in a test process.
[[noreturn]] void WriteUntilKilled(int reportFd) {
    if (!PlayerPrefs::IsPersistent()) _exit(2);
    for (std::int32_t i = 0;; ++i) {
        const std::string index = std::to_string(i);
        PlayerPrefs::SetInt("k" + index, i);
        PlayerPrefs::SetString("s" + index, "value " + index + std::string(200, '.'));
        if (write(reportFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(3);
    }
}

// Kills a writing process at a random point and checks that every index it reported can be read
// back. Writes made after the last report are not checked, since they may or may not have
// completed.
TEST(PlayerPrefsKill, EveryReportedWriteSurvivesSigkill) {
    const auto seed = static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count());
    ::testing::Test::RecordProperty("seed", std::to_string(seed));
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> stopAfter(1, 2500);

    for (int round = 0; round < 4; ++round) {
        testsupport::TempDir dir;
        DataFolder::Set(dir.Path());
        // No SQLite connection may be carried across fork, so the store is closed first. The child
        // opens its own, and the parent stays away from PlayerPrefs until the child is dead.
        PlayerPrefs::Close();
        const int stop = stopAfter(random);
        SCOPED_TRACE("round " + std::to_string(round) + ", kill after " + std::to_string(stop) + " reports");

        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriteUntilKilled(fds[1]);
        }
        // The parent must give up its write end. Otherwise the pipe would not reach its end when
        // the child dies, and the draining loop below would block forever.
        close(fds[1]);

        std::vector<std::int32_t> reported;
        auto readReport = [&] {
            std::int32_t index = 0;
            std::size_t got = 0;
            // A read may return fewer bytes than asked for, so it repeats until the index is
            // complete. At the end of the pipe or on an error it gives false and drops any partial
            // index.
            while (got < sizeof index) {
                ssize_t n = read(fds[0], reinterpret_cast<char*>(&index) + got, sizeof index - got);
                if (n <= 0) return false;
                got += static_cast<std::size_t>(n);
            }
            reported.push_back(index);
            return true;
        };
        while (static_cast<int>(reported.size()) < stop && readReport()) {}
        // The child keeps writing while the parent counts. With a stop of 100, for instance, 130
        // reports may have been made by now, and all 130 are checked below.
        kill(child, SIGKILL);
        while (readReport()) {}  // reports already in the pipe were made before the kill
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A child that ended by its own exit fails here. On Linux the raw status holds the exit
        // code times 256, so exit code 2 shows as 512.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
        ASSERT_GE(static_cast<int>(reported.size()), stop);

        for (std::size_t i = 0; i < reported.size(); ++i) {
            // Reports must run from 0 upwards without gaps, which lets the loop counter serve as
            // the key number.
            ASSERT_EQ(reported[i], static_cast<std::int32_t>(i));
            const std::string index = std::to_string(i);
            // This first read opens the file the killed process left behind. The default -1 cannot
            // be mistaken for a value, since the writer starts at 0.
            ASSERT_EQ(PlayerPrefs::GetInt("k" + index, -1), static_cast<std::int32_t>(i));
            ASSERT_EQ(PlayerPrefs::GetString("s" + index), "value " + index + std::string(200, '.'));
        }
        EXPECT_TRUE(PlayerPrefs::IsPersistent());
        // A sudden kill must not be taken for damage: the file is used on and nothing is moved
        // aside.
        EXPECT_TRUE(CorruptCopies(dir.Path()).empty());
        PlayerPrefs::Close();
    }
}

} // namespace
