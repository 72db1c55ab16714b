/*
 * Reads, replaces, copies, moves and removes files, passing each given path through paths::Resolve
 * first. Replace and copy share one route: the bytes go into a temporary file beside the
 * destination, are synced there, and then take the final name in one step, so a failure before
 * that step leaves the old file as it was. The folder is synced afterwards so that the new name
 * lasts too. A fault injector, when one is set, can make the creation, write, sync or rename fail
 * on purpose.
 */
#include "common/fileutil.h"

#include "common/paths.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace quorvane::fs {
namespace {

// Null means no faults. The pointer is not owned here, so the injector must stay alive for as long
// as it is set.
std::atomic<FaultInjector*> g_injector{nullptr};

FaultInjector* Faults() { return g_injector.load(); }

// Closes a descriptor on scope exit unless released.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { Close(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Forgets the descriptor whatever close() returns, so the destructor cannot close the same
    // number again after it has been reused. The result matters to WriteTemp, because a file
    // system may report a failed write only at close.
    bool Close() {
        if (fd_ < 0) return true;
        int rc = ::close(fd_);
        fd_ = -1;
        return rc == 0;
    }

private:
    int fd_;
};

// Gives "/a" for "/a/b", "/" for "/b", and "." for a bare "b", so the result can always be opened
// as a folder path.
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
    // The limit ends a cycle such as a -> b -> a, which would otherwise loop forever.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::string target(static_cast<std::size_t>(PATH_MAX), '\0');
        ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        // readlink() cuts a long target without an error and adds no NUL, so a result that fills
        // the buffer counts as too long.
        if (n < 0 || static_cast<std::size_t>(n) >= target.size()) return std::nullopt;
        target.resize(static_cast<std::size_t>(n));
        // A relative target counts from the link's own folder: /a/b/link naming ../c becomes
        // /a/b/../c.
        if (!target.empty() && target[0] == '/') path = target;
        else path = DirName(path) + "/" + target;
    }
    return std::nullopt;
}

// Root ignores permission bits; a file or folder without any write bit is
// treated as read-only all the same, as it would be for every other user.
bool Writable(const std::string& path, const struct stat& st) {
    if (::geteuid() == 0) return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    return ::access(path.c_str(), W_OK) == 0;
}

// Loops because write() may take fewer bytes than asked. Without an injector the limit is the
// largest size_t and never cuts a chunk.
bool WriteAll(int fd, std::string_view bytes) {
    std::size_t limit = static_cast<std::size_t>(-1);
    if (auto* f = Faults()) limit = f->WriteLimit();
    std::size_t done = 0;
    while (done < bytes.size()) {
        std::size_t chunk = bytes.size() - done;
        // With a limit of 10 and 16 bytes, the first chunk is cut to 10; once those are written
        // the next is 0 and the call fails with ENOSPC, like a full disk. The second test catches
        // a sum that wraps round.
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

// Callers ignore the result: by then the file already has its new name, and only its durability is
// in doubt.
bool SyncFolder(const std::string& folder) {
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) return false;
    return ::fsync(dir.get()) == 0;
}

// Writes bytes into a new temporary file of folder; returns its path.
std::optional<std::string> WriteTemp(const std::string& folder, const std::string& name, std::string_view bytes,
                                     mode_t mode, const struct stat* owner) {
    if (auto* f = Faults(); f && f->FailCreateTemp()) return std::nullopt;
    // The temporary file sits in the destination's folder because rename() and link() cannot cross
    // file systems.
    std::string temp = folder + "/." + name + ".tmp-XXXXXX";
    Fd fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.get() < 0) return std::nullopt;
    // mkostemp() creates the file for its owner only; fchmod() sets the wanted mode exactly, with
    // no umask applied.
    bool ok = ::fchmod(fd.get(), mode) == 0;
    if (ok && owner && ::geteuid() == 0) {
        // Keep the owner of the file being replaced (best effort).
        (void)!::fchown(fd.get(), owner->st_uid, owner->st_gid);
        ok = ::fchmod(fd.get(), mode) == 0;  // chown may clear set-id bits
    }
    ok = ok && WriteAll(fd.get(), bytes);
    if (ok) {
        // The data must reach the disk before the caller renames the file, or a crash could leave
        // the final name on an incomplete file.
        if (auto* f = Faults(); f && f->FailSync()) ok = false;
        else ok = ::fsync(fd.get()) == 0;
    }
    // Close() stands on the left so that it runs even when ok is already false.
    ok = fd.Close() && ok;
    if (!ok) {
        ::unlink(temp.c_str());
        return std::nullopt;
    }
    return temp;
}

