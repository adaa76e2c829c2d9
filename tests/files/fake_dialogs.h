#pragma once
// File dialogs that answer from a script and remember what they were asked.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/dialogs/file_dialogs.h"

namespace test_support {

class FakeDialogs : public engine::FileDialogs {
public:
    struct Call {
        bool is_save = false;
        std::string title;
        std::string message;
        std::string initial_folder;
        const engine::FileFilter* filter = nullptr;
    };

    // Answers of the next open dialogs; nothing means cancelled.
    std::deque<std::optional<std::vector<std::string>>> open_answers;
    // Answers of the next save dialogs; nothing means cancelled.
    std::deque<std::optional<std::string>> save_answers;
    // Runs while a save dialog is open (as if the user did something meanwhile).
    std::function<void()> while_save_dialog_open;
    std::vector<Call> calls;

    std::optional<std::vector<std::string>> open_file(const std::string& title, const std::string& message,
                                                      const engine::FileFilter* filter) override {
        calls.push_back({false, title, message, "", filter});
        if (open_answers.empty()) return std::nullopt;
        auto answer = open_answers.front();
        open_answers.pop_front();
        return answer;
    }

    std::optional<std::string> save_file(const std::string& title, const std::string& message,
                                         const std::string& initial_folder, const engine::FileFilter* filter) override {
        calls.push_back({true, title, message, initial_folder, filter});
        if (while_save_dialog_open) while_save_dialog_open();
        if (save_answers.empty()) return std::nullopt;
        auto answer = save_answers.front();
        save_answers.pop_front();
        return answer;
    }
};

}  // namespace test_support
