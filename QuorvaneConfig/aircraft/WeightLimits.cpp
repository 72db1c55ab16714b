// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/aircraft/WeightLimits.h"

#include "QuorvaneConfig/aircraft/AircraftCatalogue.h"
#include "common/FileSystem.h"
#include "common/Ini.h"
#include "common/NumberParse.h"
#include "common/WholeNumbers.h"

#include <algorithm>
#include <cmath>

namespace quorvane::config {
namespace {

// Takes a type's limits from the catalogue, lets an aircraft file replace the takeoff limit,
// grades a weight against a limit and words the result. A LimitCheck carries weight, limit, margin
// and level from CheckLimit to the text functions. Weights are compared in kilograms, and the
// display unit enters only when a figure is formatted.
constexpr std::string_view kMiddleDot = "\xC2\xB7";
constexpr std::size_t kValueBufferSize = 99;

}  // namespace

WeightLimits TableWeightLimits(AircraftType type) {
    const AircraftCatalogueEntry* entry = FindCatalogueEntry(type);
    if (entry == nullptr) return {};
    return {.maxZeroFuelWeightKg = entry->maxZeroFuelWeightKg,
            .maxTakeoffWeightKg = entry->maxTakeoffWeightKg,
            .maxLandingWeightKg = entry->maxLandingWeightKg};
}

std::optional<std::int32_t> FileMaxTakeoffWeightKg(const std::string& path) {
    return FileMaxTakeoffWeightKg(ini::Document::Load(path));
}

std::optional<std::int32_t> FileMaxTakeoffWeightKg(const ini::Document& file) {
    const std::string text = file.Get(kWeightAndBalanceSection, "max_gross_weight", "", kValueBufferSize);
    const std::optional<std::int32_t> lb = ParseLeadingInt(text);
    if (!lb || *lb <= 0) return std::nullopt;
    const std::int32_t kg = TruncateSaturated<std::int32_t>(*lb * kKgPerLb);
    // The pounds test alone is not enough: 2 lb is about 0.9 kg and truncates to 0, which
    // CheckLimit would read as no limit.
    if (kg <= 0) return std::nullopt;
    return kg;
}

WeightLimits ReadWeightLimits(AircraftType type, const std::vector<std::string>& aircraftFiles,
                              const ini::Document* firstFile) {
    WeightLimits limits = TableWeightLimits(type);
    // A type without a table row keeps its zeros whatever the files say.
    if (limits.maxTakeoffWeightKg <= 0) return limits;
    for (std::size_t i = 0; i < aircraftFiles.size(); ++i) {
        const std::string& file = aircraftFiles[i];
        if (!fs::FileExists(file)) continue;
        // The document in memory stands for index 0 only, and only once that file is known to
        // exist on disk.
        if (auto kg = i == 0 && firstFile ? FileMaxTakeoffWeightKg(*firstFile) : FileMaxTakeoffWeightKg(file)) {
            limits.maxTakeoffWeightKg = *kg;
            limits.takeoffFromFile = true;
        }
        // Outside the if on purpose of the search: the first file present ends it even without a
        // usable weight, and the table's MTOW then stays.
        break;
    }
    return limits;
}

LimitCheck CheckLimit(std::int64_t weightKg, std::int32_t limitKg) {
    // Far beyond any aircraft, and small enough that the percent products stay exact.
    constexpr std::int64_t kBound = std::int64_t{1} << 40;
    // The clamped weight is also the one stored, so texts and margin agree with the level.
    weightKg = std::clamp(weightKg, -kBound, kBound);
    LimitCheck check;
    check.weightKg = weightKg;
    check.limitKg = limitKg;
    if (limitKg <= 0) return check;
    check.marginKg = static_cast<std::int64_t>(limitKg) - weightKg;
    // Red is tested first because a weight above the limit also passes the 95 percent test. With a
    // limit of 62500 kg, amber starts at 59375, 62500 is still amber and 62501 is red.
    if (weightKg > limitKg)
        check.level = LimitLevel::kRed;
    else if (weightKg * 100 >= static_cast<std::int64_t>(limitKg) * 95)
        check.level = LimitLevel::kAmber;
    return check;
}

std::string ShownWeightText(std::int64_t kilograms, WeightUnit unit) {
    // |kilograms| stays far below 2^53, so the product is exact enough and llround defined.
    const double shown = static_cast<double>(kilograms) * static_cast<double>(DisplayFactor(unit));
    // Each figure is rounded on its own, so in pounds a shown weight and margin may miss the shown
    // limit by one.
    return GroupThousands(static_cast<std::int64_t>(std::llround(shown))) + " " + std::string(WeightUnitSymbol(unit));
}

std::string LimitText(std::string_view limitName, const LimitCheck& check, WeightUnit unit) {
    std::string text =
        std::string(limitName) + " " + ShownWeightText(check.limitKg, unit) + " " + std::string(kMiddleDot) + " ";
    // The sign picks the wording and is then dropped, so the excess reads as a positive figure. A
    // weight exactly at the limit reads as a margin of 0.
    if (check.marginKg < 0)
        text += "above " + std::string(limitName) + " by " + ShownWeightText(-check.marginKg, unit);
    else
        text += "margin " + ShownWeightText(check.marginKg, unit);
    return text;
}

std::string WeightAndLimitText(std::string_view weightName, std::string_view limitName, const LimitCheck& check,
                               WeightUnit unit) {
    return std::string(weightName) + " " + ShownWeightText(check.weightKg, unit) + " " + std::string(kMiddleDot) + " " +
           LimitText(limitName, check, unit);
}

std::string_view LimitLevelName(LimitLevel level) {
    switch (level) {
        case LimitLevel::kAmber:
            return "amber";
        case LimitLevel::kRed:
            return "red";
        case LimitLevel::kNormal:
            break;
    }
    return "normal";
}

}  // namespace quorvane::config
