// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/options/PreferencesFile.h"

#include "common/Ini.h"
#include "common/NumberParse.h"

#include <algorithm>
#include <charconv>

namespace quorvane::config {
namespace {

// Turns options and key assignments into entries of one ini file and back. Each read loads the
// file anew, and a missing or unusable option gives way to the caller's fallback. Key assignments
// travel as a whole table: a read overwrites just the complete slots of the table it is handed,
// while a save gathers the entries of all slots and commits them together. Both directions build
// entry names with the same helper, so what is saved is found again.
constexpr std::string_view kUndefined = "<UNDEFINED>";
// The value is read into a 49-byte buffer: 48 characters are seen.
constexpr std::size_t kCommonValueSize = 49;

struct SlotEntryNames {
    char modifier[32];
    char key[32];
};

// "Command.NN-Modifier" and "Command.NN-Key", NN at least two digits. Made
// without snprintf, a noticeable share of saving every key.
SlotEntryNames EntryNames(int slot) {
    // Slot 7 gives "Command.07-Modifier", 19 characters and the terminator. Even an int of 11
    // characters needs 29 bytes, so the 32-byte arrays cannot overflow.
    SlotEntryNames names{};
    char number[16];
    char* end = std::to_chars(number, number + sizeof number, slot).ptr;
    if (end - number == 1) {
        number[1] = number[0];
        number[0] = '0';
        end = number + 2;
    }
    const std::string_view digits(number, static_cast<std::size_t>(end - number));
    auto compose = [digits](char(&out)[32], std::string_view suffix) {
        constexpr std::string_view kPrefix = "Command.";
        char* at = std::copy(kPrefix.begin(), kPrefix.end(), out);
        at = std::copy(digits.begin(), digits.end(), at);
        *std::copy(suffix.begin(), suffix.end(), at) = '\0';
    };
    compose(names.modifier, "-Modifier");
    compose(names.key, "-Key");
    return names;
}

}  // namespace

std::int32_t PreferencesFile::ReadCommon(std::string_view key, std::int32_t fallback) const {
    return CommonValue(Read(), key, fallback);
}

std::int32_t PreferencesFile::CommonValue(const ini::Document& doc, std::string_view key, std::int32_t fallback) {
    // An absent entry comes back as the marker text, so it takes the same exit as an entry that
    // literally reads "<UNDEFINED>".
    const std::string text = doc.Get(kCommonSection, key, kUndefined, kCommonValueSize);
    if (text == kUndefined) return fallback;
    const auto value = ParseLeadingInt(text);
    if (!value || *value == kMissingValue) return fallback;
    return *value;
}

bool PreferencesFile::WriteCommon(std::string_view key, std::int32_t value) const {
    return ini::WriteString(m_path, kCommonSection, key, std::to_string(value));
}

void PreferencesFile::ReadKeys(CommandTable& slots) const {
    // One parse of the file serves the 182 reads; nothing is written.
    const ini::Document doc = Read();
    // Slots that are skipped keep what the caller put there, so defaults must be in the table
    // before this call.
    for (int n = 0; n < kCommandSlotCount; ++n) {
        const SlotEntryNames names = EntryNames(n);
        const std::int32_t modifier = doc.GetInt(kKeysSection, names.modifier, kMissingValue);
        const std::int32_t key = doc.GetInt(kKeysSection, names.key, kMissingValue);
        // A slot changes only when both of its entries are there.
        if (modifier == kMissingValue || key == kMissingValue) continue;
        auto& slot = slots[static_cast<std::size_t>(n)];
        slot.modifier = modifier;
        slot.key = key;
    }
}

bool PreferencesFile::WriteKeys(const CommandTable& slots, fs::SaveFailure* failure) const {
    ini::Batch batch(m_path);
    for (int n = 0; n < kCommandSlotCount; ++n) {
        const SlotEntryNames names = EntryNames(n);
        const auto& slot = slots[static_cast<std::size_t>(n)];
        // Values go out unchecked: a slot holding -9999 is written as such, and ReadKeys will then
        // skip that slot.
        batch.Write(kKeysSection, names.modifier, std::to_string(slot.modifier));
        batch.Write(kKeysSection, names.key, std::to_string(slot.key));
    }
    return batch.Commit(failure);
}

bool PreferencesFile::WriteColdAndDark(fs::SaveFailure* failure) const {
    return ini::WriteString(m_path, kCommonSection, kColdAndDarkKey, "1", failure);
}

}  // namespace quorvane::config
