// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/discovery/RememberedChoice.h"

#include "common/Text.h"

#include <cerrno>
#include <filesystem>
#include <map>
#include <system_error>

namespace quorvane::discovery {
namespace {

namespace stdfs = std::filesystem;

// The file's entries; lines of other forms are dropped at the next save.
std::map<std::string, std::string> ReadEntries(const std::string& file) {
    std::map<std::string, std::string> entries;
    const auto text = fs::ReadFile(file);
    // An oversized file gives no entries, the same result as an empty one.
    if (!text || text->size() > kMaxSmallFileBytes) return entries;
    std::size_t start = 0;
    while (start < text->size()) {
        std::size_t end = text->find('\n', start);
        // The last line may lack its line feed; start then becomes size + 1 and ends the loop.
        if (end == std::string::npos) end = text->size();
        const std::string_view line = std::string_view(*text).substr(start, end - start);
        start = end + 1;
        // Only the first '=' separates, so a folder name may hold more of them: "fsx=/a=b" gives
        // "/a=b".
        const auto equals = line.find('=');
        if (line.starts_with('#') || equals == std::string_view::npos) continue;
        const std::string_view key = Trim(line.substr(0, equals), " \t\r");
        // Only carriage returns are cut here, since blanks at either end can belong to the
        // folder's name.
        const std::string_view value = Trim(line.substr(equals + 1), "\r");
        // emplace does not overwrite, so of two lines with the same key the first counts.
        if (!key.empty() && !value.empty()) entries.emplace(std::string(key), std::string(value));
    }
    return entries;
}

bool WriteEntries(const std::string& file, const std::map<std::string, std::string>& entries,
                  fs::SaveFailure* failure) {
    if (entries.empty()) {
        std::error_code ec;
        // Removing a file that is already gone sets no error, so that case succeeds too.
        stdfs::remove(file, ec);
        if (ec && failure) *failure = fs::FailureFromError(ec.value());
        return !ec;
    }
    std::error_code ec;
    // The parent folder must exist before ReplaceFile writes into it; one that is already there is
    // no error.
    stdfs::create_directories(stdfs::path(file).parent_path(), ec);
    if (ec) {
        if (failure) *failure = fs::FailureFromError(ec.value());
        return false;
    }
    std::string bytes = "# The simulator folder chosen last time, per edition (fsx, fs2004).\n";
    // The map keeps its keys sorted, so "fs2004" is written before "fsx".
    for (const auto& [key, value] : entries) bytes += key + "=" + value + "\n";
    return fs::ReplaceFile(file, bytes, failure);
}

}  // namespace

std::optional<std::string> RememberedChoiceFile(const SearchEnvironment& env) {
    // A relative XDG_CONFIG_HOME is to be ignored, as if it were not set.
    if (env.xdgConfigHome && env.xdgConfigHome->starts_with('/'))
        return *env.xdgConfigHome + "/quorvane/QuorvaneConfig.conf";
    if (env.home) return *env.home + "/.config/quorvane/QuorvaneConfig.conf";
    return std::nullopt;
}

std::optional<std::string> RememberedFolder(const SearchEnvironment& env, Edition edition) {
    const auto file = RememberedChoiceFile(env);
    if (!file) return std::nullopt;
    const auto entries = ReadEntries(*file);
    const auto it = entries.find(std::string(EditionId(edition)));
    if (it == entries.end()) return std::nullopt;
    return it->second;
}

bool RememberFolder(const SearchEnvironment& env, Edition edition, const std::string& folder,
                    fs::SaveFailure* failure) {
    const auto file = RememberedChoiceFile(env);
    // A folder name with a line break would not read back as written.
    if (!file || folder.empty() || folder.find_first_of("\n\r") != std::string::npos) {
        // ENOENT stands for having no place to save, EINVAL for a folder name that the line format
        // cannot hold.
        if (failure) *failure = fs::FailureFromError(!file ? ENOENT : EINVAL);
        return false;
    }
    // The file is rewritten as a whole, so the other edition's entry has to be read first to
    // survive.
    auto entries = ReadEntries(*file);
    // A relative folder is made absolute now, because the next start may have another working
    // folder.
    entries[std::string(EditionId(edition))] = FolderAsOnDisk(folder);
    return WriteEntries(*file, entries, failure);
}

bool ForgetFolder(const SearchEnvironment& env, Edition edition, fs::SaveFailure* failure) {
    const auto file = RememberedChoiceFile(env);
    // Without a place for the file nothing can be remembered, so forgetting has succeeded.
    if (!file) return true;
    auto entries = ReadEntries(*file);
    // With no entry to erase the file is left untouched, comments and unknown lines included.
    if (entries.erase(std::string(EditionId(edition))) == 0) return true;
    return WriteEntries(*file, entries, failure);
}

}  // namespace quorvane::discovery
