#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace assetgen {

// One language's string table, as far as the generator needs it.
struct StringTable {
    std::string language;                      // "en"
    std::map<std::string, std::string> texts;  // key -> value, later lines win
};

// Reads "key||value" lines (line feed or zero byte ends a line; backslash-n is a line break).
StringTable parseStringTable(const std::string& file, const std::string& bytes);

// The four tables the game loads, in the order en, ko, ja, zh-Hans; missing files are skipped.
std::vector<StringTable> loadStringTables(const std::filesystem::path& dir);

// The file names the game may load, in table order.
const std::vector<std::string>& stringTableFiles();

// Copies every table file that exists in `from` into `to`.
bool copyStringTables(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error);

// The picture file a table names under `key` (a key such as "zelLogo.png"); the key itself when the
// table lacks it or names something that is not a plain ".png" file name.
std::string pictureNameFor(const StringTable& table, const std::string& key);

}  // namespace assetgen
