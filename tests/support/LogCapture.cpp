/*
 * Adds a single-threaded stream sink to the main logger when constructed. On destruction it
 * removes only that sink, matched by pointer, so other sinks stay in place.
 */
#include "support/LogCapture.h"

#include <algorithm>

#include <spdlog/sinks/ostream_sink.h>

#include "core/Logging.h"

LogCapture::LogCapture() {
    auto ostreamSink = std::make_shared<spdlog::sinks::ostream_sink_st>(stream);
    ostreamSink->set_pattern("[%l] %v");
    mainLogger().sinks().push_back(ostreamSink);
    sink = ostreamSink;
}

LogCapture::~LogCapture() {
    auto& sinks = mainLogger().sinks();
    sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [this](const auto& s) { return s.get() == sink.get(); }),
                sinks.end());
}
