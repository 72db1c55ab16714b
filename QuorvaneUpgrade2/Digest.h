// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The installer judges a gauge only by the MD5 digest of its content.
#include <string>
#include <string_view>

namespace quorvane::upgrade {

// Result of CheckFileDigest; the values are those the procedure tests.
enum class DigestResult {
    kMatch = 0,     // read, and its digest text equals the expected text
    kNoFile = 1,    // cannot be opened for reading (missing, unreadable, a folder)
    kMismatch = 2,  // read, and the digest text differs (also after a read error)
};

struct FileDigest {
    enum class Status { kOk, kCannotOpen, kReadError };
    Status status = Status::kCannotOpen;
    std::string text;  // 32 upper-case hexadecimal characters when status is Ok
};

// MD5 of the whole file, read in pieces of 16384 bytes (constant memory).
FileDigest ComputeFileDigest(const std::string& path);

// MD5 digest text of bytes in memory.
std::string DigestText(std::string_view bytes);

// Compares case-sensitively: an expected text in lower case never matches.
DigestResult CheckFileDigest(const std::string& path, std::string_view expected);

}  // namespace quorvane::upgrade
