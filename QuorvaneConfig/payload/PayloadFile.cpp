// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/payload/PayloadFile.h"

#include "QuorvaneConfig/payload/PayloadWeights.h"
#include "common/Ini.h"
#include "common/NumberParse.h"
#include "common/WeightUnit.h"
#include "common/WholeNumbers.h"

#include <cstdio>
#include <optional>

namespace quorvane::config {
namespace {

// Converts between the payload lines of an aircraft file, which are in pounds, and the load
// manager's passengers and hold percents. Reading parses the empty weight and four stations, then
// rounds to whole passengers and percents. Writing goes the other way through
// PayloadStationEntries, merges each new weight into the line already there and commits the lines
// in one batch. The path overloads load the file and the catalogue overloads supply the
// capacities, but both directions share one conversion each. A percent survives a save and a
// reload only if both use the same hold capacity.
constexpr std::string_view kUndefined = "<UNDEFINED>";
constexpr std::size_t kValueBufferSize = 99;

// Nothing when the key is missing; -1 when its text does not begin with a number.
std::optional<std::int32_t> ReadStation(const ini::Document& file, std::string_view key) {
    const std::string text = file.Get(kWeightAndBalanceSection, key, kUndefined, kValueBufferSize);
    // A file whose value is literally this marker counts as having no such key.
    if (text == kUndefined) return std::nullopt;
    return ParseLeadingInt(text).value_or(-1);
}

// Nearest whole passenger for a station's pounds. 1653 lb is 749.8 kg, or 9.997 passengers, and
// the added half makes that 10. Writing cuts weights to whole pounds, so plain truncation here
// would lose a passenger on reload. Missing, unreadable, zero and negative weights give 0.
std::int32_t PaxFromPounds(std::optional<std::int32_t> lb) {
    if (!lb || *lb <= 0) return 0;
    // The first multiplication is already by a double, so a large weight cannot overflow a 32-bit
    // product; the cast saturates instead.
    return TruncateSaturated<std::int32_t>(*lb * kKgPerLb * kPaxPerKg + 0.5);
}

// Nearest whole percent of a hold. 2000 lb in a hold of 3000 kg is 2000 * 45.36 / 3000 = 30.24, so
// 30. The result may exceed 100. The test for no load comes first, so an empty hold without
// capacity still gives 0.
std::int32_t PercentFromPounds(std::optional<std::int32_t> lb, std::uint32_t capacityKg) {
    if (!lb || *lb <= 0) return 0;
    // A hold without capacity takes nothing: any load is beyond it.
    if (capacityKg == 0) return std::numeric_limits<std::int32_t>::max();
    return TruncateSaturated<std::int32_t>(*lb * kHoldPercentKgPerLb / capacityKg + 0.5);
}

// Builds one line for the file. The format must hold exactly one %d. The key is kept as a view, so
// it has to outlive the entry; the callers pass string literals.
StationEntry Station(std::string_view key, const char* format, double weightLb) {
    // The text and the weightLb field come from this one truncated number, so a merged line and a
    // freshly formatted one carry the same weight.
    const auto weight = TruncateSaturated<std::int32_t>(weightLb);
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, format, weight);
    return {key, buffer, weight};
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Common end of the ReadPayload overloads. Stations 4 and 5 are the two cabins, 2 and 3 the
// forward and aft holds. The result holds plain numbers, so it does not depend on the document
// afterwards.
PayloadValues ReadPayloadFrom(const ini::Document& file, std::int32_t defaultEmptyWeightLb,
                              std::uint32_t forwardCapacityKg, std::uint32_t aftCapacityKg) {
    PayloadValues v;
    if (auto w = ReadStation(file, "empty_weight")) {
        // A key that is present but zero, negative or unreadable falls back to the default and is
        // still rounded. With a default of 93000 lb, 42184.8 kg becomes 42185 here, but 42184 when
        // the key is missing.
        const std::int32_t lb = *w > 0 ? *w : defaultEmptyWeightLb;
        v.emptyWeightKg = TruncateSaturated<std::int32_t>(lb * kKgPerLb + 0.5);
    } else {
        // A missing key is converted without the added half.
        v.emptyWeightKg = TruncateSaturated<std::int32_t>(defaultEmptyWeightLb * kKgPerLb);
    }
    v.firstPax = PaxFromPounds(ReadStation(file, "station_load.4"));
    v.secondPax = PaxFromPounds(ReadStation(file, "station_load.5"));
    v.forwardPercent = PercentFromPounds(ReadStation(file, "station_load.2"), forwardCapacityKg);
    v.aftPercent = PercentFromPounds(ReadStation(file, "station_load.3"), aftCapacityKg);
    return v;
}

}  // namespace

PayloadValues ReadPayload(const std::string& path, std::int32_t defaultEmptyWeightLb, std::uint32_t forwardCapacityKg,
                          std::uint32_t aftCapacityKg) {
    return ReadPayloadFrom(ini::Document::Load(path), defaultEmptyWeightLb, forwardCapacityKg, aftCapacityKg);
}

PayloadValues ReadPayload(const std::string& path, const AircraftCatalogueEntry& aircraft) {
    return ReadPayload(path, aircraft.defaultEmptyWeightLb, aircraft.forwardCapacityKg, aircraft.aftCapacityKg);
}

// Takes the document that WritePayload hands back through saved, so that a save can be followed by
// a fresh reading without touching the disk.
PayloadValues ReadPayload(const ini::Document& file, const AircraftCatalogueEntry& aircraft) {
    return ReadPayloadFrom(file, aircraft.defaultEmptyWeightLb, aircraft.forwardCapacityKg, aircraft.aftCapacityKg);
}

std::array<StationEntry, 4> PayloadStationEntries(std::uint32_t firstPax, std::uint32_t secondPax,
                                                  std::uint32_t forwardPercent, std::uint32_t aftPercent,
                                                  std::uint32_t forwardCapacityKg, std::uint32_t aftCapacityKg) {
    // Unsigned 32-bit products, as the figures shown are computed.
    const std::uint32_t firstKg = PassengerKg(firstPax);
    const std::uint32_t secondKg = PassengerKg(secondPax);
    // The division by 100 is a whole-number one: 33 percent of 3402 kg is 112266 / 100 = 1122 kg.
    // The lost fraction is small enough for the rounding in PercentFromPounds to restore the
    // percent for holds of ordinary size.
    const std::uint32_t forwardKg = HoldKg(forwardPercent, forwardCapacityKg);
    const std::uint32_t aftKg = HoldKg(aftPercent, aftCapacityKg);
    return {{
        Station("station_load.4", "\"%d,   26.0, 0.0, 0.0, First\"", firstKg * kLbPerKg),
        Station("station_load.5", "\"%d,  0.0, 0.0, 0.0, Coach\"", secondKg * kLbPerKg),
        Station("station_load.2", "\"%d,   16.0, 0.0, 0.0, Baggage\"", forwardKg * kLbPerKg),
        Station("station_load.3", "\"%d,   0.0, 0.0, 0.0, Cargo\"", aftKg * kLbPerKg),
    }};
}

// Scans an optional quote, blanks, a sign, digits and a decimal part, then swaps just that number.
// With a new weight of 1653, the line "1200, 5.0, 0.0, 0.0, First" becomes "1653, 5.0, 0.0, 0.0,
// First". A line without quotes stays without them.
std::string StationValueKeepingFields(const std::optional<std::string>& existing, const StationEntry& entry) {
    if (!existing) return entry.value;
    const std::string_view text = *existing;
    std::size_t i = 0;
    if (i < text.size() && text[i] == '"') ++i;
    while (i < text.size() && IsBlank(text[i])) ++i;
    // The start lies before the sign, so an old minus is replaced together with its digits.
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    // Digits on both sides of the point are counted together: ".5" is a weight, while a lone sign
    // or point is not.
    std::size_t digits = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) ++digits;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && IsDigit(text[i]); ++i) ++digits;
    // The end is taken before the blanks are skipped, so spacing between the weight and its comma
    // survives.
    const std::size_t end = i;
    while (i < text.size() && IsBlank(text[i])) ++i;
    // A bare weight, or no weight first: the whole line in today's format.
    if (digits == 0 || i == text.size() || text[i] != ',') return entry.value;
    return std::string(text.substr(0, start)) + std::to_string(entry.weightLb) + std::string(text.substr(end));
}

