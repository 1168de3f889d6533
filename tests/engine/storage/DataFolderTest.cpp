/*
 * Checks how the data folder is chosen, created and reported when it cannot be created. The folder
 * setting is static, and an empty path returns it to the default taken from the environment.
 * Choosing a folder does not touch the disk; asking for its path does.
 */
#include "engine/storage/DataFolder.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

namespace {

using engine::DataFolder;

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string, because the pointer from getenv may become
        // invalid once setenv runs.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Kept as a bare pointer, so the name must outlive the object; the callers pass literals.
    const char* name_;
    // Empty means the variable was not set, which the destructor restores differently from a
    // variable set to an empty string.
    std::optional<std::string> old_;
};

TEST(DataFolder, DefaultFollowsXdgDataHomeThenHome) {
    testsupport::TempDir xdg, home;
    struct Case { const char* xdg; std::filesystem::path expected; };
    const Case cases[] = {
        {xdg.Path().c_str(), xdg.Path() / "minigames"},
        {nullptr, home.Path() / ".local/share/minigames"},
        {"", home.Path() / ".local/share/minigames"},
        {"relative/data", home.Path() / ".local/share/minigames"},  // not absolute: ignored
    };
    ScopedEnv homeEnv("HOME", home.Path().c_str());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdg);
        // This has to follow the environment change, so that the next Path() resolves under the
        // new values.
        DataFolder::Set({});  // the default is resolved again after a reset
        EXPECT_EQ(DataFolder::Path(), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    }
}

TEST(DataFolder, SetCreatesOnDemandAndRaisesTheGeneration) {
    testsupport::TempDir dir;
    auto before = DataFolder::Generation();
    DataFolder::Set(dir.Path() / "a" / "b");
    EXPECT_GT(DataFolder::Generation(), before);
    // Nothing exists yet after Set. The Path() call below then creates both missing levels, a and
    // b.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "a"));
    EXPECT_EQ(DataFolder::Path(), dir.Path() / "a" / "b");
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "a" / "b"));
}

TEST(DataFolder, FolderThatCannotBeCreatedIsReportedByCreateOnly) {
    testsupport::TempDir dir;
    std::ofstream(dir.Path() / "file") << "x";
    DataFolder::Set(dir.Path() / "file" / "data");  // below a regular file: fails even for root
    // Path() gives the chosen folder even though creating it failed. A caller that needs to know
    // about the failure has to use Create() and look at its error.
    EXPECT_EQ(DataFolder::Path(), dir.Path() / "file" / "data");
    auto created = DataFolder::Create();
    ASSERT_FALSE(created);
    EXPECT_NE(created.error().find("cannot create the data folder"), std::string::npos);
}

} // namespace
