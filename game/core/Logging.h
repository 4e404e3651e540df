// The game's one logger, "main": a coloured console logger at trace level.
// createMainLogger runs first thing in main; everything else asks mainLogger().
#pragma once
#include <spdlog/spdlog.h>

inline constexpr const char* kMainLoggerName = "main";

// Creates and registers "main" (idempotent: an existing logger is returned).
spdlog::logger& createMainLogger();
// The logger "main"; creates it if nobody has yet (tests, tools).
spdlog::logger& mainLogger();
