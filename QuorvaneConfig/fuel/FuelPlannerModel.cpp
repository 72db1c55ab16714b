// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/fuel/FuelPlannerModel.h"

#include "common/NumberParse.h"
#include "common/WeightUnit.h"
#include "common/WholeNumbers.h"

#include <cstdio>
#include <utility>

namespace quorvane::config {
namespace {

// Turns the planner's field texts into a fuel plan and writes the results back as text. The plan
// and its inputs are held in kilograms; the unit in force matters only when a text is read or
// written. Validate fills the input, plan and computed block that the limit checks and texts later
// read, so those stay empty until it has succeeded once. SetUnit converts the texts without
// planning again.
constexpr std::size_t kFieldReadLength = 98;

std::string WholeText(std::int32_t value) { return std::to_string(value); }

// The fill is a fraction, so 0.5 is printed as 50.0%.
std::string TankText(std::int32_t shown, float fill) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%d (%.1f%%)", shown, static_cast<double>(fill) * 100.0);
    return buffer;
}

}  // namespace

// The cost index matches the opening text of InitialFields, so Input() agrees with the fields
// before the first Validate.
FuelPlannerModel::FuelPlannerModel(AircraftType type, std::int32_t savedZeroFuelWeightKg)
    : m_type(type), m_savedZeroFuelWeightKg(savedZeroFuelWeightKg), m_limits(TableWeightLimits(type)) {
    m_input.type = type;
    m_input.costIndex = 50;
    m_input.zeroFuelWeightKg = savedZeroFuelWeightKg;
}

// The weights are kilogram figures, which fits because a new model starts in kilograms. An unsaved
// zero fuel weight stays blank, and Validate refuses until it is filled.
FuelPlannerFields FuelPlannerModel::InitialFields() const {
    FuelPlannerFields f;
    f.costIndex = "50";
    if (m_savedZeroFuelWeightKg > 0) f.zeroFuelWeight = WholeText(m_savedZeroFuelWeightKg);
    f.taxiFuel = "200";
    f.routeReserve = "5";
    f.finalFuel = "1000";
    f.alternateFuel = "0";
    f.extraFuel = "0";
    return f;
}

std::int32_t FuelPlannerModel::ReadWholeNumber(std::string_view text) {
    return ParseLeadingInt(text.substr(0, kFieldReadLength)).value_or(0);
}

// Truncation makes a round trip lossy: 1,000 kg is shown as 2,204 lb, which reads back as 999 kg.
std::int32_t FuelPlannerModel::ToKilograms(std::int32_t shown) const {
    return TruncateSaturated<std::int32_t>(static_cast<double>(shown) / static_cast<double>(UnitFactor()));
}

std::int32_t FuelPlannerModel::ToShown(std::int32_t kilograms) const {
    return TruncateSaturated<std::int32_t>(static_cast<double>(kilograms) * static_cast<double>(UnitFactor()));
}

ValidateOutcome FuelPlannerModel::Validate(FuelPlannerFields& fields, std::optional<std::int32_t> loadedBlockFuelKg) {
    const std::int32_t distanceNm = ReadWholeNumber(fields.distance);
    const std::int32_t altitudeFt = ReadWholeNumber(fields.altitude);
    const std::int32_t costIndex = ReadWholeNumber(fields.costIndex);
    const std::int32_t zeroFuelWeightKg = ToKilograms(ReadWholeNumber(fields.zeroFuelWeight));
    // The weight is tested after conversion, so 1 lb, which truncates to 0 kg, counts as missing.
    // Nothing has been stored yet, so a refusal keeps the previous plan.
    if (zeroFuelWeightKg <= 0 || distanceNm <= 0 || altitudeFt <= 0 || costIndex <= 0)
        return ValidateOutcome::kMissingMandatory;

    m_input.type = m_type;
    m_input.distanceNm = distanceNm;
    m_input.altitudeFt = altitudeFt;
    m_input.costIndex = costIndex;
    m_input.zeroFuelWeightKg = zeroFuelWeightKg;
    m_input.taxiFuelKg = ToKilograms(ReadWholeNumber(fields.taxiFuel));
    m_input.routeReservePercent = ReadWholeNumber(fields.routeReserve);
    m_input.finalFuelKg = ToKilograms(ReadWholeNumber(fields.finalFuel));
    m_input.alternateFuelKg = ToKilograms(ReadWholeNumber(fields.alternateFuel));
    m_input.extraFuelKg = ToKilograms(ReadWholeNumber(fields.extraFuel));
    m_plan = PlanFuel(m_input);
    // Must be saved before LoadTanks, which replaces the plan's block with the chosen one.
    m_computedBlockFuelKg = m_plan.blockFuelKg;
    // Tests for presence, not value: a chosen block of 0 is still loaded.
    if (loadedBlockFuelKg) LoadTanks(m_type, *loadedBlockFuelKg, m_plan);
    m_planned = true;

    fields.tripFuel = WholeText(ToShown(m_plan.tripFuelKg));
    fields.fob = WholeText(ToShown(m_plan.blockFuelKg));
    WriteTankTexts(fields);
    // WriteTankTexts skips these boxes for such a type, so the dashes also survive a unit switch.
    if (!HasOuterTanks(m_type)) {
        fields.leftOuter = "---";
        fields.rightOuter = "---";
    }
    return m_plan.shortfallKg > 0 ? ValidateOutcome::kShortfall : ValidateOutcome::kPlanned;
}

