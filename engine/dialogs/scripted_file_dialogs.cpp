/*
 * Records each dialog call, with a copy of its filter, before taking the next queued answer in
 * first-in, first-out order.
 */
#include "engine/dialogs/scripted_file_dialogs.h"

namespace engine {
namespace {

// A copy is kept so that tests can inspect the filter after the caller's filter has gone.
std::optional<FileFilter> copy_of(const FileFilter* filter) {
    if (!filter) return std::nullopt;
    return *filter;
}

}  // namespace

void ScriptedFileDialogs::choose(std::vector<std::string> paths) { answers_.push_back({false, std::move(paths)}); }

void ScriptedFileDialogs::choose(const std::string& path) { answers_.push_back({false, {path}}); }

void ScriptedFileDialogs::cancel() { answers_.push_back({true, {}}); }

ScriptedFileDialogs::Answer ScriptedFileDialogs::next_answer() {
    // An empty queue counts as a cancel and leaves the queue untouched, so unused_answers() stays
    // 0.
    if (answers_.empty()) return {true, {}};
    Answer answer = std::move(answers_.front());
    answers_.pop_front();
    return answer;
}

std::optional<std::vector<std::string>> ScriptedFileDialogs::open_file(const std::string& title,
                                                                      const std::string& message,
                                                                      const FileFilter* filter) {
    calls_.push_back({DialogCall::Kind::Open, title, message, "", copy_of(filter)});
    Answer answer = next_answer();
    if (answer.cancelled) return std::nullopt;
    // An empty list comes back as "nothing chosen", which is distinct from a cancel.
    return std::move(answer.paths);
}

std::optional<std::string> ScriptedFileDialogs::save_file(const std::string& title, const std::string& message,
                                                          const std::string& initial_folder,
                                                          const FileFilter* filter) {
    calls_.push_back({DialogCall::Kind::Save, title, message, initial_folder, copy_of(filter)});
    Answer answer = next_answer();
    // choose({}) makes a save dialog return nothing. choose({"a", "b"}) makes it return "a", and
    // "b" is dropped.
    if (answer.cancelled || answer.paths.empty()) return std::nullopt;
    return answer.paths.front();
}

}  // namespace engine
