/*
 * Looks up and sets values in a ConfigRecord, which is an ordered list of key/value pairs searched
 * from the front. It also copies "--window-" command-line arguments into every window record of
 * the configuration. Because set_key replaces a value in place, an existing key keeps its position
 * and only new keys go at the end.
 */
#include "engine/config.h"

#include <charconv>

namespace engine {

ConfigRecord* ConfigValue::as_record() const {
    auto* p = std::get_if<std::shared_ptr<ConfigRecord>>(&value);
    return p ? p->get() : nullptr;
}

ConfigList* ConfigValue::as_list() const {
    auto* p = std::get_if<std::shared_ptr<ConfigList>>(&value);
    return p ? p->get() : nullptr;
}

// A linear search over the pairs; when a key appears twice, the first pair wins.
ConfigValue* find_key(ConfigRecord& record, const std::string& key) {
    for (auto& [name, value] : record)
        if (name == key) return &value;
    return nullptr;
}

const ConfigValue* find_key(const ConfigRecord& record, const std::string& key) {
    for (const auto& [name, value] : record)
        if (name == key) return &value;
    return nullptr;
}

// A key that is already present keeps its place in the record, so the record's order stays the
// order in which keys were first added.
void set_key(ConfigRecord& record, const std::string& key, ConfigValue value) {
    if (ConfigValue* existing = find_key(record, key)) {
        *existing = std::move(value);
        return;
    }
    record.emplace_back(key, std::move(value));
}

ConfigRecord* first_window(ConfigRecord& config) {
    ConfigValue* windows = find_key(config, "windows");
    ConfigList* list = windows ? windows->as_list() : nullptr;
    if (!list || list->empty()) return nullptr;
    return list->front().as_record();
}

// Text becomes an integer only when all of it parses: "42" gives 42, but "42px" stops early and
// stays a string. "3000000000" is out of int32 range and stays a string. "True" is not a boolean.
// An empty value is a string.
static ConfigValue parse_argument_value(const std::string& text) {
    int32_t number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error == std::errc() && end == text.data() + text.size() && !text.empty()) return ConfigValue(number);
    if (text == "true") return ConfigValue(true);
    if (text == "false") return ConfigValue(false);
    return ConfigValue(text);
}

void apply_command_line(ConfigRecord& config, const std::vector<std::string>& args) {
    static const std::string prefix = "--window-";
    ConfigValue* windows = find_key(config, "windows");
    ConfigList* list = windows ? windows->as_list() : nullptr;
    if (!list) return;
    for (const std::string& arg : args) {
        size_t equals = arg.find('=');
        // Arguments without '=' or without the prefix are skipped.
        if (equals == std::string::npos || arg.compare(0, prefix.size(), prefix) != 0) continue;
        // For "--window-width=1600" the prefix is 9 characters and '=' is at index 14, so the key
        // is the 5 characters "width". "--window-=5" gives an empty key and is skipped.
        std::string key = arg.substr(prefix.size(), equals - prefix.size());
        if (key.empty()) continue;
        ConfigValue value = parse_argument_value(arg.substr(equals + 1));
        // List entries that are not records are passed over. When a key is given twice, the later
        // argument overwrites the earlier one on every window.
        for (ConfigValue& window : *list)
            if (ConfigRecord* record = window.as_record()) set_key(*record, key, value);
    }
}

int32_t window_int(const ConfigRecord& window, const std::string& key, int32_t fallback) {
    const ConfigValue* v = find_key(window, key);
    // A value of another type counts as absent: width stored as the string "wide" yields the
    // fallback.
    return v && v->as_int() ? *v->as_int() : fallback;
}

bool window_bool(const ConfigRecord& window, const std::string& key, bool fallback) {
    const ConfigValue* v = find_key(window, key);
    return v && v->as_bool() ? *v->as_bool() : fallback;
}

std::string window_string(const ConfigRecord& window, const std::string& key, const std::string& fallback) {
    const ConfigValue* v = find_key(window, key);
    return v && v->as_string() ? *v->as_string() : fallback;
}

}  // namespace engine
