// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/FileSystem.h"

#include "common/FileDescriptor.h"
#include "common/Paths.h"
#include "common/Text.h"

#include <dirent.h>
#include <fcntl.h>
#include <locale.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace quorvane::fs {
namespace {

std::atomic<FaultInjector*> g_injector{nullptr};

FaultInjector* Faults() { return g_injector.load(); }

std::string DirName(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Follows symbolic links to the path of the file they finally name (which
// may not exist yet). Nothing when the chain is too long.
std::optional<std::string> FollowLinks(std::string path) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::string target(static_cast<std::size_t>(PATH_MAX), '\0');
        ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0 || static_cast<std::size_t>(n) >= target.size()) return std::nullopt;
        target.resize(static_cast<std::size_t>(n));
        if (!target.empty() && target[0] == '/')
            path = target;
        else
            path = DirName(path) + "/" + target;
    }
    return std::nullopt;
}

// Root ignores permission bits; a file or folder without any write bit is
// treated as read-only all the same, as it would be for every other user.
// Nothing when path may be written, else why not.
std::optional<SaveFailure> WriteRefusal(const std::string& path, const struct stat& st) {
    const bool anyWriteBit = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    if (::geteuid() == 0) {
        if (anyWriteBit) return std::nullopt;
    } else if (::access(path.c_str(), W_OK) == 0) {
        return std::nullopt;
    } else if (anyWriteBit || S_ISDIR(st.st_mode)) {
        return FailureFromError(errno);
    }
    if (S_ISDIR(st.st_mode)) return SaveFailure{SaveCause::kPermissionDenied};
    return SaveFailure{SaveCause::kReadOnly};
}

// Likewise, a file without any read permission bit cannot be read, also by root.
bool ReadableMode(const struct stat& st) {
    if (::geteuid() == 0) return (st.st_mode & (S_IRUSR | S_IRGRP | S_IROTH)) != 0;
    return true;  // open() has checked it
}

// Writes the pieces one after the other, as few system calls as the pieces allow.
bool WriteAll(int fd, std::span<const std::string_view> pieces) {
    std::size_t limit = static_cast<std::size_t>(-1);
    if (auto* f = Faults()) limit = f->WriteLimit();
    std::size_t all = 0;
    for (std::string_view piece : pieces) all += piece.size();
    std::size_t budget = std::min(all, limit);
    std::vector<iovec> rest;
    rest.reserve(pieces.size());
    for (std::string_view piece : pieces) {
        const std::size_t take = std::min(piece.size(), budget);
        if (take > 0) rest.push_back({const_cast<char*>(piece.data()), take});
        budget -= take;
    }
    std::size_t first = 0;
    while (first < rest.size()) {
        const int count = static_cast<int>(std::min<std::size_t>(rest.size() - first, IOV_MAX));
        const ssize_t n = ::writev(fd, rest.data() + first, count);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        // Past the pieces written whole, into the one written in part.
        auto written = static_cast<std::size_t>(n);
        while (first < rest.size() && written >= rest[first].iov_len) written -= rest[first++].iov_len;
        if (written > 0) {
            rest[first].iov_base = static_cast<char*>(rest[first].iov_base) + written;
            rest[first].iov_len -= written;
        }
    }
    if (all > limit) {
        errno = ENOSPC;
        return false;
    }
    return true;
}

bool SyncFolder(const std::string& folder) {
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.Valid()) return false;
    return ::fsync(dir.Get()) == 0;
}

// A name for a temporary file beside name, not used so far.
std::string TempName(const std::string& folder, const std::string& name) {
    static std::atomic<unsigned> counter{0};
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".tmp-%d-%u-%lx", static_cast<int>(::getpid()), counter++,
                  static_cast<unsigned long>(std::random_device{}()));
    return folder + "/." + name.substr(0, 100) + suffix;  // stays within the name length limit
}

