// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// File operations used by both programs. Every path goes through paths::Resolve.
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quorvane::fs {

// True when the file can be opened for reading; a folder is not a file.
// Root reads every file, so for root a file without any read permission bit
// counts as unreadable all the same (as for every other user).
bool FileExists(const std::string& path);

// The whole file, or nothing when it cannot be read (same rule as FileExists).
std::optional<std::string> ReadFile(const std::string& path);

// A file's bytes in memory of their own.
struct FileBytes {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;
    std::string_view View() const { return {data.get(), size}; }
};
// The same as ReadFile without clearing the memory first: for large files
// read only to be parsed.
std::optional<FileBytes> ReadFileBytes(const std::string& path);

// Why a save failed, in the terms a user can act on.
enum class SaveCause {
    kNone,
    kDiskFull,
    kReadOnly,
    kFolderMissing,
    kNotAFolder,  // a file stands where the path needs a folder
    kPermissionDenied,
    kUnreadable,
    kSystemError
};

struct SaveFailure {
    SaveCause cause = SaveCause::kNone;
    int systemError = 0;  // the errno value behind kSystemError
};

// The cause from an errno value of a failed file operation.
SaveFailure FailureFromError(int error);

// The cause in plain words: "no space left on the disk", "the file is
// read-only", ..., else the system's own (English) error text in lower case.
std::string CauseText(const SaveFailure& failure);

// A path as a failure message names it: as it is on disk (paths::Resolve),
// followed by " (cause)".
std::string FailedPathText(const std::string& path, const SaveFailure& failure);

// Why the file cannot be read (it is missing, its folder is missing, ...).
SaveFailure ReadFailure(const std::string& path);

// Crash-safe replacement: temporary file in the same folder, fsync, rename,
// fsync of the folder. Keeps the permission bits; follows a symbolic link to
// the file it names. A missing file is created; a missing folder is not.
// On failure the target is untouched, no temporary file remains and, when
// given, failure says why. Temporary files of earlier saves of the same file
// whose process has ended are removed.
bool ReplaceFile(const std::string& path, std::string_view bytes, SaveFailure* failure = nullptr);
// The same with the new content given as pieces written one after the other,
// so that a large file need not be put together in memory first.
bool ReplaceFile(const std::string& path, std::span<const std::string_view> pieces, SaveFailure* failure = nullptr);

// True when ReplaceFile may replace (or create) the file: its folder exists and
// is writable, and the file, if there, is a regular file that is not read-only.
// Root ignores permission bits, so for root a file or folder without any write
// permission bit counts as read-only all the same. When false, failure (if
// given) says why.
bool CanReplaceFile(const std::string& path, SaveFailure* failure = nullptr);

// Copy that fails when the destination exists (never overwrites). Written
// through a temporary file like ReplaceFile, and removes the same stale ones.
bool CopyFileNoOverwrite(const std::string& from, const std::string& to);
// Rename that fails when the destination exists.
bool MoveFileNoOverwrite(const std::string& from, const std::string& to);
bool RemoveFile(const std::string& path);

// Test seam: lets tests make the steps of ReplaceFile fail.
class FaultInjector {
public:
    virtual ~FaultInjector() = default;
    virtual bool FailCreateTemp() { return false; }
    // Bytes that may be written before a write fails with "disk full".
    virtual std::size_t WriteLimit() { return static_cast<std::size_t>(-1); }
    virtual bool FailSync() { return false; }
    virtual bool FailRename() { return false; }
    // Told of every whole-file read (ReadFile) that opened its file, with the path as resolved.
    virtual void OnRead(const std::string& /*resolvedPath*/) {}
};
void SetFaultInjector(FaultInjector* injector);  // nullptr restores normal operation

}  // namespace quorvane::fs
