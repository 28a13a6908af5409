#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "FaultyFileSystem.h"
#include "engine/core/FileSystem.h"
#include "engine/core/FileUtils.h"
#include "engine/core/SettingsStore.h"
#include "state/KGlobalData.h"
#include "state/MyData.h"
#include "state/SaveCodec.h"
#include "state/StagePayment.h"

// A fresh writable directory per test, the settings store in it, a counting file system installed
// and g_Data's stored parts back at their defaults.
class PersistFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A memory file system keeps the many saves of these tests quick where there is one.
        const std::filesystem::path base =
            std::getenv("TMPDIR") == nullptr && std::filesystem::is_directory("/dev/shm")
                ? std::filesystem::path("/dev/shm")
                : std::filesystem::temp_directory_path();
        std::string pattern = (base / "sw-persist-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        engine::FileSystem::setCurrent(&fs);
        engine::FileUtils::shared().setWritablePath(dir);
        engine::SettingsStore::shared().open(path("Settings.xml"));
        ResetGlobalData();
    }

    void TearDown() override {
        engine::SettingsStore::shared().open(path("Settings.xml"));
        engine::FileSystem::setCurrent(nullptr);
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
        std::filesystem::remove_all(dir);
    }

    // g_Data as the program starts (the parts that are saved or that the loaders set).
    static void ResetGlobalData() {
        SetProgress(g_Data, stProgress{});
        g_Data.savedBody = stPuzzleBody{};
        g_Data.savedGameExists = 0;
        g_Data.saveGameVersion = 0;
        g_Data.recordVersion = 0;
        g_Data.progressLoaded = 0;
        g_Data.gameLoadDone = 0;
        g_Data.difficulty = DIFFICULTY_NORMAL;
        g_Data.screenScale = 1.5f;
        holdStagePayment(0);  // a test stopped before its stage start leaves no gold held for the next
    }

    // Forgets what the settings store holds in memory, as a restart does.
    static void RestartSettings() {
        engine::SettingsStore& s = engine::SettingsStore::shared();
        s.open(s.path());
    }

    std::string path(const std::string& name) const { return dir + "/" + name; }
    bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }
    std::string read(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path(name), std::ios::binary | std::ios::trunc) << bytes;
    }

    std::string dir;
    FaultyFileSystem fs;
};
