/*
 * Returns the registered console logger "main" at trace level. If spdlog already holds it, that
 * one is returned, so repeated calls never register a second.
 */
#include "core/Logging.h"

#include <spdlog/sinks/stdout_color_sinks.h>

spdlog::logger& createMainLogger() {
    if (auto existing = spdlog::get(kMainLoggerName)) return *existing;
    auto logger = spdlog::stdout_color_mt(kMainLoggerName);
    logger->set_level(spdlog::level::trace);
    return *logger;
}

spdlog::logger& mainLogger() {
    if (auto existing = spdlog::get(kMainLoggerName)) return *existing;
    return createMainLogger();
}
