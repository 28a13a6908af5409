/*
 * Checks how the default writable folder follows from the application's name and the environment:
 * XDG_DATA_HOME first, then .local/share under HOME, and no folder when neither is set. Name and
 * environment belong to the whole process, so ScopedEnv and the fixture's TearDown put them back.
 */
#include "engine/core/AppIdentity.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "PersistFixture.h"
#include "engine/core/FileUtils.h"

namespace {

// Sets an environment variable for the test's lifetime (unset when value is empty).
class ScopedEnv {
public:
    // Keeps the name pointer, not a copy, so the name must outlive the object; string literals do.
    // The old value is copied, since setenv may invalidate what getenv returned.
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        set(value.empty() ? std::nullopt : std::optional<std::string>(value));
    }
    ~ScopedEnv() { set(old_); }

private:
    void set(const std::optional<std::string>& value) {
        if (value) {
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    const char* name_;
    // Empty means the variable was not set before, and the destructor then unsets it instead of
    // leaving an empty string.
    std::optional<std::string> old_;
};

class AppIdentityTest : public PersistFixture {
protected:
    void TearDown() override {
        engine::setAppIdentity(saved_);
        PersistFixture::TearDown();
    }
    void useName(const std::string& name) {
        engine::AppIdentity identity = saved_;
        identity.name = name;
        engine::setAppIdentity(identity);
    }
    // The default writable folder, worked out afresh.
    static std::string defaultFolder() {
        // An empty path drops the fixed folder, so the next call has to work out the default.
        engine::FileUtils::shared().setWritablePath("");
        return engine::FileUtils::shared().writablePath();
    }
    // Read when the fixture is built, before a test body can change the name.
    const engine::AppIdentity saved_ = engine::appIdentity();
};

TEST_F(AppIdentityTest, TheDefaultWritableFolderIsNamedByTheApplication) {
    useName("sw-identity-test");
    {
        ScopedEnv xdg("XDG_DATA_HOME", dir + "/xdg");
        EXPECT_EQ(defaultFolder(), dir + "/xdg/sw-identity-test");
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "");
        ScopedEnv home("HOME", dir);
        EXPECT_EQ(defaultFolder(), dir + "/.local/share/sw-identity-test");
        EXPECT_TRUE(std::filesystem::is_directory(dir + "/.local/share/sw-identity-test"));
    }
    // Without either there is no folder: none is made in the current one, and nothing is saved.
    {
        ScopedEnv xdg("XDG_DATA_HOME", "");
        ScopedEnv home("HOME", "");
        // The current folder is process-wide too. The test moves into an empty one, so any stray
        // folder or file would show up there, and moves back afterwards.
        const std::filesystem::path before = std::filesystem::current_path();
        std::filesystem::create_directory(dir + "/cwd");
        std::filesystem::current_path(dir + "/cwd");
        EXPECT_EQ(defaultFolder(), "");
        EXPECT_EQ(engine::FileUtils::shared().writablePathFor("SaveGData.bin"), "");
        EXPECT_FALSE(engine::FileUtils::shared().writeFileAtomic(
            engine::FileUtils::shared().writablePathFor("SaveGData.bin"), "data", false, 0600));
        EXPECT_TRUE(std::filesystem::is_empty(dir + "/cwd"));
        std::filesystem::current_path(before);
    }
    // Without a name the engine invents none: the current folder.
    useName("");
    EXPECT_EQ(defaultFolder(), ".");
}

}  // namespace
