#include "engine/platform/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng::files {

namespace {

FaultHook& faultHook() {
    static FaultHook hook;
    return hook;
}

bool injected(FaultPoint p, const std::string& path) {
    auto& h = faultHook();
    return h && h(p, path);
}

Error fail(ErrorKind kind, const std::string& what, const std::string& path, int err) {
    std::string m = what + " \"" + path + "\"";
    if (err != 0) m += ": " + std::string(std::strerror(err));
    return Error{kind, m + "."};
}

std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// Makes the rename itself durable; a failure here is not worth failing the write for.
void syncFolder(const std::string& path) {
    int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void setFaultHook(FaultHook hook) { faultHook() = std::move(hook); }

bool exists(const std::string& path) {
    struct stat st{};
    return ::lstat(path.c_str(), &st) == 0;
}

bool isRegularFile(const std::string& path) {
    struct stat st{};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

size_t fileSize(const std::string& path) {
    struct stat st{};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    return static_cast<size_t>(st.st_size);
}

ReadResult readAllText(const std::string& path, size_t maxBytes) {
    ReadResult r;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        int err = errno;
        r.error = fail(err == ENOENT ? ErrorKind::NotFound : ErrorKind::Io, "Cannot open", path, err);
        return r;
    }
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        r.error = fail(ErrorKind::NotAFile, "Not a regular file:", path, 0);
        return r;
    }
    // Read at most maxBytes + 1 so that a file that grew since fstat is still caught.
    std::string text;
    char buf[8192];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            r.error = fail(ErrorKind::Io, "Cannot read", path, err);
            return r;
        }
        if (n == 0) break;
        text.append(buf, static_cast<size_t>(n));
        if (text.size() > maxBytes) {
            ::close(fd);
            r.error = Error{ErrorKind::TooLarge,
                            "The file \"" + path + "\" is larger than " + std::to_string(maxBytes) + " bytes."};
            return r;
        }
    }
    ::close(fd);
    r.text = std::move(text);
    return r;
}

Error writeAllTextAtomic(const std::string& path, const std::string& text) {
    const std::string tmp = path + ".tmp";
    int fd = -1;
    if (injected(FaultPoint::OpenTemp, path)) {
        errno = EIO;
    } else {
        fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    }
    if (fd < 0) return fail(ErrorKind::Io, "Cannot create", tmp, errno);

    auto abandon = [&](const char* what, int err) {
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail(ErrorKind::Io, what, tmp, err);
    };

    size_t limit = text.size();
    bool cut = injected(FaultPoint::WriteTemp, path);
    if (cut) limit = text.size() / 2;
    size_t done = 0;
    while (done < limit) {
        ssize_t n = ::write(fd, text.data() + done, limit - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return abandon("Cannot write", errno);
        }
        done += static_cast<size_t>(n);
    }
    if (cut) return abandon("Cannot write", ENOSPC);
    if (injected(FaultPoint::SyncTemp, path)) return abandon("Cannot sync", EIO);
    if (::fsync(fd) != 0) return abandon("Cannot sync", errno);
    if (::close(fd) != 0) {
        int err = errno;
        ::unlink(tmp.c_str());
        return fail(ErrorKind::Io, "Cannot close", tmp, err);
    }
    int renameErr = 0;
    if (injected(FaultPoint::BeforeRename, path))
        renameErr = EIO;
    else if (::rename(tmp.c_str(), path.c_str()) != 0)
        renameErr = errno;
    if (renameErr != 0) {
        int err = renameErr;
        ::unlink(tmp.c_str());
        return fail(ErrorKind::Io, "Cannot replace", path, err);
    }
    syncFolder(path);
    return {};
}

Error moveAside(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) return fail(ErrorKind::Io, "Cannot rename", from, errno);
    syncFolder(to);
    return {};
}

}  // namespace eng::files
