#include "engine/platform/files.h"

#include <cerrno>
#include <dirent.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/platform/web_storage.h"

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

// Makes the rename itself durable; a failure here is not worth failing the write for. In the
// browser the change is written back to its lasting storage.
void syncFolder(const std::string& path) {
#ifdef __EMSCRIPTEN__
    (void)path;
    web::persistStorage();
#else
    int fd = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
#endif
}

// Temporary files of earlier writes that were cut off (a crash, a kill): the old fixed name
// "<file>.tmp" at once, fresh-named ones once they are a minute old, so that a write still in
// progress elsewhere is left alone. Links are removed, never followed.
void removeStaleTemporaries(const std::string& path) {
    const std::string folder = folderOf(path);
    const auto slash = path.find_last_of('/');
    const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + ".tmp";
    DIR* d = ::opendir(folder.c_str());
    if (!d) return;
    const std::time_t now = std::time(nullptr);
    while (dirent* ent = ::readdir(d)) {
        std::string name = ent->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        bool legacy = name.size() == prefix.size();
        if (!legacy && name.size() != prefix.size() + 6) continue;
        std::string full = folder + "/" + name;
        struct stat st{};
        if (::lstat(full.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
        if (legacy || now - st.st_mtime > 60) ::unlink(full.c_str());
    }
    ::closedir(d);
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

bool isSpecial(const std::string& path) {
    struct stat st{};
    return ::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

ReadResult readAllText(const std::string& path, size_t maxBytes, Links links) {
    ReadResult r;
    // Non-blocking, so that opening a FIFO with no writer returns at once (it is refused below).
    int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    if (links == Links::Refuse) flags |= O_NOFOLLOW;
    int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        int err = errno;
        if (err == ELOOP && links == Links::Refuse) {
            r.error = fail(ErrorKind::NotAFile, "Not a regular file (a symbolic link):", path, 0);
            return r;
        }
        r.error = fail(err == ENOENT ? ErrorKind::NotFound : ErrorKind::Io, "Cannot open", path, err);
        return r;
    }
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        r.error = fail(ErrorKind::NotAFile, "Not a regular file:", path, 0);
        return r;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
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
    // mkostemp creates the file exclusively under a fresh name: a link or file planted at any
    // name is never opened, followed or written through.
    std::string tmp = path + ".tmpXXXXXX";
    int fd = -1;
    if (injected(FaultPoint::OpenTemp, path)) {
        errno = EIO;
    } else {
        fd = ::mkostemp(tmp.data(), O_CLOEXEC);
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
    removeStaleTemporaries(path);
    return {};
}

Error moveAside(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) return fail(ErrorKind::Io, "Cannot rename", from, errno);
    syncFolder(to);
    return {};
}

namespace {

// Renames without replacing: 0, or the error number (EEXIST when `to` is taken).
int renameNoReplace(const std::string& from, const std::string& to) {
#ifndef __EMSCRIPTEN__
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    int err = errno;
    if (err != EINVAL && err != ENOSYS) return err;
#endif
    // A file system without the no-replace rename: check first (a race here only loses to
    // another writer of the same folder).
    if (exists(to)) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

std::string utcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    ::gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

}  // namespace

Error moveAsideKeepingOthers(const std::string& from, const std::string& preferred, std::string& chosen) {
    if (injected(FaultPoint::MoveAside, from)) return fail(ErrorKind::Io, "Cannot rename", from, EACCES);
    const std::string stamped = preferred + "-" + utcStamp();
    for (int i = 0; i < 1000; ++i) {
        std::string to = i == 0 ? preferred : i == 1 ? stamped : stamped + "-" + std::to_string(i);
        int err = renameNoReplace(from, to);
        if (err == 0) {
            chosen = to;
            syncFolder(to);
            return {};
        }
        if (err != EEXIST) return fail(ErrorKind::Io, "Cannot rename", from, err);
    }
    return fail(ErrorKind::Io, "Cannot rename", from, EEXIST);
}

}  // namespace eng::files
