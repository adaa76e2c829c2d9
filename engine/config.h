#pragma once
// The application configuration: a record of named values built at start-up and
// handed to the platform layer.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

struct ConfigValue;
using ConfigRecord = std::vector<std::pair<std::string, ConfigValue>>;  // keys keep their order
using ConfigList = std::vector<ConfigValue>;

// A string, a 32-bit integer, a boolean, a record, a list, or null (key present without a value).
struct ConfigValue {
    using Storage = std::variant<std::monostate, std::string, int32_t, bool, std::shared_ptr<ConfigRecord>,
                                 std::shared_ptr<ConfigList>>;
    Storage value;

    ConfigValue() = default;
    ConfigValue(const char* s) : value(std::string(s)) {}
    ConfigValue(std::string s) : value(std::move(s)) {}
    ConfigValue(int32_t i) : value(i) {}
    ConfigValue(bool b) : value(b) {}
    ConfigValue(ConfigRecord r) : value(std::make_shared<ConfigRecord>(std::move(r))) {}
    ConfigValue(ConfigList l) : value(std::make_shared<ConfigList>(std::move(l))) {}

    bool is_null() const { return std::holds_alternative<std::monostate>(value); }
    const std::string* as_string() const { return std::get_if<std::string>(&value); }
    const int32_t* as_int() const { return std::get_if<int32_t>(&value); }
    const bool* as_bool() const { return std::get_if<bool>(&value); }
    ConfigRecord* as_record() const;
    ConfigList* as_list() const;
};

// Looks a key up in a record; nullptr when absent.
ConfigValue* find_key(ConfigRecord& record, const std::string& key);
const ConfigValue* find_key(const ConfigRecord& record, const std::string& key);
void set_key(ConfigRecord& record, const std::string& key, ConfigValue value);

// The first window record of the configuration's "windows" list, or nullptr.
ConfigRecord* first_window(ConfigRecord& config);

// Applies command-line arguments of the form name=value: names beginning with
// "--window-" set the window key after that prefix on every window record (for
// instance --window-width=1600). A value is read as an integer when it is one,
// as a boolean when it is "true" or "false", else as a string. Other arguments
// are ignored.
void apply_command_line(ConfigRecord& config, const std::vector<std::string>& args);

// Reads an integer or boolean window setting with a fallback.
int32_t window_int(const ConfigRecord& window, const std::string& key, int32_t fallback);
bool window_bool(const ConfigRecord& window, const std::string& key, bool fallback);
std::string window_string(const ConfigRecord& window, const std::string& key, const std::string& fallback);

}  // namespace engine
