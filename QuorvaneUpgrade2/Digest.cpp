// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneUpgrade2/Digest.h"

#include "common/FileDescriptor.h"
#include "common/Paths.h"

#include <openssl/evp.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <array>
#include <cerrno>
#include <memory>

namespace quorvane::upgrade {
namespace {

// Turns file content or bytes in memory into an upper-case hexadecimal MD5 text through OpenSSL's
// EVP calls, and reduces the comparison with an expected text to three results. A file is opened,
// checked to be a regular file and fed piece by piece into one digest context; bytes in memory go
// in with a single update. Both ways share the start and finish helpers, and an empty text from
// them stands for a failed digest.
constexpr std::size_t kPieceSizeBytes = 16384;

struct MdCtxDeleter {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};
using MdCtx = std::unique_ptr<EVP_MD_CTX, MdCtxDeleter>;

// High four bits first, so the byte 0x3F becomes "3F" and the 16 bytes of an MD5 give 32
// characters.
std::string HexText(const unsigned char* bytes, unsigned size) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(size * 2u);
    for (unsigned i = 0; i < size; ++i) {
        text += kDigits[bytes[i] >> 4];
        text += kDigits[bytes[i] & 0x0F];
    }
    return text;
}

MdCtx StartMd5() {
    MdCtx ctx(EVP_MD_CTX_new());
    // A context that cannot be initialised is freed here, so callers need to test only for null.
    if (ctx && EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) ctx.reset();
    return ctx;
}

std::string FinishMd5(EVP_MD_CTX* ctx) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned size = 0;
    if (EVP_DigestFinal_ex(ctx, digest.data(), &size) != 1) return {};
    return HexText(digest.data(), size);
}

}  // namespace

std::string DigestText(std::string_view bytes) {
    MdCtx ctx = StartMd5();
    if (!ctx || EVP_DigestUpdate(ctx.get(), bytes.data(), bytes.size()) != 1) return {};
    return FinishMd5(ctx.get());
}

FileDigest ComputeFileDigest(const std::string& path) {
    FileDigest result;
    // O_NONBLOCK keeps a FIFO from blocking the open; it is refused below anyway.
    FileDescriptor fd(::open(paths::Resolve(path).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd.Valid()) return result;
    struct stat info {};
    // Opening a folder read-only succeeds on Linux, so the type is tested on the open descriptor.
    // The status is still kCannotOpen at this point, which CheckFileDigest reports as kNoFile.
    if (::fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return result;

    MdCtx ctx = StartMd5();
    if (!ctx) {
        result.status = FileDigest::Status::kReadError;
        return result;
    }
    std::array<unsigned char, kPieceSizeBytes> piece;
    for (;;) {
        const ssize_t got = ::read(fd.Get(), piece.data(), piece.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            result.status = FileDigest::Status::kReadError;
            return result;
        }
        if (got == 0) break;
        // A read may return fewer bytes than asked for; only the first `got` bytes of the piece
        // are valid.
        if (EVP_DigestUpdate(ctx.get(), piece.data(), static_cast<std::size_t>(got)) != 1) {
            result.status = FileDigest::Status::kReadError;
            return result;
        }
    }
    result.text = FinishMd5(ctx.get());
    result.status = result.text.empty() ? FileDigest::Status::kReadError : FileDigest::Status::kOk;
    return result;
}

DigestResult CheckFileDigest(const std::string& path, std::string_view expected) {
    const FileDigest digest = ComputeFileDigest(path);
    switch (digest.status) {
        case FileDigest::Status::kCannotOpen:
            return DigestResult::kNoFile;
        case FileDigest::Status::kReadError:
            // The file was there but not all of it could be read: not the expected file.
            return DigestResult::kMismatch;
        case FileDigest::Status::kOk:
            break;
    }
    return digest.text == expected ? DigestResult::kMatch : DigestResult::kMismatch;
}

}  // namespace quorvane::upgrade
