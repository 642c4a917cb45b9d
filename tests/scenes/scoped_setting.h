#pragma once
// A machine setting for the length of a test, through its PIXLING_<KEY> variable.

#include <cstdlib>
#include <string>

#include "platform/store/settings.h"

namespace pixling::testing {

class ScopedSetting {
public:
    ScopedSetting(const char* key, const char* value)
        : name_(engine::Settings::EnvironmentName(key)) {
        ::setenv(name_.c_str(), value, 1);
    }
    ~ScopedSetting() { ::unsetenv(name_.c_str()); }
    ScopedSetting(const ScopedSetting&) = delete;
    ScopedSetting& operator=(const ScopedSetting&) = delete;

private:
    std::string name_;
};

}  // namespace pixling::testing
