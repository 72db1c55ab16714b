// SPDX-License-Identifier: GPL-3.0-or-later
#include "common/discovery/SimulatorSearch.h"

#include "common/Environment.h"
#include "common/FileSystem.h"
#include "common/Paths.h"
#include "common/Text.h"
#include "common/discovery/Vdf.h"
#include "common/discovery/WineRegistry.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

namespace quorvane::discovery {
namespace {

namespace stdfs = std::filesystem;

// The registry values were read into a 500-byte field; a longer value does not
// fit and counts as a failed read.
constexpr std::size_t kRegistryFieldSize = 500;

// FSX Steam Edition's Steam application number.
constexpr std::string_view kFsxSteamApp = "314160";

// One registry value to ask for and the simulator its folder belongs to. RegistryFolders asks
// every row, so one prefix can yield several folders.
struct RegistryQuery {
    bool userKey;  // user.reg (HKCU), else system.reg (HKLM)
    std::string_view key;
    std::string_view value;
    Simulator simulator;
};

// In the order they are tried. Where a 64-bit prefix keeps what 32-bit
// programs write comes first: the simulators are such programs.
constexpr RegistryQuery kRegistryQueries[] = {
    {false, "Software\\Wow6432Node\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0", "SetupPath", Simulator::kFsx},
    {false, "Software\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0", "SetupPath", Simulator::kFsx},
    {false, "Software\\Wow6432Node\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0", "AppPath", Simulator::kFsx},
    {false, "Software\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0", "AppPath", Simulator::kFsx},
    {true, "Software\\Microsoft\\Microsoft Games\\Flight Simulator\\10.0", "AppPath", Simulator::kFsx},
    {false, "Software\\Wow6432Node\\Microsoft\\Microsoft Games\\Flight Simulator - Steam Edition\\10.0", "SetupPath",
     Simulator::kFsxSteamEdition},
    {false, "Software\\Microsoft\\Microsoft Games\\Flight Simulator - Steam Edition\\10.0", "SetupPath",
     Simulator::kFsxSteamEdition},
    {false, "Software\\Wow6432Node\\Microsoft\\Microsoft Games\\Flight Simulator - Steam Edition\\10.0", "AppPath",
     Simulator::kFsxSteamEdition},
    {false, "Software\\Microsoft\\Microsoft Games\\Flight Simulator - Steam Edition\\10.0", "AppPath",
     Simulator::kFsxSteamEdition},
    {true, "Software\\Microsoft\\Microsoft Games\\Flight Simulator - Steam Edition\\10.0", "AppPath",
     Simulator::kFsxSteamEdition},
    {false, "Software\\Wow6432Node\\Microsoft\\Microsoft Games\\Flight Simulator\\9.0", "EXE Path", Simulator::kFs2004},
    {false, "Software\\Microsoft\\Microsoft Games\\Flight Simulator\\9.0", "EXE Path", Simulator::kFs2004},
    {false, "Software\\Wow6432Node\\Microsoft\\DirectPlay\\Applications\\Microsoft Flight Simulator 2004", "AppPath",
     Simulator::kFs2004},
    {false, "Software\\Microsoft\\DirectPlay\\Applications\\Microsoft Flight Simulator 2004", "AppPath",
     Simulator::kFs2004},
};

// One place where Steam may live. underHome starts with a slash because it is appended directly to
// the home folder.
struct SteamRoot {
    std::string_view underHome;
    std::string_view library;  // where for the native FSX Steam Edition
    std::string_view proton;   // where for the folder in its Proton prefix
};

// Several of these can be links to one installation. AddSteam counts each real library once, so
// the labels of the first root that reaches it are the ones shown.
constexpr SteamRoot kSteamRoots[] = {
    {"/.steam/steam", "Steam library", "Steam (Proton prefix)"},
    {"/.local/share/Steam", "Steam library", "Steam (Proton prefix)"},
    {"/.steam/debian-installation", "Steam library", "Steam (Proton prefix)"},
    {"/.var/app/com.valvesoftware.Steam/.local/share/Steam", "Steam library (Flatpak)",
     "Steam (Proton prefix, Flatpak)"},
    {"/snap/steam/common/.local/share/Steam", "Steam library (Snap)", "Steam (Proton prefix, Snap)"},
};

// Lutris keeps a game file per game; newer versions and the Flatpak elsewhere.
constexpr std::string_view kLutrisGameFolders[] = {
    "/.config/lutris/games",
    "/.local/share/lutris/games",
    "/.var/app/net.lutris.Lutris/data/lutris/games",
    "/.var/app/net.lutris.Lutris/config/lutris/games",
};

// The value of the first "key:" line of a YAML text (quotes removed); with
// topLevel, only an unindented line counts.
std::optional<std::string_view> YamlValue(std::string_view text, std::string_view key, bool topLevel) {
    // A line scan rather than a YAML parser: nesting is ignored apart from topLevel. The result is
    // a view into text and is valid only as long as that is.
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view raw = text.substr(start, end - start);
        start = end + 1;
        // Indentation must be tested on the raw line, before Trim removes it.
        if (topLevel && !raw.empty() && (raw.front() == ' ' || raw.front() == '\t')) continue;
        const std::string_view line = Trim(raw, " \t\r");
        // The colon has to follow the key directly, so "prefix" does not match a line "prefix_x:
        // 1". The length test comes first and keeps line[key.size()] in range.
        if (line.size() <= key.size() || !line.starts_with(key) || line[key.size()] != ':') continue;
        std::string_view value = Trim(line.substr(key.size() + 1), " \t");
        // One enclosing pair is removed, and only when both ends are the same quote. The minimum
        // of two characters keeps a lone quote from counting as a pair.
        if (value.size() >= 2 && (value.front() == '\'' || value.front() == '"') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return std::nullopt;
}

bool IsFolder(const std::string& path) {
    std::error_code ec;
    // Links are followed, so a link to a folder counts as one; an error counts as no folder.
    return stdfs::is_directory(path, ec) && !ec;
}

// Wine refuses a prefix that belongs to someone else; so do we, quietly.
bool IsUsablePrefix(const std::string& prefix) {
    struct stat st;
    // stat follows links, so a linked prefix is judged by the owner of the folder it leads to,
    // compared with the effective user.
    return ::stat(prefix.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
}

// The file, when it is a readable regular file of at most maxBytes.
std::optional<std::string> ReadBounded(const std::string& path, std::size_t maxBytes) {
    std::error_code ec;
    // The size is asked before reading so that a huge file is never loaded.
    const auto size = stdfs::file_size(path, ec);
    if (ec || size > maxBytes) return std::nullopt;
    auto text = fs::ReadFile(path);
    // Checked again on the bytes read, as the file may have grown since its size was taken.
    if (text && text->size() > maxBytes) return std::nullopt;
    return text;
}

// The names of the folders in `dir` (links to folders included), sorted.
std::vector<std::string> SubfolderNames(const std::string& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    stdfs::directory_iterator it(dir, stdfs::directory_options::skip_permission_denied, ec);
    // The limit counts every entry looked at, not just the folders kept. increment reports errors
    // through ec instead of throwing, and the names gathered before an error are still returned.
    for (std::size_t seen = 0; !ec && it != stdfs::directory_iterator() && seen < kMaxFolderEntries;
         it.increment(ec), ++seen) {
        const std::string name = it->path().filename().string();
        if (IsFolder(dir + "/" + name)) names.push_back(name);
    }
    // Directory order is unspecified. Sorting makes the results repeatable, which matters because
    // the first finder of a folder gives it its label.
    std::sort(names.begin(), names.end());
    return names;
}

// The file names in `dir` ending in `suffix`, sorted.
std::vector<std::string> FileNames(const std::string& dir, std::string_view suffix) {
    std::vector<std::string> names;
    std::error_code ec;
    stdfs::directory_iterator it(dir, stdfs::directory_options::skip_permission_denied, ec);
    for (std::size_t seen = 0; !ec && it != stdfs::directory_iterator() && seen < kMaxFolderEntries;
         it.increment(ec), ++seen) {
        const std::string name = it->path().filename().string();
        // The name must be longer than the suffix, so a file called just ".yml" is skipped and
        // AddLutris always has a name left to show.
        if (name.size() > suffix.size() && name.ends_with(suffix)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> NonEmptyEnvironmentValue(const char* name) {
    std::optional<std::string> value = EnvironmentValue(name);
    // An empty variable counts as unset; an empty HOME would otherwise turn "/.wine" into a path
    // at the root of the file system.
    if (value && value->empty()) return std::nullopt;
    return value;
}

// One search through all the places. The Add methods lead down to AddFolder, which fills m_found,
// while the two sets of canonical paths stop a prefix or library from being searched twice. Since
// the first finder wins, the order of calls in Run decides the source and label shown. An object
// serves for a single Run, which moves the result out, and env must outlive it.
class Search {
public:
    explicit Search(const SearchEnvironment& env) : m_env(env), m_home(env.home.value_or("")) {}

    std::vector<Candidate> Run() {
        // The prefix named by the environment comes first, so its folders head the list. If it is
        // also ~/.wine, the later call for that prefix finds it already seen and adds nothing.
        if (m_env.winePrefix)
            AddPrefix(*m_env.winePrefix, Source::kWinePrefix, "Wine prefix " + Tilde(*m_env.winePrefix));
        // All further places lie under the home folder. The move is spelled out because returning
        // a member would otherwise copy it.
        if (!m_env.home) return std::move(m_found);
        AddPrefix(m_home + "/.wine", Source::kWinePrefix, "Wine prefix ~/.wine");
        const std::string prefixes = m_home + "/.local/share/wineprefixes";
        for (const auto& name : SubfolderNames(prefixes))
            AddPrefix(prefixes + "/" + name, Source::kWinePrefix, "Wine prefix " + Tilde(prefixes + "/" + name));
        AddLutris();
        AddBottles(m_home + "/.local/share/bottles/bottles", "Bottles: ");
        AddBottles(m_home + "/.var/app/com.usebottles.bottles/data/bottles/bottles", "Bottles (Flatpak): ");
        for (const SteamRoot& root : kSteamRoots) AddSteam(m_home + std::string(root.underHome), root);
        return std::move(m_found);
    }

private:
    std::string Tilde(const std::string& path) const { return m_env.home ? TildePath(path, m_home) : path; }

    void AddFolder(const std::string& folder, Simulator simulator, Source source, const std::string& where) {
        // AddCandidate drops folders that do not exist, so a registry entry left behind by a
        // removed simulator does not show up.
        AddCandidate(m_found, {folder, simulator, source, where, {}});
    }

    void AddPrefix(const std::string& prefix, Source source, const std::string& where) {
        if (!IsUsablePrefix(prefix)) return;
        std::error_code ec;
        const auto canonical = stdfs::canonical(prefix, ec);
        // The canonical path is the identity of a prefix, so a link and its target count once. A
        // repeat stops here, before AddCandidate, and therefore leaves no trace in alsoFoundBy.
        if (ec || !m_seenPrefixes.insert(canonical.string()).second) return;
        const auto systemReg = ReadBounded(prefix + "/system.reg", kMaxRegistryFileBytes);
        const auto userReg = ReadBounded(prefix + "/user.reg", kMaxRegistryFileBytes);
        // A registry file that cannot be read, or is too large, is treated as an empty text, so
        // the other one is still searched.
        for (const RegistryFolder& found : RegistryFolders(prefix, systemReg.value_or(""), userReg.value_or("")))
            AddFolder(found.folder, found.simulator, source, where);
    }

    void AddLutris() {
        const std::string games = m_home + "/Games";
        // Prefixes in ~/Games are found by their drive_c folder, without a game file. When a game
        // file below names the same prefix, the label made here stays.
        for (const auto& name : SubfolderNames(games))
            if (IsFolder(games + "/" + name + "/drive_c"))
                AddPrefix(games + "/" + name, Source::kLutris, "Lutris: " + name);
        for (std::string_view under : kLutrisGameFolders) {
            const std::string configs = m_home + std::string(under);
            for (const auto& name : FileNames(configs, ".yml")) {
                const auto text = ReadBounded(configs + "/" + name, kMaxSmallFileBytes);
                if (!text) continue;
                // The label is the file name without its four-character ".yml": "fsx-12.yml"
                // becomes "Lutris: fsx-12".
                if (auto prefix = LutrisPrefix(*text, m_home))
                    AddPrefix(*prefix, Source::kLutris, "Lutris: " + name.substr(0, name.size() - 4));
            }
        }
    }

    // A bottle kept in a custom place leaves its bottle.yml in the bottles
    // folder, naming where the prefix is.
    void AddBottles(const std::string& bottles, const std::string& label) {
        for (const auto& name : SubfolderNames(bottles)) {
            const std::string bottle = bottles + "/" + name;
            if (auto yml = ReadBounded(bottle + "/bottle.yml", kMaxSmallFileBytes))
                if (auto custom = BottlesCustomPath(*yml)) AddPrefix(*custom, Source::kBottles, label + name);
            // The bottle's own folder is tried even when a custom path was found. If it holds only
            // bottle.yml, it has no registry files and adds nothing.
            AddPrefix(bottle, Source::kBottles, label + name);
        }
    }

    void AddSteam(const std::string& root, const SteamRoot& where) {
        if (!IsFolder(root)) return;
        // The root is itself a library and goes first, so it is searched even when
        // libraryfolders.vdf is missing or unreadable.
        std::vector<std::string> libraries = {root};
        if (auto vdf = ReadBounded(root + "/steamapps/libraryfolders.vdf", kMaxSmallFileBytes))
            for (auto& library : SteamLibraryFolders(*vdf)) libraries.push_back(std::move(library));
        for (const std::string& library : libraries) {
            std::error_code ec;
            const auto canonical = stdfs::canonical(library, ec);
            // Drops a library listed twice or reached through another Steam root, and one that no
            // longer exists, such as on a drive that is not mounted.
            if (ec || !m_seenLibraries.insert(canonical.string()).second) continue;
            const std::string steamapps = library + "/steamapps";
            // The library folder is added before the Proton prefix. If the registry in that prefix
            // names the same folder, the entry keeps the library label, and alsoFoundBy stays as
            // it is because both sources are kSteam.
            AddFolder(steamapps + "/common/FSX", Simulator::kFsxSteamEdition, Source::kSteam,
                      std::string(where.library));
            AddPrefix(steamapps + "/compatdata/" + std::string(kFsxSteamApp) + "/pfx", Source::kSteam,
                      std::string(where.proton));
        }
    }

    const SearchEnvironment& m_env;
    std::string m_home;
    std::vector<Candidate> m_found;
    std::set<std::string> m_seenPrefixes, m_seenLibraries;
};

}  // namespace

// The values are taken as they are, apart from empty ones. Whether XDG_CONFIG_HOME is absolute is
// decided later, in RememberedChoiceFile.
SearchEnvironment SearchEnvironment::FromProcess() {
    SearchEnvironment env;
    env.home = NonEmptyEnvironmentValue("HOME");
    env.winePrefix = NonEmptyEnvironmentValue("WINEPREFIX");
    env.xdgConfigHome = NonEmptyEnvironmentValue("XDG_CONFIG_HOME");
    return env;
}

std::vector<Candidate> FindSimulators(const SearchEnvironment& env) { return Search(env).Run(); }

std::optional<std::string> CanonicalFolder(std::string_view folder) {
    if (folder.empty()) return std::nullopt;
    // Resolve settles the letter case first, since canonical needs a path that exists exactly as
    // spelled. canonical then removes links, "." and "..", so that two ways to one folder give
    // equal texts and can be compared as strings.
    const std::string resolved = paths::Resolve(folder);
    if (!IsFolder(resolved)) return std::nullopt;
    std::error_code ec;
    auto canonical = stdfs::canonical(resolved, ec);
    if (ec) return std::nullopt;
    return canonical.string();
}

std::string FolderAsOnDisk(std::string_view folder) {
    if (auto canonical = CanonicalFolder(folder)) return *canonical;
    std::error_code ec;
    // A missing folder cannot be made canonical, so its path is only tidied as text. With the
    // working folder /home/a, "x/../FS9/" becomes "/home/a/FS9/", and the loop below cuts the last
    // slash. It stops at one character to keep "/" whole.
    const auto absolute = stdfs::absolute(stdfs::path(folder), ec);
    std::string kept = ec ? std::string(folder) : absolute.lexically_normal().string();
    while (kept.size() > 1 && kept.back() == '/') kept.pop_back();
    return kept;
}

// True means that the folder exists and is in the list afterwards, whether it was appended or
// merged into an earlier entry; false means that it does not exist.
bool AddCandidate(std::vector<Candidate>& list, Candidate candidate) {
    auto canonical = CanonicalFolder(candidate.folder);
    if (!canonical) return false;
    candidate.folder = std::move(*canonical);
    // Works because every folder in the list went through CanonicalFolder here; an entry put in by
    // other means could be missed.
    const auto same = std::find_if(list.begin(), list.end(),
                                   [&](const Candidate& listed) { return listed.folder == candidate.folder; });
    if (same == list.end()) {
        list.push_back(std::move(candidate));
        return true;
    }
    // A folder found again keeps its first source and label. The new source is noted once in
    // alsoFoundBy, and not at all when it equals the first.
    if (same->source != candidate.source &&
        std::find(same->alsoFoundBy.begin(), same->alsoFoundBy.end(), candidate.source) == same->alsoFoundBy.end())
        same->alsoFoundBy.push_back(candidate.source);
    // Only a registry or a Steam library knows which simulator a folder holds.
    const bool guessed = same->source == Source::kOption || same->source == Source::kRemembered ||
                         same->source == Source::kWorkingFolder;
    const bool known = !(candidate.source == Source::kOption || candidate.source == Source::kRemembered ||
                         candidate.source == Source::kWorkingFolder);
    // A folder remembered as kFsx and then found in a Steam library becomes kFsxSteamEdition,
    // while its position, source and label stay.
    if (guessed && known) same->simulator = candidate.simulator;
    return true;
}

// FSX and FSX Steam Edition share one edition, and with it one remembered folder and one required
// folder.
Edition EditionOf(Simulator simulator) { return simulator == Simulator::kFs2004 ? Edition::kFs2004 : Edition::kFsx; }

// These ids are also the keys in the file of remembered folders, so changing one would make the
// folders already saved under it unfindable.
std::string_view EditionId(Edition edition) { return edition == Edition::kFs2004 ? "fs2004" : "fsx"; }

std::optional<Edition> EditionFromId(std::string_view id) {
    // The comparison is exact: "fsx" is known, "FSX" is not.
    for (Edition edition : {Edition::kFsx, Edition::kFs2004})
        if (id == EditionId(edition)) return edition;
    return std::nullopt;
}

std::vector<Candidate> ForEdition(const std::vector<Candidate>& candidates, Edition edition) {
    std::vector<Candidate> out;
    // Keeps the order of the input, so the first match is still the one found first.
    for (const Candidate& c : candidates)
        if (EditionOf(c.simulator) == edition) out.push_back(c);
    return out;
}

namespace {

struct SimulatorTexts {
    Simulator simulator;
    std::string_view name;
    std::string_view id;
};

// Each Simulator needs a row here, because TextsOf falls back to the first one and would show a
// new value as "FSX".
constexpr SimulatorTexts kSimulatorTexts[] = {
    {Simulator::kFsx, "FSX", "fsx"},
    {Simulator::kFsxSteamEdition, "FSX Steam Edition", "fsx-se"},
    {Simulator::kFs2004, "FS2004", "fs2004"},
};

const SimulatorTexts& TextsOf(Simulator simulator) {
    for (const SimulatorTexts& texts : kSimulatorTexts)
        if (texts.simulator == simulator) return texts;
    return kSimulatorTexts[0];
}

}  // namespace

std::string_view SimulatorName(Simulator simulator) { return TextsOf(simulator).name; }

std::string_view SimulatorId(Simulator simulator) { return TextsOf(simulator).id; }

std::string_view SourceId(Source source) {
    // There is no default case, so a compiler can warn when a new Source is not handled. The
    // return after the switch covers values outside the enumeration.
    switch (source) {
        case Source::kOption:
            return "option";
        case Source::kRemembered:
            return "remembered";
        case Source::kWorkingFolder:
            return "working-folder";
        case Source::kWinePrefix:
            return "wine-prefix";
        case Source::kLutris:
            return "lutris";
        case Source::kBottles:
            return "bottles";
        case Source::kSteam:
            return "steam";
    }
    return "wine-prefix";
}

std::optional<std::string> LutrisPrefix(std::string_view ymlText, std::string_view home) {
    // Found at any depth, because the key may be indented under a section; the first match counts.
    const auto value = YamlValue(ymlText, "prefix", false);
    if (!value) return std::nullopt;
    std::string prefix;
    // substr(1) drops the tilde but keeps the slash: "~/Games/fs" with home "/home/a" gives
    // "/home/a/Games/fs".
    if (value->starts_with("~/") && !home.empty())
        prefix = std::string(home) + std::string(value->substr(1));
    else
        prefix = std::string(*value);
    // A "~/" path left as it was for want of a home is refused here with the relative ones. A NUL
    // byte would cut the path short in system calls.
    if (!prefix.starts_with('/') || prefix.find('\0') != std::string::npos) return std::nullopt;
    return prefix;
}

std::optional<std::string> BottlesCustomPath(std::string_view ymlText) {
    const auto custom = YamlValue(ymlText, "Custom_Path", true);
    // Path counts only when Custom_Path says true, in any letter case. Both must be unindented, so
    // nested keys of the same name are not mistaken for them.
    if (!custom || !EqualsIgnoringAsciiCase(*custom, "true")) return std::nullopt;
    const auto path = YamlValue(ymlText, "Path", true);
    if (!path || !path->starts_with('/') || path->find('\0') != std::string_view::npos) return std::nullopt;
    return std::string(*path);
}

std::vector<RegistryFolder> RegistryFolders(std::string_view prefix, std::string_view systemReg,
                                            std::string_view userReg) {
    const WineRegistry machine(systemReg);
    const WineRegistry user(userReg);
    std::vector<RegistryFolder> folders;
    // Folders come out in the order of the table and may repeat, for instance when SetupPath and
    // AppPath agree; AddCandidate merges them later.
    for (const RegistryQuery& query : kRegistryQueries) {
        auto value = (query.userKey ? user : machine).String(query.key, query.value);
        // The longest value that passes has 499 bytes. A failed query is skipped and the next rows
        // are still asked.
        if (!value || value->size() >= kRegistryFieldSize) continue;
        // FS2004 keeps the program's path; its folder is the one that holds it.
        if (value->size() > 4 && EqualsIgnoringAsciiCase(std::string_view(*value).substr(value->size() - 4), ".exe")) {
            // "C:\FS9\fs9.exe" is cut to "C:\FS9". A program name without a backslash says nothing
            // about its folder and is skipped.
            const auto slash = value->find_last_of('\\');
            if (slash == std::string::npos) continue;
            value->resize(slash);
        }
        // A Windows path that cannot be mapped into this prefix adds nothing.
        if (auto mapped = MapWindowsPathToPrefix(prefix, *value)) folders.push_back({*mapped, query.simulator});
    }
    return folders;
}

std::string TildePath(std::string_view path, std::string_view home) {
    // The slash test keeps "/home/ab" from becoming "~b" when the home is "/home/a". The home
    // folder itself is longer by nothing and stays written out.
    if (!home.empty() && path.size() > home.size() && path.starts_with(home) && path[home.size()] == '/')
        return "~" + std::string(path.substr(home.size()));
    return std::string(path);
}

}  // namespace quorvane::discovery
