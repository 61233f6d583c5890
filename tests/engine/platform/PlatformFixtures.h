#pragma once
// Captured warning and error lines for the platform tests.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Debug.h"

namespace platform_test {

// Collects every warning and error line while alive.
class LogCapture {
public:
    LogCapture() {
        engine::Debug::setSink([this](engine::LogLevel level, std::string_view line) {
            if (level != engine::LogLevel::Info) lines_.emplace_back(line);
        });
    }
    ~LogCapture() { engine::Debug::setSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(std::string_view text) const {
        for (const auto& line : lines_)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }

private:
    std::vector<std::string> lines_;
};

} // namespace platform_test
