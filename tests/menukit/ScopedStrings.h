#pragma once

// Replaces the loaded string table with the given lines for one test and loads the shipped table
// again afterwards. The table is read from a folder of its own, with the asset root pointed there only
// while it loads.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/DeviceLanguage.h"
#include "engine/core/FileUtils.h"
#include "state/KDataBase.h"

class ScopedStrings {
public:
    explicit ScopedStrings(const std::string& lines) {
        char pattern[] = "/tmp/sw-strings-XXXXXX";
        if (mkdtemp(pattern)) {
            dir_ = pattern;
        }
        engine::setDeviceLanguage("en");
        std::ofstream(dir_ + "/string_en.lng", std::ios::binary) << lines;
        load(dir_);
    }
    ~ScopedStrings() {
        load(SW_TEST_ASSET_DIR);
        engine::setDeviceLanguage("");
        std::filesystem::remove_all(dir_);
    }
    ScopedStrings(const ScopedStrings&) = delete;
    ScopedStrings& operator=(const ScopedStrings&) = delete;

private:
    static void load(const std::string& root) {
        engine::FileUtils& files = engine::FileUtils::shared();
        const std::string previous = files.assetRoot();
        files.setAssetRoot(root);
        KDataBase::sharedDataBase()->init();
        files.setAssetRoot(previous.empty() ? std::string(SW_TEST_ASSET_DIR) : previous);
    }

    std::string dir_;
};
