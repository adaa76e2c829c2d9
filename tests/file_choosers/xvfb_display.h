#pragma once
// A private X display for one test: Xvfb on a free display number, stopped with the object.
#include <sys/types.h>

#include <string>

namespace dialogs_test {

class XvfbDisplay {
public:
    XvfbDisplay();  // starts Xvfb; name() is empty when it could not be started
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;
    ~XvfbDisplay();

    const std::string& name() const { return name_; }  // such as ":5"

private:
    pid_t server_ = -1;
    std::string name_;
};

// True when a program of this name is on the PATH.
bool program_exists(const std::string& program);

}  // namespace dialogs_test
