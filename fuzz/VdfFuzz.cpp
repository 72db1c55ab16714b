// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target over the readers of the simulator search: the VDF reader
// (Steam's library list), the Lutris prefix line and the Wine registry text.
// Built with the fuzz preset; not part of ctest.
//
// Checked on every input:
// - no crash, no sanitizer report, no unbounded recursion;
// - every library folder found is absolute and holds no NUL;
// - a Lutris prefix found is absolute;
// - the registry reader maps only drive-letter values under the prefix.
#include "common/discovery/SimulatorSearch.h"
#include "common/discovery/Vdf.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace quorvane::discovery;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)ParseVdf(text);
    for (const auto& folder : SteamLibraryFolders(text))
        if (folder.empty() || folder.front() != '/' || folder.find('\0') != std::string::npos) std::abort();
    if (auto prefix = LutrisPrefix(text, "/home/u"); prefix && prefix->front() != '/') std::abort();
    for (const RegistryFolder& found : RegistryFolders("/p", text, text))
        if (!std::string_view(found.folder).starts_with("/p/dosdevices/")) std::abort();
    return 0;
}
