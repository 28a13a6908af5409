#pragma once

#include <map>
#include <string>
#include <variant>

namespace engine {

// The small key-value store of booleans, integers and floats that outlives the process. It is kept
// in memory and written, as one XML file in the writable directory, only by flush(): the game calls
// it at its save points. A missing, empty or damaged file reads as "no values"; the next flush
// replaces it. Values of another type than the one asked for read as the default.
class SettingsStore {
public:
    // The store of the file "Settings.xml" in FileUtils' writable directory, opened on first use.
    static SettingsStore& shared();

    // A store kept in the file at path (loaded at once).
    explicit SettingsStore(std::string path);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Drops the values in memory (flushed or not) and loads the file at path instead.
    void open(std::string path);
    const std::string& path() const { return path_; }

    bool getBool(const std::string& key, bool defaultValue = false) const;
    int getInt(const std::string& key, int defaultValue = 0) const;
    float getFloat(const std::string& key, float defaultValue = 0.0f) const;
    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);

    // Writes every value to the file atomically (the previous file kept as the backup) when
    // something changed since the last successful flush. False when the write failed; the values
    // stay in memory and count as unsaved.
    bool flush();
    bool dirty() const { return dirty_; }

    // The XML text of values, and back; parse gives false (and no values) for damaged text.
    using Value = std::variant<bool, int, float>;
    using Values = std::map<std::string, Value>;
    static std::string serialize(const Values& values);
    static bool parse(std::string_view text, Values& values);

private:
    template <class T>
    T get(const std::string& key, T defaultValue) const;
    void set(const std::string& key, Value value);

    std::string path_;
    Values values_;
    bool dirty_ = false;
};

}  // namespace engine
