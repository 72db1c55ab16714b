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

enum class Source { kWinePrefix, kLutris, kBottles, kSteam };

struct Candidate {
    std::string folder;  // an existing folder, as found (not canonical)
    Simulator simulator = Simulator::kFsx;
    Source source = Source::kWinePrefix;
    std::string where;  // "Wine prefix ~/.wine", "Lutris: FSX", "Steam (Proton)"...
};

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
// folder once (the first place that found it names it).
std::vector<Candidate> FindSimulators(const SearchEnvironment& env);

// Only the candidates of one edition of the add-on.
std::vector<Candidate> ForEdition(const std::vector<Candidate>& candidates, Edition edition);
Edition EditionOf(Simulator simulator);

// "FSX", "FSX Steam Edition", "FS2004".
std::string_view SimulatorName(Simulator simulator);
// "fsx", "fsx-se", "fs2004".
std::string_view SimulatorId(Simulator simulator);
// "wine-prefix", "lutris", "bottles", "steam".
std::string_view SourceId(Source source);

// The prefix of a Lutris game file: the value of its "prefix:" line (quotes
// removed, "~/" taken as home). Nothing when it has none or it is not absolute.
std::optional<std::string> LutrisPrefix(std::string_view ymlText, std::string_view home);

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