// Writes bytes into a new temporary file of folder; returns its path. With
// mode, the file gets exactly those permission bits (and owner's ids when
// owner is given); without, the bits of a new file under the process's umask.
std::optional<std::string> WriteTemp(const std::string& folder, const std::string& name,
                                     std::span<const std::string_view> pieces, std::optional<mode_t> mode,
                                     const struct stat* owner, SaveFailure* failure) {
    const auto fail = [failure](int error) -> std::optional<std::string> {
        if (failure) *failure = FailureFromError(error);
        return std::nullopt;
    };
    if (auto* f = Faults(); f && f->FailCreateTemp()) return fail(EIO);
    std::string temp;
    FileDescriptor fd;
    for (int attempt = 0; attempt < 100 && !fd.Valid(); ++attempt) {
        temp = TempName(folder, name);
        fd = FileDescriptor(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode ? 0600 : 0666));
        if (!fd.Valid() && errno != EEXIST) return fail(errno);
    }
    if (!fd.Valid()) return fail(EEXIST);
    bool ok = true;
    if (mode) {
        if (owner && ::geteuid() == 0) {
            // Keep the owner of the file being replaced (best effort).
            (void)!::fchown(fd.Get(), owner->st_uid, owner->st_gid);
        }
        ok = ::fchmod(fd.Get(), *mode) == 0;  // after chown, which may clear set-id bits
    }
    ok = ok && WriteAll(fd.Get(), pieces);
    if (ok) {
        if (auto* f = Faults(); f && f->FailSync()) {
            ok = false;
            errno = EIO;
        } else {
            ok = ::fsync(fd.Get()) == 0;
        }
    }
    int error = ok ? 0 : errno;
    if (!fd.Close() && ok) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return fail(error);
    }
    return temp;
}

}  // namespace

void SetFaultInjector(FaultInjector* injector) { g_injector.store(injector); }

bool FileExists(const std::string& path) {
    const std::string resolved = paths::Resolve(path);
    FileDescriptor fd(::open(resolved.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));  // a FIFO must not block
    if (!fd.Valid()) return false;
    struct stat st;
    return ::fstat(fd.Get(), &st) == 0 && !S_ISDIR(st.st_mode) && ReadableMode(st);
}

