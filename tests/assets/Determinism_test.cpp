// Two runs of the generator write byte-identical asset trees.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The asset generator is run twice into sibling folders, each result is read into memory as a map
// from relative path to file contents, and the two maps are compared. Keys leave out the output
// folder, so a file in run 0 and its twin in run 1 share the same key.
std::map<std::string, std::string> readTree(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file())
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[fs::relative(entry.path(), dir).string()] = bytes.str();
    }
    return files;
}

TEST(Determinism, TwoRunsWriteTheSameBytes) {
    const fs::path base = fs::temp_directory_path() / ("sw-assetgen-" + std::to_string(::getpid()));
    // A process id can come round again, so a folder left by an earlier process is cleared first.
    fs::remove_all(base);
    fs::create_directories(base);
    std::map<std::string, std::string> trees[2];
    for (int run = 0; run < 2; ++run) {
        const fs::path out = base / std::to_string(run);
        const std::string command = std::string("\"") + SW_ASSETGEN_PATH + "\" --quiet --out \"" +
                                    out.string() + "\" --source \"" + SW_SOURCE_ASSET_DIR + "\"";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        trees[run] = readTree(out);
    }
    fs::remove_all(base);
    // Two empty trees would compare as equal; two known files prove that something was generated.
    ASSERT_TRUE(trees[0].count("imgAll.png") && trees[0].count("sound/wavMatched.ogg"));
    // Equal counts, together with finding each name of the first tree in the second, mean that
    // neither has an extra file.
    EXPECT_EQ(trees[0].size(), trees[1].size());
    for (const auto& [name, bytes] : trees[0]) {
        const auto other = trees[1].find(name);
        ASSERT_NE(other, trees[1].end()) << name;
        // Comparing inside EXPECT_TRUE keeps binary contents out of the failure message.
        EXPECT_TRUE(bytes == other->second) << name << " differs between runs";
    }
}

}  // namespace
