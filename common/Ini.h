// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// INI files read and written with the rules of the Windows private-profile
// functions, byte for byte. Every path is resolved with paths::Resolve first.
#include "common/FileSystem.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::ini {

// Like GetPrivateProfileStringA: at most size - 1 bytes of the value, or the
// default when the file, section or key is missing (its trailing spaces cut,
// an enclosing pair of quotes removed like a value's unless the file cannot be
// opened at all, truncated the same way).
std::string ReadString(const std::string& path, std::string_view section, std::string_view key,
                       std::string_view defaultText, std::size_t size);

// Like GetPrivateProfileIntA (wraps modulo 2^32 as that function does).
std::int32_t ReadInt(const std::string& path, std::string_view section, std::string_view key,
                     std::int32_t defaultValue);

// Like WritePrivateProfileStringA, but through a crash-safe save. True when
// the file holds the value afterwards (also when it already did). Fails, with
// nothing written, for a read-only file (even when the value is already
// stored, as WritePrivateProfileStringA does), a missing folder or a write that
// Writable refuses. The value's leading blanks are not written (a read drops them anyway).
// On failure, failure (when given) says why.
bool WriteString(const std::string& path, std::string_view section, std::string_view key, std::string_view value,
                 fs::SaveFailure* failure = nullptr);

// The file in memory: many writes with exactly the semantics of the same
// writes one by one, and a single save. Read once and indexed as far as
// lookups reach; a write costs about the line it changes.
class Document {
public:
    Document();
    ~Document();
    Document(Document&&) noexcept;
    Document& operator=(Document&&) noexcept;

    // Parses bytes as found in a file (an empty text is an empty file).
    static Document FromBytes(std::string bytes, bool existed = true);
    // Loads a file; a missing file gives an empty document that does not exist yet.
    static Document Load(const std::string& path);

    std::string Get(std::string_view section, std::string_view key, std::string_view defaultText,
                    std::size_t size) const;
    std::int32_t GetInt(std::string_view section, std::string_view key, std::int32_t defaultValue) const;
    // The value as the file holds it (quotes kept, no length limit); nothing for a missing key.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    // Returns true when the document changed.
    bool Set(std::string_view section, std::string_view key, std::string_view value);

    std::string Bytes() const;
    // The same bytes as pieces to write one after the other: stretches of the
    // file as read and the lines written. Valid until the next Pieces, Bytes or Set.
    std::vector<std::string_view> Pieces() const;
    // True when writes changed the document since it was read or last marked saved.
    bool Changed() const;
    // The document as it is now is what the file holds.
    void MarkSaved();
    // True when Load found a file that it could not read: writes into it must fail.
    bool LoadFailed() const;

private:
    friend class Batch;
    // Set for a write already found Writable.
    bool SetWritable(std::string_view section, std::string_view key, std::string_view value);

    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Opens a file once, applies writes, saves once. Commit may be called again
// after more writes.
class Batch {
public:
    explicit Batch(std::string path);
    void Write(std::string_view section, std::string_view key, std::string_view value);
    // Saves when anything changed. True when the file holds every value written.
    // A write the writer refuses (see Writable) makes Commit false; the other
    // writes are saved all the same, as they would be one by one. When false,
    // failure (when given) says why.
    bool Commit(fs::SaveFailure* failure = nullptr);
    // The file with every write so far; after a Commit, as saved.
    const Document& Contents() const { return m_doc; }

private:
    std::string m_path;
    Document m_doc;
    std::optional<fs::SaveFailure> m_refusal;  // why the first refused write was refused
    std::size_t m_writes = 0;
};

// What the writer accepts: no CR, LF or NUL byte in the section, key or value;
// a key that is not empty after trimming, holds no '=' and would not read as a
// section header. Other writes fail and change nothing.
bool Writable(std::string_view section, std::string_view key, std::string_view value);

}  // namespace quorvane::ini