namespace {

// Reads a whole file (same rule as FileExists) into the memory that
// grow(capacity) gives, which keeps the bytes read so far. Sized from fstat
// with a byte to spare: a file that grew since is read on in larger steps, one
// that shrank ends early. The size read, or nothing.
template <typename Grow>
std::optional<std::size_t> ReadWhole(const std::string& path, Grow grow) {
    const std::string resolved = paths::Resolve(path);
    FileDescriptor fd(::open(resolved.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.Valid()) return std::nullopt;
    struct stat st;
    if (auto* faults = Faults()) faults->OnRead(resolved);
    if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode) || !ReadableMode(st)) return std::nullopt;
    std::size_t capacity = static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)) + 1;
    char* data = grow(capacity);
    std::size_t done = 0;
    for (;;) {
        if (done == capacity) {
            capacity *= 2;
            data = grow(capacity);
        }
        const ssize_t n = ::read(fd.Get(), data + done, capacity - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

}  // namespace

std::optional<std::string> ReadFile(const std::string& path) {
    std::string out;
    const auto size = ReadWhole(path, [&out](std::size_t capacity) {
        out.resize(capacity);
        return out.data();
    });
    if (!size) return std::nullopt;
    out.resize(*size);
    return out;
}

std::optional<FileBytes> ReadFileBytes(const std::string& path) {
    FileBytes out;
    std::size_t held = 0;
    const auto size = ReadWhole(path, [&out, &held](std::size_t capacity) {
        // Not cleared: read() fills what is used.
        auto larger = std::make_unique_for_overwrite<char[]>(capacity);
        if (held > 0) std::memcpy(larger.get(), out.data.get(), held);
        out.data = std::move(larger);
        held = capacity;
        return out.data.get();
    });
    if (!size) return std::nullopt;
    out.size = *size;
    return out;
}

namespace {

struct Target {
    std::string path;    // the file itself, symbolic links followed
    std::string folder;  // its folder
    std::string name;
    bool exists = false;
    struct stat st {};
};

// Where a replacement of path would go, when it may go there at all; else why not.
std::optional<Target> ReplaceableTarget(const std::string& path, SaveFailure* failure) {
    const auto refuse = [failure](SaveFailure why) -> std::optional<Target> {
        if (failure) *failure = why;
        return std::nullopt;
    };
    auto followed = FollowLinks(paths::Resolve(path));
    if (!followed) return refuse(FailureFromError(ELOOP));
    Target t;
    t.path = *followed;
    t.folder = DirName(t.path);
    t.name = BaseName(t.path);
    if (t.name.empty() || t.name == "." || t.name == "..") return refuse(FailureFromError(EISDIR));

    struct stat folderStat;
    if (::stat(t.folder.c_str(), &folderStat) != 0) return refuse(FailureFromError(errno));
    if (!S_ISDIR(folderStat.st_mode)) return refuse(SaveFailure{SaveCause::kNotAFolder});
    if (auto refusal = WriteRefusal(t.folder, folderStat)) return refuse(*refusal);

    if (::stat(t.path.c_str(), &t.st) == 0) {
        if (S_ISDIR(t.st.st_mode)) return refuse(FailureFromError(EISDIR));
        if (!S_ISREG(t.st.st_mode)) return refuse(FailureFromError(EINVAL));
        if (auto refusal = WriteRefusal(t.path, t.st)) return refuse(*refusal);
        t.exists = true;
    } else if (errno != ENOENT) {
        return refuse(FailureFromError(errno));
    }
    return t;
}

// The process id in the name of a temporary file that TempName made for
// target name ("." name ".tmp-" pid "-" counter "-" hex digits); else nothing.
std::optional<pid_t> TempFileProcess(std::string_view entry, const std::string& name) {
    // Longer names are cut in temporary names, which then cannot tell targets apart.
    if (name.size() > 100) return std::nullopt;
    const std::string prefix = "." + name + ".tmp-";
    if (!entry.starts_with(prefix)) return std::nullopt;
    entry.remove_prefix(prefix.size());
    const auto digits = [&entry](bool hex) {
        std::size_t n = 0;
        while (n < entry.size() &&
               (std::isdigit(static_cast<unsigned char>(entry[n])) || (hex && entry[n] >= 'a' && entry[n] <= 'f')))
            ++n;
        std::string_view run = entry.substr(0, n);
        entry.remove_prefix(n);
        return run;
    };
    const std::string_view pid = digits(false);
    if (pid.empty() || pid.size() > 9 || pid.front() == '0' || !entry.starts_with('-')) return std::nullopt;
    entry.remove_prefix(1);
    if (digits(false).empty() || !entry.starts_with('-')) return std::nullopt;
    entry.remove_prefix(1);
    if (digits(true).empty() || !entry.empty()) return std::nullopt;
    pid_t value = 0;
    for (char c : pid) value = value * 10 + (c - '0');
    return value;
}

// A save killed mid-way leaves its temporary file behind; the next save of
// the same file removes those whose process no longer exists.
void RemoveStaleTemps(const std::string& folder, const std::string& name) {
    std::vector<std::string> stale;
    if (DIR* dir = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const auto pid = TempFileProcess(entry->d_name, name);
            if (pid && ::kill(*pid, 0) != 0 && errno == ESRCH) stale.emplace_back(entry->d_name);
        }
        ::closedir(dir);
    }
    for (const auto& entry : stale) {
        const std::string temp = folder + "/" + entry;
        struct stat st;
        if (::lstat(temp.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(temp.c_str());
    }
}

}  // namespace

SaveFailure FailureFromError(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return {SaveCause::kDiskFull};
        case EROFS:
            return {SaveCause::kReadOnly};
        case EACCES:
        case EPERM:
            return {SaveCause::kPermissionDenied};
        case ENOENT:
            return {SaveCause::kFolderMissing};  // a save creates a missing file, never a folder
        case ENOTDIR:
            return {SaveCause::kNotAFolder};
        default:
            return {SaveCause::kSystemError, error != 0 ? error : EIO};
    }
}

std::string CauseText(const SaveFailure& failure) {
    switch (failure.cause) {
        case SaveCause::kDiskFull:
            return "no space left on the disk";
        case SaveCause::kReadOnly:
            return "the file is read-only";
        case SaveCause::kFolderMissing:
            return "the folder does not exist";
        case SaveCause::kNotAFolder:
            return "not a folder";
        case SaveCause::kPermissionDenied:
            return "permission denied";
        case SaveCause::kUnreadable:
            return "the file could not be read";
        case SaveCause::kNone:
        case SaveCause::kSystemError:
            break;
    }
    // The system's text in English whatever the user's locale, as the other causes.
    static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const int error = failure.systemError != 0 ? failure.systemError : EIO;
    std::string text = cLocale ? ::strerror_l(error, cLocale) : "input/output error";
    for (char& c : text) c = LowerAscii(c);
    return text;
}

SaveFailure ReadFailure(const std::string& path) {
    const std::string resolved = paths::Resolve(path);
    FileDescriptor fd(::open(resolved.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.Valid()) {
        const int error = errno;
        struct stat st;
        // A missing file in an existing folder is the system's "no such file".
        if (error == ENOENT && ::stat(DirName(resolved).c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            return {SaveCause::kSystemError, ENOENT};
        return FailureFromError(error);
    }
    struct stat st;
    if (::fstat(fd.Get(), &st) != 0) return FailureFromError(errno);
    if (S_ISDIR(st.st_mode)) return FailureFromError(EISDIR);
    if (!ReadableMode(st)) return {SaveCause::kPermissionDenied};
    return {SaveCause::kUnreadable};
}

std::string FailedPathText(const std::string& path, const SaveFailure& failure) {
    return paths::Resolve(path) + " (" + CauseText(failure) + ")";
}

bool CanReplaceFile(const std::string& path, SaveFailure* failure) {
    return ReplaceableTarget(path, failure).has_value();
}

bool ReplaceFile(const std::string& path, std::string_view bytes, SaveFailure* failure) {
    return ReplaceFile(path, std::span<const std::string_view>(&bytes, 1), failure);
}

bool ReplaceFile(const std::string& path, std::span<const std::string_view> pieces, SaveFailure* failure) {
    // A small file in many pieces is put together first: copying a few
    // kilobytes costs less than the kernel's handling of each short piece.
    constexpr std::size_t kGatherUpTo = std::size_t{64} << 10;
    if (pieces.size() > 1) {
        std::size_t total = 0;
        for (std::string_view piece : pieces) total += piece.size();
        if (total <= kGatherUpTo) {
            std::string whole;
            whole.reserve(total);
            for (std::string_view piece : pieces) whole += piece;
            return ReplaceFile(path, std::string_view(whole), failure);
        }
    }
    auto target = ReplaceableTarget(path, failure);
    if (!target) return false;
    RemoveStaleTemps(target->folder, target->name);
    std::optional<mode_t> mode;
    if (target->exists) mode = target->st.st_mode & 07777;
    auto temp = WriteTemp(target->folder, target->name, pieces, mode, target->exists ? &target->st : nullptr, failure);
    if (!temp) return false;
    bool renamed = false;
    int error = EIO;
    if (auto* f = Faults(); !(f && f->FailRename())) {
        renamed = ::rename(temp->c_str(), target->path.c_str()) == 0;
        error = errno;
    }
    if (!renamed) {
        ::unlink(temp->c_str());
        if (failure) *failure = FailureFromError(error);
        return false;
    }
    // The new content is in place; the folder's sync makes the rename durable.
    SyncFolder(target->folder);
    return true;
}

bool CopyFileNoOverwrite(const std::string& from, const std::string& to) {
    auto bytes = ReadFile(from);
    if (!bytes) return false;
    struct stat sourceStat;
    const std::string source = paths::Resolve(from);
    if (::stat(source.c_str(), &sourceStat) != 0) return false;

    const std::string dest = paths::Resolve(to);
    struct stat st;
    if (::lstat(dest.c_str(), &st) == 0) return false;  // never overwrites
    const std::string folder = DirName(dest);
    RemoveStaleTemps(folder, BaseName(dest));
    const std::string_view whole = *bytes;
    auto temp = WriteTemp(folder, BaseName(dest), std::span<const std::string_view>(&whole, 1),
                          static_cast<mode_t>(sourceStat.st_mode & 0777), nullptr, nullptr);
    if (!temp) return false;
    // link() fails when the destination exists: the copy appears whole or not at all.
    bool ok = ::link(temp->c_str(), dest.c_str()) == 0;
    if (!ok && errno != EEXIST) {
        // File systems without hard links: a rename that refuses to replace.
        ok = ::renameat2(AT_FDCWD, temp->c_str(), AT_FDCWD, dest.c_str(), RENAME_NOREPLACE) == 0;
    }
    ::unlink(temp->c_str());
    if (ok) SyncFolder(folder);
    return ok;
}

bool MoveFileNoOverwrite(const std::string& from, const std::string& to) {
    const std::string source = paths::Resolve(from);
    const std::string dest = paths::Resolve(to);
    struct stat st;
    if (::lstat(source.c_str(), &st) != 0) return false;
    if (::lstat(dest.c_str(), &st) == 0) return false;
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, dest.c_str(), RENAME_NOREPLACE) == 0) {
        SyncFolder(DirName(dest));
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) return false;
    // File systems without RENAME_NOREPLACE: checked above, then a plain rename.
    if (::rename(source.c_str(), dest.c_str()) != 0) return false;
    SyncFolder(DirName(dest));
    return true;
}

bool RemoveFile(const std::string& path) {
    const std::string resolved = paths::Resolve(path);
    struct stat st;
    if (::lstat(resolved.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    return ::unlink(resolved.c_str()) == 0;
}

}  // namespace quorvane::fs