mode_t CurrentUmask() {
    // umask() tells the old mask only by setting a new one, so it is put back at once. The mask is
    // shared by the whole process.
    mode_t mask = ::umask(022);
    ::umask(mask);
    return mask;
}

}  // namespace

void SetFaultInjector(FaultInjector* injector) { g_injector.store(injector); }

// Opens the file instead of only looking it up, so a file that cannot be read counts as missing,
// as does a folder.
bool FileExists(const std::string& path) {
    const std::string resolved = paths::Resolve(path);
    Fd fd(::open(resolved.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return false;
    struct stat st;
    return ::fstat(fd.get(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::optional<std::string> ReadFile(const std::string& path) {
    const std::string resolved = paths::Resolve(path);
    Fd fd(::open(resolved.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return std::nullopt;
    struct stat st;
    if (::fstat(fd.get(), &st) != 0 || S_ISDIR(st.st_mode)) return std::nullopt;
    std::string out;
    // The size is only a hint for the allocation; the loop reads until the end, so a file that
    // grows or reports size 0 is still read whole.
    if (S_ISREG(st.st_mode) && st.st_size > 0) out.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
}

bool ReplaceFile(const std::string& path, std::string_view bytes) {
    // Renaming onto a symbolic link would replace the link itself, so the file it finally names is
    // replaced and the link stays.
    auto target = FollowLinks(paths::Resolve(path));
    if (!target) return false;
    const std::string folder = DirName(*target);
    const std::string name = BaseName(*target);
    if (name.empty() || name == "." || name == "..") return false;

    struct stat folderStat;
    if (::stat(folder.c_str(), &folderStat) != 0 || !S_ISDIR(folderStat.st_mode)) return false;
    if (!Writable(folder, folderStat)) return false;

    struct stat targetStat;
    const bool exists = ::stat(target->c_str(), &targetStat) == 0;
    // A new file gets 0666 less the umask, for example 0644 with 022; an existing one keeps its
    // own mode.
    mode_t mode = static_cast<mode_t>(0666 & ~CurrentUmask());
    if (exists) {
        if (!S_ISREG(targetStat.st_mode)) return false;
        // rename() needs write permission on the folder only, so without this test a read-only
        // file would be replaced.
        if (!Writable(*target, targetStat)) return false;
        mode = targetStat.st_mode & 07777;
    } else if (errno != ENOENT) {
        return false;
    }

    auto temp = WriteTemp(folder, name, bytes, mode, exists ? &targetStat : nullptr);
    if (!temp) return false;
    bool renamed = false;
    if (auto* f = Faults(); !(f && f->FailRename())) renamed = ::rename(temp->c_str(), target->c_str()) == 0;
    if (!renamed) {
        ::unlink(temp->c_str());
        return false;
    }
    // The new content is in place; the folder's sync makes the rename durable.
    SyncFolder(folder);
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
    // lstat() also sees a dangling link, so that name counts as taken.
    if (::lstat(dest.c_str(), &st) == 0) return false;  // never overwrites
    const std::string folder = DirName(dest);
    // Only the permission bits are copied, not set-id or sticky bits, and without an owner the
    // copy belongs to the running user.
    auto temp = WriteTemp(folder, BaseName(dest), *bytes, sourceStat.st_mode & 0777, nullptr);
    if (!temp) return false;
    // link() fails when the destination exists: the copy appears whole or not at all.
    bool ok = ::link(temp->c_str(), dest.c_str()) == 0;
    // EEXIST is final, since the destination appeared after the check above; other errors get the
    // second attempt.
    if (!ok && errno != EEXIST) {
        // File systems without hard links: a rename that refuses to replace.
        ok = ::renameat2(AT_FDCWD, temp->c_str(), AT_FDCWD, dest.c_str(), RENAME_NOREPLACE) == 0;
    }
    ::unlink(temp->c_str());
    // Comes after the unlink, so one sync covers both the new name and the removal of the
    // temporary one.
    if (ok) SyncFolder(folder);
    return ok;
}

// Neither lstat() nor the rename follows a link in the last place, so a link is moved as a link. A
// move to another file system fails.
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
    // These two errors mean that the flag is not supported; any other, such as EEXIST or EXDEV, is
    // a real refusal.
    if (errno != EINVAL && errno != ENOSYS) return false;
    // File systems without RENAME_NOREPLACE: checked above, then a plain rename.
    if (::rename(source.c_str(), dest.c_str()) != 0) return false;
    SyncFolder(DirName(dest));
    return true;
}

// Removes a symbolic link itself and leaves its target. A missing path gives false, like a folder.
bool RemoveFile(const std::string& path) {
    const std::string resolved = paths::Resolve(path);
    struct stat st;
    if (::lstat(resolved.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    return ::unlink(resolved.c_str()) == 0;
}

}  // namespace quorvane::fs
