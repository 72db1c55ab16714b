#include "common/FileSystem.h"

#include "common/FileDescriptor.h"
#include "common/Paths.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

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
bool Writable(const std::string& path, const struct stat& st) {
    if (::geteuid() == 0) return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    return ::access(path.c_str(), W_OK) == 0;
}

// Likewise, a file without any read permission bit cannot be read, also by root.
bool ReadableMode(const struct stat& st) {
    if (::geteuid() == 0) return (st.st_mode & (S_IRUSR | S_IRGRP | S_IROTH)) != 0;
    return true;  // open() has checked it
}

bool WriteAll(int fd, std::string_view bytes) {
    std::size_t limit = static_cast<std::size_t>(-1);
    if (auto* f = Faults()) limit = f->WriteLimit();
    std::size_t done = 0;
    while (done < bytes.size()) {
        std::size_t chunk = bytes.size() - done;
        if (done + chunk > limit || done + chunk < done) {
            chunk = limit > done ? limit - done : 0;
            if (chunk == 0) {
                errno = ENOSPC;
                return false;
            }
        }
        ssize_t n = ::write(fd, bytes.data() + done, chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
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
std::optional<std::string> WriteTemp(const std::string& folder, const std::string& name, std::string_view bytes,
                                     std::optional<mode_t> mode, const struct stat* owner) {
    if (auto* f = Faults(); f && f->FailCreateTemp()) return std::nullopt;
    std::string temp;
    FileDescriptor fd;
    for (int attempt = 0; attempt < 100 && !fd.Valid(); ++attempt) {
        temp = TempName(folder, name);
        fd = FileDescriptor(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode ? 0600 : 0666));
        if (!fd.Valid() && errno != EEXIST) return std::nullopt;
    }
    if (!fd.Valid()) return std::nullopt;
    bool ok = true;
    if (mode) {
        if (owner && ::geteuid() == 0) {
            // Keep the owner of the file being replaced (best effort).
            (void)!::fchown(fd.Get(), owner->st_uid, owner->st_gid);
        }
        ok = ::fchmod(fd.Get(), *mode) == 0;  // after chown, which may clear set-id bits
    }
    ok = ok && WriteAll(fd.Get(), bytes);
    if (ok) {
        if (auto* f = Faults(); f && f->FailSync())
            ok = false;
        else
            ok = ::fsync(fd.Get()) == 0;
    }
    ok = fd.Close() && ok;
    if (!ok) {
        ::unlink(temp.c_str());
        return std::nullopt;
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

std::optional<std::string> ReadFile(const std::string& path) {
    const std::string resolved = paths::Resolve(path);
    FileDescriptor fd(::open(resolved.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.Valid()) return std::nullopt;
    struct stat st;
    if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode) || !ReadableMode(st)) return std::nullopt;
    std::string out;
    if (st.st_size > 0) out.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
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

// Where a replacement of path would go, when it may go there at all.
std::optional<Target> ReplaceableTarget(const std::string& path) {
    auto followed = FollowLinks(paths::Resolve(path));
    if (!followed) return std::nullopt;
    Target t;
    t.path = *followed;
    t.folder = DirName(t.path);
    t.name = BaseName(t.path);
    if (t.name.empty() || t.name == "." || t.name == "..") return std::nullopt;

    struct stat folderStat;
    if (::stat(t.folder.c_str(), &folderStat) != 0 || !S_ISDIR(folderStat.st_mode)) return std::nullopt;
    if (!Writable(t.folder, folderStat)) return std::nullopt;

    if (::stat(t.path.c_str(), &t.st) == 0) {
        if (!S_ISREG(t.st.st_mode) || !Writable(t.path, t.st)) return std::nullopt;
        t.exists = true;
    } else if (errno != ENOENT) {
        return std::nullopt;
    }
    return t;
}

}  // namespace

bool CanReplaceFile(const std::string& path) { return ReplaceableTarget(path).has_value(); }

bool ReplaceFile(const std::string& path, std::string_view bytes) {
    auto target = ReplaceableTarget(path);
    if (!target) return false;
    std::optional<mode_t> mode;
    if (target->exists) mode = target->st.st_mode & 07777;
    auto temp = WriteTemp(target->folder, target->name, bytes, mode, target->exists ? &target->st : nullptr);
    if (!temp) return false;
    bool renamed = false;
    if (auto* f = Faults(); !(f && f->FailRename())) renamed = ::rename(temp->c_str(), target->path.c_str()) == 0;
    if (!renamed) {
        ::unlink(temp->c_str());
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
    auto temp = WriteTemp(folder, BaseName(dest), *bytes, static_cast<mode_t>(sourceStat.st_mode & 0777), nullptr);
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
