#pragma once
// Every FileUtils test starts and ends with no remembered map path, in a scratch
// folder of its own, with dialogs that answer from a script.
#include <gtest/gtest.h>

#include "editor/files/file_utils.h"
#include "files/fake_dialogs.h"
#include "support/scratch_folder.h"

namespace test_support {

class FileUtilsTest : public testing::Test {
protected:
    void SetUp() override { editor::FileUtils::json_path.reset(); }
    void TearDown() override { editor::FileUtils::json_path.reset(); }

    ScratchFolder folder;
    FakeDialogs dialogs;
};

inline const std::string kOpenTitle = "Select a file please!";
inline const std::string kOpenMessage = "Please select one or more files, so we can see if this method works";

}  // namespace test_support
