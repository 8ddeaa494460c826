// Whole-file text reads with a size cap, and atomic whole-file writes.
//
// An atomic write goes to a new temporary file "<path>.tmpXXXXXX" in the same folder (created
// exclusively under a fresh name, so nothing planted there is followed or written through), is
// flushed and synced, and is then renamed over <path>: after any call, successful or not, <path>
// holds either its previous bytes or the new ones. Tests inject failures through setFaultHook.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace eng::files {

enum class ErrorKind { None, NotFound, TooLarge, NotAFile, Io };

struct Error {
    ErrorKind kind = ErrorKind::None;
    std::string message;  // a plain sentence naming the file
    explicit operator bool() const { return kind != ErrorKind::None; }
};

struct ReadResult {
    std::string text;
    Error error;
    bool ok() const { return !error; }
};

enum class Links { Follow, Refuse };

// Reads the whole file as bytes. A file larger than maxBytes is not read (TooLarge). Anything
// but a regular file (a folder, a device, a FIFO; with Links::Refuse also a symbolic link) is
// refused as NotAFile without waiting on it.
ReadResult readAllText(const std::string& path, size_t maxBytes, Links links = Links::Follow);

// Replaces the whole file atomically (see above). A failure removes the temporary file.
Error writeAllTextAtomic(const std::string& path, const std::string& text);

// Renames `from` to `to`, replacing `to`.
Error moveAside(const std::string& from, const std::string& to);

// Renames `from` to `preferred` when no such file exists, otherwise to "<preferred>-<UTC time>"
// (and "-2", "-3"... after that), never replacing anything. `chosen` receives the new name.
Error moveAsideKeepingOthers(const std::string& from, const std::string& preferred, std::string& chosen);

// True when `path` exists and is a symbolic link, a folder, a device or a FIFO.
bool isSpecial(const std::string& path);

bool exists(const std::string& path);
bool isRegularFile(const std::string& path);
// Size of a regular file; 0 when it is absent or not a regular file.
size_t fileSize(const std::string& path);

// Points of an atomic write (and of a move aside) at which a test can make it fail.
enum class FaultPoint {
    OpenTemp,      // the temporary file cannot be created
    WriteTemp,     // the write stops after half of the bytes
    SyncTemp,      // flushing to the disk fails
    BeforeRename,  // everything written, the rename fails
    MoveAside,     // a file cannot be renamed out of the way (moveAsideKeepingOthers)
};
// Returns true to fail at that point. An empty hook (the default) injects nothing.
using FaultHook = std::function<bool(FaultPoint, const std::string& path)>;
void setFaultHook(FaultHook hook);

}  // namespace eng::files
