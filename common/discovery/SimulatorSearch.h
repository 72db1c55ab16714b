// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where Linux users keep the simulator: Wine prefixes (by hand, Lutris,
// Bottles) and Steam libraries with their Proton prefix. The search only
// reads; it follows no link loop and skips what it cannot read.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvane::discovery {

enum class Simulator { kFsx, kFsxSteamEdition, kFs2004 };

// The two editions of the add-on: the configurator works on the FSX family,
// the installer on FS2004.
enum class Edition { kFsx, kFs2004 };

// Where a folder came from, strongest first: a folder named on the command
// line, then the one remembered, then the places searched (all as strong as
// each other, in the order searched), then the working folder's guess.
enum class Source { kOption, kRemembered, kWinePrefix, kLutris, kBottles, kSteam, kWorkingFolder };

struct Candidate {
    std::string folder;  // canonical: links and dosdevices resolved, as spelt on disk
    Simulator simulator = Simulator::kFsx;
    Source source = Source::kWinePrefix;
    std::string where;                // "Wine prefix ~/.wine", "Lutris: FSX", "Steam library"...
    std::vector<Source> alsoFoundBy;  // the weaker sources that found the same folder
};

// The folder as on disk (letter case matched as Windows does, links and
// "..", "//" and a trailing "/" resolved); nothing when it is not an existing folder.
std::optional<std::string> CanonicalFolder(std::string_view folder);
// CanonicalFolder when the folder exists, else the path made absolute without
// ".", "..", "//" or a trailing "/".
std::string FolderAsOnDisk(std::string_view folder);

// Adds the candidate by its canonical folder; a folder already listed keeps
// its first (stronger) source and notes this one in alsoFoundBy. Callers add
// the strongest first. False, adding nothing, when the folder does not exist.
bool AddCandidate(std::vector<Candidate>& list, Candidate candidate);

// What the search may look at; tests fill it by hand.
struct SearchEnvironment {
    std::optional<std::string> home;           // HOME
    std::optional<std::string> winePrefix;     // WINEPREFIX
    std::optional<std::string> xdgConfigHome;  // XDG_CONFIG_HOME

    // From the process; a variable set to the empty text counts as not set.
    static SearchEnvironment FromProcess();
};

// Files read by the search larger than this are skipped (a registry file
// of a well-used prefix stays far below it).
inline constexpr std::size_t kMaxRegistryFileBytes = 256u << 20;
inline constexpr std::size_t kMaxSmallFileBytes = 1u << 20;  // .vdf, .yml
// Folders listed per place (~/Games/*, ...), a bound against hostile homes.
inline constexpr std::size_t kMaxFolderEntries = 1000;

// Every existing simulator folder, in the order of the places searched, each
// folder once by its canonical path (the first place that found it names it,
// the others are in alsoFoundBy).
std::vector<Candidate> FindSimulators(const SearchEnvironment& env);

// Only the candidates of one edition of the add-on.
std::vector<Candidate> ForEdition(const std::vector<Candidate>& candidates, Edition edition);
Edition EditionOf(Simulator simulator);
// "fsx", "fs2004" (the command line's and the remembered file's words).
std::string_view EditionId(Edition edition);
std::optional<Edition> EditionFromId(std::string_view id);

// "FSX", "FSX Steam Edition", "FS2004".
std::string_view SimulatorName(Simulator simulator);
// "fsx", "fsx-se", "fs2004".
std::string_view SimulatorId(Simulator simulator);
// "option", "remembered", "wine-prefix", "lutris", "bottles", "steam", "working-folder".
std::string_view SourceId(Source source);

// The prefix of a Lutris game file: the value of its "prefix:" line (quotes
// removed, "~/" taken as home). Nothing when it has none or it is not absolute.
std::optional<std::string> LutrisPrefix(std::string_view ymlText, std::string_view home);

// The prefix of a Bottles bottle kept outside the bottles folder: the "Path:"
// of its bottle.yml when "Custom_Path:" is true and the path is absolute.
std::optional<std::string> BottlesCustomPath(std::string_view ymlText);

// The simulator folders a prefix's registry names (system.reg and user.reg
// texts), mapped through its drive links, in a fixed order; not checked for existence.
struct RegistryFolder {
    std::string folder;
    Simulator simulator;
};
std::vector<RegistryFolder> RegistryFolders(std::string_view prefix, std::string_view systemReg,
                                            std::string_view userReg);

// A path with the home folder written as "~".
std::string TildePath(std::string_view path, std::string_view home);

}  // namespace quorvane::discovery
