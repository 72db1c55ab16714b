// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/TempDir.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace quorvane::test {
namespace stdfs = std::filesystem;

TempDir::TempDir() {
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = stdfs::temp_directory_path() / ("quorvane-test-" + std::to_string(rd()));
        std::error_code ec;
        // create_directory returns false without an error when the folder exists, so a name
        // already taken leads to another number, never to a shared folder.
        if (stdfs::create_directory(candidate, ec)) {
            m_path = candidate.string();
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    // Error codes instead of exceptions, since a throw from a destructor would end the program.
    std::error_code ec;
    // Give back write permission that a test may have taken away.
    for (auto it = stdfs::recursive_directory_iterator(m_path, ec); !ec && it != stdfs::recursive_directory_iterator();
         it.increment(ec)) {
        std::error_code ignored;
        // permissions() follows symlinks, so a link could change a target outside this folder. A
        // real subfolder gets its rights back here, before increment() descends into it.
        if (!it->is_symlink(ignored))
            stdfs::permissions(it->path(), stdfs::perms::owner_all, stdfs::perm_options::add, ignored);
    }
    stdfs::remove_all(m_path, ec);
}

// Plain joining keeps "/a" under the folder, where the path operator/ would replace the whole path
// with it.
std::string TempDir::operator/(std::string_view relative) const { return m_path + "/" + std::string(relative); }

std::string TempDir::Write(std::string_view relative, std::string_view bytes) const {
    auto full = stdfs::path(*this / relative);
    // For "a/b.txt" this creates "a" first; folders that already exist are no error.
    stdfs::create_directories(full.parent_path());
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + full.string());
    return full.string();
}

std::string TempDir::Read(std::string_view relative) const {
    std::ifstream in(*this / relative, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + (*this / relative));
    // Binary mode and stream iterators keep every byte, whitespace included; an empty file gives
    // an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void TempDir::MakeDir(std::string_view relative) const { stdfs::create_directories(*this / relative); }

}  // namespace quorvane::test
