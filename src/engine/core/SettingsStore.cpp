/*
 * Keeps typed settings in a map and moves them to and from an XML file. Opening a store fills the
 * map through parse(), the typed getters and setters then work on memory alone, and flush() hands
 * the text from serialize() to FileUtils. The dirty flag ties these together: set() raises it on a
 * real change, and only a successful write or a new open() lowers it. There is no locking, so
 * callers on several threads must take turns.
 */
#include "engine/core/SettingsStore.h"

#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <pugixml.hpp>

#include "engine/core/FileUtils.h"

namespace engine {

namespace {

// One MiB; readFileChecked treats a longer file as unreadable and goes on to the backup.
constexpr size_t kMaxSettingsBytes = 1 << 20;
constexpr const char* kRootName = "settings";

// Accepts the text only when the number uses up all of it: "12" passes, while "12a", an empty
// string and a value too large for T fail.
template <class T>
bool parseNumber(const char* text, T& out) {
    const char* end = text + std::char_traits<char>::length(text);
    const auto [ptr, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && ptr == end && ptr != text;
}

// Floats are stored as their bit pattern in hex beside nothing else, so every value (also NaN and
// the infinities) comes back exactly.
std::string floatText(float value) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%08x", std::bit_cast<uint32_t>(value));
    return buffer;
}

// Reverses floatText: "3f800000" gives 1.0. Exactly eight digits are required, so a shortened
// "3f8" is refused instead of being read as some other tiny number.
bool parseFloatText(const char* text, float& out) {
    uint32_t bits = 0;
    const char* end = text + std::char_traits<char>::length(text);
    const auto [ptr, ec] = std::from_chars(text, end, bits, 16);
    if (ec != std::errc() || ptr != end || end - text != 8) {
        return false;
    }
    out = std::bit_cast<float>(bits);
    return true;
}

}  // namespace

SettingsStore& SettingsStore::shared() {
    static SettingsStore store(FileUtils::shared().writablePathFor("Settings.xml"));
    return store;
}

SettingsStore::SettingsStore(std::string path) {
    open(std::move(path));
}

SettingsStore::~SettingsStore() {
    // Last chance for values set after the final save point; a failure here has nobody to tell.
    flush();
}

void SettingsStore::open(std::string path) {
    path_ = std::move(path);
    values_.clear();
    dirty_ = false;
    // parse() doubles as the acceptance test and fills values_ as it goes. When it refuses the
    // main file, the same callback runs on the backup, and since parse() clears the map first,
    // nothing from the refused file remains.
    const std::optional<std::string> text = FileUtils::shared().readFileChecked(
        path_, kMaxSettingsBytes, [this](std::string_view bytes) { return parse(bytes, values_); });
    if (!text) {
        values_.clear();
    }
}

// The stored type must match exactly, with no conversion: a key saved with setInt gives getFloat
// its default.
template <class T>
T SettingsStore::get(const std::string& key, T defaultValue) const {
    const auto it = values_.find(key);
    if (it == values_.end() || !std::holds_alternative<T>(it->second)) {
        return defaultValue;
    }
    return std::get<T>(it->second);
}

bool SettingsStore::getBool(const std::string& key, bool defaultValue) const {
    return get(key, defaultValue);
}
int SettingsStore::getInt(const std::string& key, int defaultValue) const {
    return get(key, defaultValue);
}
float SettingsStore::getFloat(const std::string& key, float defaultValue) const {
    return get(key, defaultValue);
}

void SettingsStore::set(const std::string& key, Value value) {
    // try_emplace leaves an existing entry alone, so the old value can still be compared below. A
    // new key always counts as a change, even when its value equals the default a getter would
    // return.
    auto [it, inserted] = values_.try_emplace(key, value);
    if (!inserted) {
        // Compare bit patterns so that setting NaN twice is not a change, and 0.0 vs -0.0 is.
        const bool same =
            it->second.index() == value.index() &&
            (std::holds_alternative<float>(value) ? std::bit_cast<uint32_t>(std::get<float>(it->second)) ==
                                                        std::bit_cast<uint32_t>(std::get<float>(value))
                                                  : it->second == value);
        if (same) {
            return;
        }
        it->second = value;
    }
    dirty_ = true;
}

void SettingsStore::setBool(const std::string& key, bool value) {
    set(key, value);
}
void SettingsStore::setInt(const std::string& key, int value) {
    set(key, value);
}
void SettingsStore::setFloat(const std::string& key, float value) {
    set(key, value);
}

bool SettingsStore::flush() {
    if (!dirty_) {
        return true;
    }
    // On failure dirty_ stays set, so the next flush, or the destructor, tries again.
    if (!FileUtils::shared().writeFileAtomic(path_, serialize(values_), true)) {
        return false;
    }
    dirty_ = false;
    return true;
}

std::string SettingsStore::serialize(const Values& values) {
    pugi::xml_document doc;
    pugi::xml_node root = doc.append_child(kRootName);
    // The map is ordered by key, so equal values give the same text each time.
    for (const auto& [key, value] : values) {
        pugi::xml_node entry;
        if (std::holds_alternative<bool>(value)) {
            entry = root.append_child("bool");
            entry.append_attribute("key") = key.c_str();
            entry.append_attribute("value") = std::get<bool>(value) ? "true" : "false";
        } else if (std::holds_alternative<int>(value)) {
            entry = root.append_child("int");
            entry.append_attribute("key") = key.c_str();
            entry.append_attribute("value") = std::to_string(std::get<int>(value)).c_str();
        } else {
            entry = root.append_child("float");
            entry.append_attribute("key") = key.c_str();
            entry.append_attribute("value") = floatText(std::get<float>(value)).c_str();
        }
    }
    struct Writer : pugi::xml_writer {
        std::string text;
        void write(const void* data, size_t size) override {
            text.append(static_cast<const char*>(data), size);
        }
    } writer;
    doc.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
    return writer.text;
}

// All or nothing: one bad entry empties the map and refuses the whole text, so that open() can
// turn to the backup instead of losing single settings unnoticed.
bool SettingsStore::parse(std::string_view text, Values& values) {
    values.clear();
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8)) {
        return false;
    }
    const pugi::xml_node root = doc.child(kRootName);
    if (!root) {
        return false;
    }
    for (const pugi::xml_node entry : root.children()) {
        if (entry.type() != pugi::node_element) {
            continue;
        }
        const pugi::xml_attribute key = entry.attribute("key");
        const pugi::xml_attribute valueAttr = entry.attribute("value");
        if (!key || !valueAttr) {
            values.clear();
            return false;
        }
        // The element name selects the type, and the value must fit it: an int entry holding
        // "true" falls through to the refusal at the end.
        const std::string_view type = entry.name();
        const char* valueText = valueAttr.value();
        Value value;
        if (type == "bool" &&
            (std::string_view(valueText) == "true" || std::string_view(valueText) == "false")) {
            value = std::string_view(valueText) == "true";
        } else if (int i = 0; type == "int" && parseNumber(valueText, i)) {
            value = i;
        } else if (float f = 0.0f; type == "float" && parseFloatText(valueText, f)) {
            value = f;
        } else {
            values.clear();
            return false;
        }
        // When a key occurs twice, the later entry wins.
        values[key.value()] = value;
    }
    return true;
}

}  // namespace engine
