// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/Paths.h"

#include "common/Text.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

namespace quorvane::paths {
namespace {

bool EntryExists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// The folder's entries that match name without regard to ASCII case, sorted.
std::vector<std::string> CaseInsensitiveMatches(const std::string& folder, std::string_view name) {
    std::vector<std::string> found;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return found;
    while (const dirent* entry = ::readdir(dir)) {
        std::string_view candidate(entry->d_name);
        if (candidate == "." || candidate == "..") continue;
        if (EqualsIgnoringAsciiCase(candidate, name)) found.emplace_back(candidate);
    }
    ::closedir(dir);
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

std::string Append(std::string_view root, std::string_view windowsSuffix) {
    std::string out(root);
    out.reserve(root.size() + windowsSuffix.size());
    for (char c : windowsSuffix) out.push_back(c == '\\' ? '/' : c);
    return out;
}

std::string Resolve(std::string_view path) {
    // Most paths are spelled as on disk, or but for their last name: one or
    // two lstat calls say so, where the walk below takes one per component
    // (and comes to the same path).
    if (path.empty()) return {};
    if (EntryExists(std::string(path))) return std::string(path);
    if (const std::size_t slash = path.rfind('/'); slash != std::string_view::npos && slash > 0) {
        const std::string folder(path.substr(0, slash));
        const std::string_view name = path.substr(slash + 1);
        if (!name.empty() && name != "." && name != ".." && folder.back() != '/' && EntryExists(folder)) {
            const auto matches = CaseInsensitiveMatches(folder, name);
            return folder + '/' + std::string(matches.empty() ? name : std::string_view(matches.front()));
        }
    }
    std::string out;
    out.reserve(path.size());
    std::size_t pos = 0;
    if (!path.empty() && path[0] == '/') {
        out = "/";
        pos = 1;
    }
    bool searching = true;  // false once a component is missing: the rest cannot exist
    bool first = true;
    while (pos <= path.size()) {
        std::size_t slash = path.find('/', pos);
        if (slash == std::string_view::npos) slash = path.size();
        std::string_view component = path.substr(pos, slash - pos);
        std::string folder = out;  // "" means the working folder
        if (!first) out.push_back('/');
        first = false;
        if (component.empty() || component == "." || component == ".." || !searching) {
            out.append(component);
        } else {
            std::string exact = out + std::string(component);
            if (EntryExists(exact)) {
                out = std::move(exact);
            } else {
                auto matches = CaseInsensitiveMatches(folder, component);
                if (matches.empty()) {
                    out = std::move(exact);
                    searching = false;
                } else {
                    out += matches.front();
                }
            }
        }
        if (slash == path.size()) break;
        pos = slash + 1;
    }
    return out;
}

}  // namespace quorvane::paths
