// The engine log: plain sentences with a kind, printed to stderr and passed to listeners.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogKind { Log, Warning, Error, Assert, Exception };
const char* logKindName(LogKind kind);

namespace log {

void info(std::string_view message);
void warning(std::string_view message);
void error(std::string_view message);
void exception(std::string_view message);
void write(LogKind kind, std::string_view message);

// A listener receives every line. A listener that logs from inside itself is not called again
// for that nested line (the hook is never re-entered); the line still reaches stderr.
using Hook = std::function<void(LogKind, const std::string& message)>;
int addHook(Hook hook);
void removeHook(int id);

// Printing to stderr can be switched off (tests capture lines through hooks instead).
void setEcho(bool on);

}  // namespace log

// Escapes control characters and caps the length, for logging texts that come from outside.
std::string printable(std::string_view text, size_t maxChars = 300);

}  // namespace eng