// Without outer tanks the outer boxes keep their text.
void FuelPlannerModel::WriteTankTexts(FuelPlannerFields& fields) const {
    fields.leftInner = fields.rightInner = TankText(ToShown(m_plan.innerTankKg), m_plan.innerFill);
    fields.center = TankText(ToShown(m_plan.centerTankKg), m_plan.centerFill);
    if (HasOuterTanks(m_type))
        fields.leftOuter = fields.rightOuter = TankText(ToShown(m_plan.outerTankKg), m_plan.outerFill);
}

bool FuelPlannerModel::SetUnit(WeightUnit unit, FuelPlannerFields& fields) {
    if (unit == m_unit) return false;
    // Set before WriteTankTexts runs below, because ToShown takes its factor from this member.
    m_unit = unit;
    const double factor = unit == WeightUnit::kKilograms ? kKgPerLb : kLbPerKg;
    // A text left as the last switch wrote it stands for the value it had
    // before; converting it again would lose a unit to truncation each time.
    // Any other text is converted as it stands, with truncation.
    std::string* const texts[] = {&fields.zeroFuelWeight, &fields.taxiFuel,  &fields.tripFuel, &fields.finalFuel,
                                  &fields.alternateFuel,  &fields.extraFuel, &fields.fob};
    static_assert(sizeof texts / sizeof texts[0] == std::tuple_size_v<decltype(m_switched)>);
    for (std::size_t i = 0; i < m_switched.size(); ++i) {
        std::string& text = *texts[i];
        // Stays empty for an empty text, so a blank field does not become "0".
        std::string shown;
        // 1,000 kg becomes "2204"; if that text is untouched at the switch back, "1000" is
        // restored rather than 999.
        if (m_switched[i] && m_switched[i]->written == text)
            shown = m_switched[i]->before;
        else if (!text.empty())
            shown = WholeText(TruncateSaturated<std::int32_t>(ReadWholeNumber(text) * factor));
        // Copies both texts before the move below empties one, and so records this switch for the
        // next one.
        m_switched[i] = SwitchedText{text, shown};
        text = std::move(shown);
    }
    WriteTankTexts(fields);
    return true;
}

// Uses the block as loaded, which may differ from the computed one. With 60,000 kg zero fuel
// weight, 6,000 block and 200 taxi, the take-off weight is 65,800 kg.
LimitCheck FuelPlannerModel::TakeoffCheck() const {
    if (!m_planned) return {};
    const std::int64_t takeoffKg =
        std::int64_t{m_input.zeroFuelWeightKg} + m_plan.blockFuelKg - std::int64_t{m_input.taxiFuelKg};
    return CheckLimit(takeoffKg, m_limits.maxTakeoffWeightKg);
}

// Starts from the take-off weight, so taxi fuel is already deducted; only the trip fuel comes off.
LimitCheck FuelPlannerModel::LandingCheck() const {
    if (!m_planned) return {};
    return CheckLimit(TakeoffCheck().weightKg - m_plan.tripFuelKg, m_limits.maxLandingWeightKg);
}

std::string FuelPlannerModel::TakeoffLimitText() const {
    if (!m_planned) return {};
    const LimitCheck check = TakeoffCheck();
    std::string text = WeightAndLimitText(kTowName, kMtowName, check, m_unit);
    if (check.level == LimitLevel::kRed) text += ": " + std::string(kBlockFuelAboveMtowText);
    return text;
}

std::string FuelPlannerModel::LandingLimitText() const {
    if (!m_planned) return {};
    const LimitCheck check = LandingCheck();
    return WeightAndLimitText(kLwName, kMlwName, check, m_unit);
}

std::string_view FuelPlannerModel::WeightUnitLabel() const { return WeightUnitSymbol(m_unit); }

std::string_view FuelPlannerModel::CostIndexUnitLabel() const {
    return m_unit == WeightUnit::kPounds ? "100lb/h" : "kg/min";
}

}  // namespace quorvane::config
