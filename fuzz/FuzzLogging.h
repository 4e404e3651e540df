// The fuzz targets call code that logs through "main". Registering "main" first with
// a sink that drops everything keeps the formatting paths exercised without
// flooding the fuzzer's output or slowing it down.
#pragma once
#include <spdlog/sinks/null_sink.h>
#include <spdlog/spdlog.h>

#include "core/Logging.h"

inline void installSilentMainLogger() {
    if (spdlog::get(kMainLoggerName)) return;
    auto logger = spdlog::null_logger_mt(kMainLoggerName);
    logger->set_level(spdlog::level::trace);
}