namespace {

bool WritePayloadAndKeep(const std::string& path, std::uint32_t firstPax, std::uint32_t secondPax,
                         std::uint32_t forwardPercent, std::uint32_t aftPercent, std::uint32_t forwardCapacityKg,
                         std::uint32_t aftCapacityKg, fs::SaveFailure* failure, ini::Document* saved) {
    // The file is read again rather than taken from the opening: what changed in it
    // since then is kept, and only the four entries are replaced.
    ini::Batch batch(path);
    // Only the weights change: a station's position moves the centre of gravity, and its name and comment are the
    // aircraft author's.
    for (const auto& entry :
         PayloadStationEntries(firstPax, secondPax, forwardPercent, aftPercent, forwardCapacityKg, aftCapacityKg))
        batch.Write(kWeightAndBalanceSection, entry.key,
                    StationValueKeepingFields(batch.Contents().Value(kWeightAndBalanceSection, entry.key), entry));
    // The four writes reach the file together here. On failure saved is left untouched, so a
    // caller's earlier document stays valid.
    if (!batch.Commit(failure)) return false;
    // Built from the batch's own bytes, which are what was just committed.
    if (saved) *saved = ini::Document::FromBytes(batch.Contents().Bytes());
    return true;
}

}  // namespace

bool WritePayload(const std::string& path, std::uint32_t firstPax, std::uint32_t secondPax,
                  std::uint32_t forwardPercent, std::uint32_t aftPercent, std::uint32_t forwardCapacityKg,
                  std::uint32_t aftCapacityKg, fs::SaveFailure* failure) {
    return WritePayloadAndKeep(path, firstPax, secondPax, forwardPercent, aftPercent, forwardCapacityKg, aftCapacityKg,
                               failure, nullptr);
}

// The capacities must be those of the catalogue row used for reading, or the percents would come
// back changed.
bool WritePayload(const std::string& path, const AircraftCatalogueEntry& aircraft, std::uint32_t firstPax,
                  std::uint32_t secondPax, std::uint32_t forwardPercent, std::uint32_t aftPercent,
                  fs::SaveFailure* failure, ini::Document* saved) {
    return WritePayloadAndKeep(path, firstPax, secondPax, forwardPercent, aftPercent, aircraft.forwardCapacityKg,
                               aircraft.aftCapacityKg, failure, saved);
}

}  // namespace quorvane::config
