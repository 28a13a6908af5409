/*
 * Reads the language tables that map keys to texts, copies them between folders and looks up
 * picture names in them. One fixed list of file names drives both loading and copying, so a new
 * language has to be added there. `loadStringTables` hands each file's raw bytes to
 * `parseStringTable`, whose tables `pictureNameFor` then searches.
 */
#include "StringTables.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace assetgen {

namespace fs = std::filesystem;

namespace {

// Only a backslash followed by n is changed; any other backslash, even one at the very end, stays
// as it is.
std::string unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

StringTable parseStringTable(const std::string& file, const std::string& bytes) {
    StringTable table;
    // "string_xx.lng" -> "xx"
    constexpr size_t kPrefix = 7;
    const size_t dot = file.rfind('.');
    if (file.size() > kPrefix) {
        // For "string_zh-Hans.lng" the dot is at 14, so 7 characters are taken: "zh-Hans". Without
        // a dot after the prefix the rest of the name is used.
        table.language = file.substr(
            kPrefix, dot == std::string::npos || dot < kPrefix ? std::string::npos : dot - kPrefix);
    }
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = start;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\0')
            ++end;
        const std::string line = bytes.substr(start, end - start);
        const size_t bars = line.find("||");
        if (!line.empty()) {
            // Splits at the first "||" only: "a||b||c" gives key "a" and value "b||c". A line
            // without bars becomes a key with an empty value.
            table.texts[unescape(line.substr(0, bars))] =
                bars == std::string::npos ? std::string() : unescape(line.substr(bars + 2));
        }
        start = end + 1;
    }
    return table;
}

const std::vector<std::string>& stringTableFiles() {
    static const std::vector<std::string> files = {"string_en.lng", "string_ko.lng", "string_ja.lng",
                                                   "string_zh-Hans.lng"};
    return files;
}

std::vector<StringTable> loadStringTables(const fs::path& dir) {
    std::vector<StringTable> tables;
    for (const std::string& name : stringTableFiles()) {
        std::ifstream in(dir / name, std::ios::binary);
        if (!in)
            continue;
        std::ostringstream bytes;
        bytes << in.rdbuf();
        tables.push_back(parseStringTable(name, bytes.str()));
    }
    return tables;
}

bool copyStringTables(const fs::path& from, const fs::path& to, std::string& error) {
    std::error_code ec;
    for (const std::string& name : stringTableFiles()) {
        // A table that is absent is no error, so a folder with only some languages copies
        // successfully.
        if (!fs::exists(from / name, ec))
            continue;
        fs::copy_file(from / name, to / name, fs::copy_options::overwrite_existing, ec);
        // Stops at the first failure; tables copied before it stay in `to`.
        if (ec) {
            error = "cannot copy " + name + ": " + ec.message();
            return false;
        }
    }
    return true;
}

std::string pictureNameFor(const StringTable& table, const std::string& key) {
    const auto it = table.texts.find(key);
    if (it == table.texts.end())
        return key;
    const std::string& name = it->second;
    // The length test comes first because the subtraction in the suffix test would wrap on a
    // shorter name. A value such as "ui/logo.png" has a separator, so the key is returned instead.
    const bool plain = name.size() > 4 && name.size() < 128 &&
                       name.compare(name.size() - 4, 4, ".png") == 0 &&
                       name.find_first_of("/\\\r\n") == std::string::npos && name[0] != '.';
    return plain ? name : key;
}

}  // namespace assetgen
