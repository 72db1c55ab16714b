// SPDX-License-Identifier: GPL-3.0-or-later
// The file digest: RFC 1321's vectors, piece boundaries, files that are not there.
#include "QuorvaneUpgrade2/Digest.h"
#include "common/FileSystem.h"
#include "tests/QuorvaneUpgrade2/UpgradeTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cctype>
#include <string>

namespace quorvane::upgrade {
namespace {

using test::TempDir;

// Checks the digest of gauge files against published vectors and against the digest of the same
// bytes in memory. Input is written to a temporary folder, then read back through
// ComputeFileDigest, which gives a status and a text, or through CheckFileDigest, which compares
// that text with an expected one. The remaining tests cover lengths around 16384 bytes, paths that
// are no readable file, and names in another letter case.
struct Vector {
    const char* input;
    const char* digest;
};

// RFC 1321, appendix A.5.
constexpr Vector kRfc1321[] = {
    {"", "D41D8CD98F00B204E9800998ECF8427E"},
    {"a", "0CC175B9C0F1B6A831C399E269772661"},
    {"abc", "900150983CD24FB0D6963F7D28E17F72"},
    {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
    {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "D174AB98D277D9F5A5611C2C9F419D9F"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57EDF4A22BE3C955AC49DA2E2107B67A"},
};

TEST(FileDigest, MatchesRfc1321VectorsAsFiles) {
    TempDir dir;
    int n = 0;
    for (const Vector& v : kRfc1321) {
        SCOPED_TRACE(v.input);
        const std::string path = dir.Write("v" + std::to_string(n++), v.input);
        const FileDigest digest = ComputeFileDigest(path);
        ASSERT_EQ(digest.status, FileDigest::Status::kOk);
        EXPECT_EQ(digest.text, v.digest);
        // The in-memory digest is tied to the vectors here, which lets the piece test below use it
        // as its reference.
        EXPECT_EQ(DigestText(v.input), v.digest);
        EXPECT_EQ(CheckFileDigest(path, v.digest), DigestResult::kMatch);
    }
}

TEST(FileDigest, EmptyFileMatchesOnlyTheEmptyDigest) {
    TempDir dir;
    const std::string path = dir.Write("empty.gau", "");
    EXPECT_EQ(CheckFileDigest(path, "D41D8CD98F00B204E9800998ECF8427E"), DigestResult::kMatch);
    EXPECT_EQ(CheckFileDigest(path, "0CC175B9C0F1B6A831C399E269772661"), DigestResult::kMismatch);
    EXPECT_EQ(CheckFileDigest(path, ""), DigestResult::kMismatch);
}

TEST(FileDigest, PieceBoundariesDigestAsOneWhole) {
    TempDir dir;
    // One byte below, at and above 16384, then three whole pieces (49152) and one byte more.
    for (std::size_t size : {16383u, 16384u, 16385u, 3u * 16384u, 3u * 16384u + 1u}) {
        SCOPED_TRACE(size);
        std::string bytes(size, '\0');
        // The pattern repeats only after 1792 bytes, and 16384 is no multiple of that, so
        // neighbouring pieces differ. A piece that was swapped, dropped or read twice would change
        // the digest.
        for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + i / 7) & 0xFF);
        const std::string path = dir.Write("piece" + std::to_string(size), bytes);
        const FileDigest digest = ComputeFileDigest(path);
        ASSERT_EQ(digest.status, FileDigest::Status::kOk);
        EXPECT_EQ(digest.text, DigestText(bytes));
        EXPECT_EQ(digest.text.size(), 32u);
    }
}

TEST(FileDigest, ComparisonIsCaseSensitiveAndOverTheWholeText) {
    TempDir dir;
    const std::string path = dir.Write("abc.gau", "abc");
    EXPECT_EQ(CheckFileDigest(path, "900150983CD24FB0D6963F7D28E17F72"), DigestResult::kMatch);
    EXPECT_EQ(CheckFileDigest(path, "900150983cd24fb0d6963f7d28e17f72"), DigestResult::kMismatch);
    // The last digit is missing here and a blank is added below: neither a matching prefix nor
    // trailing space is accepted.
    EXPECT_EQ(CheckFileDigest(path, "900150983CD24FB0D6963F7D28E17F7"), DigestResult::kMismatch);
    EXPECT_EQ(CheckFileDigest(path, "900150983CD24FB0D6963F7D28E17F72 "), DigestResult::kMismatch);
}

TEST(FileDigest, WhatIsNotAReadableFileGivesNoFile) {
    TempDir dir;
    dir.MakeDir("Gauges");
    EXPECT_EQ(CheckFileDigest(dir / "Gauges", "D41D8CD98F00B204E9800998ECF8427E"), DigestResult::kNoFile);
    EXPECT_FALSE(fs::FileExists(dir / "Gauges"));
    // Linux lets a folder be opened for reading and fails only at the read, yet the status has to
    // be kCannotOpen.
    EXPECT_EQ(ComputeFileDigest(dir / "Gauges").status, FileDigest::Status::kCannotOpen);

    EXPECT_EQ(CheckFileDigest(dir / "missing.gau", "D41D8CD98F00B204E9800998ECF8427E"), DigestResult::kNoFile);
    EXPECT_FALSE(fs::FileExists(dir / "missing.gau"));

    // A FIFO is no gauge, and must not make the installer wait for a writer.
    ASSERT_EQ(::mkfifo((dir / "pipe.gau").c_str(), 0644), 0);
    // No writer opens this pipe, so a blocking open would hang the test instead of failing it.
    EXPECT_EQ(CheckFileDigest(dir / "pipe.gau", "D41D8CD98F00B204E9800998ECF8427E"), DigestResult::kNoFile);
}

TEST(FileDigest, FindsFilesWithoutRegardToLetterCase) {
    TempDir dir;
    dir.Write("Gauges/A318_Night.gau", "abc");
    EXPECT_TRUE(fs::FileExists(dir / "gauges/a318_night.GAU"));
    // Both the folder and the file name differ in case from what is on disk.
    EXPECT_EQ(CheckFileDigest(dir / "GAUGES/a318_NIGHT.gau", "900150983CD24FB0D6963F7D28E17F72"), DigestResult::kMatch);
}

}  // namespace
}  // namespace quorvane::upgrade
