#pragma once
// A stand-in for the native dialogs in tests: answers come from a queue, and every call is
// recorded with what it was asked to show.
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/dialogs/file_dialogs.h"

namespace engine {

struct DialogCall {
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    std::string title;
    std::string message;
    std::string initial_folder;        // empty for an open dialog
    std::optional<FileFilter> filter;  // a copy of the filter passed, none for a null filter
};

class ScriptedFileDialogs final : public FileDialogs {
public:
    // Queues the answer of the next dialog, whichever kind it is.
    void choose(std::vector<std::string> paths);  // an empty list: the open dialog's "nothing chosen"
    void choose(const std::string& path);
    void cancel();

    // Open dialogs return the queued list as it stands; save dialogs return its first path, or
    // nothing for a cancel or an empty list. With the queue empty every dialog is cancelled.
    std::optional<std::vector<std::string>> open_file(const std::string& title, const std::string& message,
                                                      const FileFilter* filter) override;
    std::optional<std::string> save_file(const std::string& title, const std::string& message,
                                         const std::string& initial_folder, const FileFilter* filter) override;

    const std::vector<DialogCall>& calls() const { return calls_; }
    size_t unused_answers() const { return answers_.size(); }

private:
    struct Answer {
        bool cancelled = false;
        std::vector<std::string> paths;
    };
    Answer next_answer();

    std::deque<Answer> answers_;
    std::vector<DialogCall> calls_;
};

}  // namespace engine
