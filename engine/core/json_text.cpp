/*
 * Parses JSON text, given directly or read from a file, and reports failure as false plus a short
 * phrase. A file is opened, checked through its descriptor, read in chunks up to a size cap and
 * handed on as text. The text's nesting is measured by a plain scan before the parser sees it.
 */
#include "engine/core/json_text.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

// Only brackets outside strings count, so [{"a":"]"}] gives 2. Whether brackets match is left to
// the parser.
int jsonNestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) {
                deepest = depth;
                if (deepest > limit) return limit + 1;
            }
        } else if (c == ']' || c == '}') {
            // Stopping at zero keeps stray closers from hiding later nesting: "]][[" still gives
            // 2.
            if (depth > 0) --depth;
        }
    }
    return deepest;
}

bool parseJsonText(std::string_view text, Json& out, std::string& problem, int maxDepth) {
    if (jsonNestingDepth(text, maxDepth) > maxDepth) {
        problem = "it nests deeper than " + std::to_string(maxDepth) + " levels";
        out = Json();
        return false;
    }
    // The false argument turns exceptions off, so bad input comes back as a discarded value.
    out = Json::parse(text, nullptr, false);
    if (out.is_discarded()) {
        problem = "it is not valid JSON";
        out = Json();
        return false;
    }
    return true;
}

bool isRegularFilePath(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// A failure before parsing leaves `out` untouched, while a failed parse resets it to null.
bool readJsonFile(const std::string& path, size_t maxBytes, Json& out, std::string& problem) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        problem = errno == ENOENT ? "not found" : "cannot be opened";
        return false;
    }
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        problem = "not a regular file";
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::string text;
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            problem = "cannot be read";
            return false;
        }
        if (n == 0) break;
        text.append(buf, static_cast<size_t>(n));
        // Checked after each chunk, so the text overshoots the cap by at most one buffer; exactly
        // maxBytes passes.
        if (text.size() > maxBytes) {
            ::close(fd);
            problem = "larger than " + std::to_string(maxBytes) + " bytes";
            return false;
        }
    }
    ::close(fd);
    if (!parseJsonText(text, out, problem)) {
        // Matches the literal phrase set in parseJsonText, so the two must change together.
        if (problem == "it is not valid JSON") problem = "not valid JSON";
        return false;
    }
    return true;
}

}  // namespace eng
