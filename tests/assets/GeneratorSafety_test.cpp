// The generator replaces its output folder as a whole, so it must never take a folder that is not
// one of its own asset trees.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

int runGenerator(const fs::path& out) {
    const std::string command = std::string("\"") + SW_ASSETGEN_PATH + "\" --quiet --out \"" + out.string() +
                                "\" --source \"" + SW_SOURCE_ASSET_DIR + "\" 2>/dev/null";
    return std::system(command.c_str());
}

TEST(GeneratorSafety, LeavesAFolderOfOtherFilesAlone) {
    const fs::path dir = fs::temp_directory_path() / ("sw-not-assets-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "notes.txt") << "keep me";
    EXPECT_NE(runGenerator(dir), 0);
    std::ifstream in(dir / "notes.txt");
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "keep me");
    EXPECT_FALSE(fs::exists(dir / "imgAll.plist"));
    fs::remove_all(dir);
}

TEST(GeneratorSafety, LeavesAFileInThePlaceOfTheFolderAlone) {
    const fs::path file = fs::temp_directory_path() / ("sw-a-file-" + std::to_string(::getpid()));
    std::ofstream(file) << "keep me";
    EXPECT_NE(runGenerator(file), 0);
    EXPECT_TRUE(fs::is_regular_file(file));
    fs::remove(file);
}

}  // namespace
