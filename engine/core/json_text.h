// Parsing JSON text that comes from outside (data files, stored settings, scripts): a nesting
// depth beyond kMaxJsonDepth is refused before the text is parsed, so that no later walk over
// the value (printing it, copying it, building objects from it) can run out of stack.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/registry.h"

namespace eng {

constexpr int kMaxJsonDepth = 128;

// The deepest nesting of arrays and objects in the text (strings are skipped); stops counting
// once `limit` is passed and returns limit + 1.
int jsonNestingDepth(std::string_view text, int limit = kMaxJsonDepth);

// Parses `text` into `out`. On failure returns false and sets `problem` to a short phrase for a
// log line: "it is not valid JSON" or "it nests deeper than 128 levels".
bool parseJsonText(std::string_view text, Json& out, std::string& problem, int maxDepth = kMaxJsonDepth);

}  // namespace eng

namespace eng {

// Reads and parses a JSON data file of at most maxBytes. Anything but a regular file is refused
// without waiting on it (a FIFO is never opened for a blocking read). On failure `problem` reads
// "not found", "not a regular file", "larger than N bytes", "not valid JSON" or the nesting.
bool readJsonFile(const std::string& path, size_t maxBytes, Json& out, std::string& problem);

// True for a regular file (links followed).
bool isRegularFilePath(const std::string& path);

}  // namespace eng
