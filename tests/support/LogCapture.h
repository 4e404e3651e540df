// Captures what the logger "main" writes while it is alive (level name + text per line).
#pragma once
#include <memory>
#include <sstream>
#include <string>

namespace spdlog::sinks { template <typename Mutex> class ostream_sink; }

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Lines as "[level] text".
    std::string text() const { return stream.str(); }
    bool contains(const std::string& needle) const { return text().find(needle) != std::string::npos; }
    void clear() { stream.str(""); }

private:
    std::ostringstream stream;
    std::shared_ptr<void> sink;
};
