#include "QuorvaneConfig/fuel/FuelPlannerModel.h"

#include "common/NumberParse.h"
#include "common/WholeNumbers.h"

#include <cstdio>

namespace quorvane::config {
namespace {

constexpr std::size_t kFieldReadLength = 98;
constexpr double kKgPerLb = 0.4536;
constexpr double kLbPerKg = 2.204585537918871;

std::string WholeText(std::int32_t value) { return std::to_string(value); }

std::string TankText(std::int32_t shown, float fill) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%d (%.1f%%)", shown, static_cast<double>(fill) * 100.0);
    return buffer;
}

}  // namespace

FuelPlannerModel::FuelPlannerModel(AircraftType type, std::int32_t savedZeroFuelWeightKg)
    : type_(type), savedZeroFuelWeightKg_(savedZeroFuelWeightKg) {
    input_.type = type;
    input_.costIndex = 50;
    input_.zeroFuelWeightKg = savedZeroFuelWeightKg;
}

FuelPlannerFields FuelPlannerModel::InitialFields() const {
    FuelPlannerFields f;
    f.costIndex = "50";
    if (savedZeroFuelWeightKg_ > 0) f.zeroFuelWeight = WholeText(savedZeroFuelWeightKg_);
    f.taxiFuel = "200";
    f.routeReserve = "5";
    f.finalFuel = "1000";
    return f;
}

std::int32_t FuelPlannerModel::ReadWholeNumber(std::string_view text) {
    return ParseLeadingInt(text.substr(0, kFieldReadLength)).value_or(0);
}

std::int32_t FuelPlannerModel::ToKilograms(std::int32_t shown) const {
    return TruncateSaturated<std::int32_t>(static_cast<double>(shown) / static_cast<double>(UnitFactor()));
}

std::int32_t FuelPlannerModel::ToShown(std::int32_t kilograms) const {
    return TruncateSaturated<std::int32_t>(static_cast<double>(kilograms) * static_cast<double>(UnitFactor()));
}

ValidateOutcome FuelPlannerModel::Validate(FuelPlannerFields& fields) {
    const std::int32_t distance = ReadWholeNumber(fields.distance);
    const std::int32_t altitude = ReadWholeNumber(fields.altitude);
    const std::int32_t costIndex = ReadWholeNumber(fields.costIndex);
    const std::int32_t zeroFuelWeightKg = ToKilograms(ReadWholeNumber(fields.zeroFuelWeight));
    if (zeroFuelWeightKg <= 0 || distance <= 0 || altitude <= 0 || costIndex <= 0)
        return ValidateOutcome::MissingMandatory;

    input_.type = type_;
    input_.distanceNm = distance;
    input_.altitudeFt = altitude;
    input_.costIndex = costIndex;
    input_.zeroFuelWeightKg = zeroFuelWeightKg;
    input_.taxiFuelKg = ToKilograms(ReadWholeNumber(fields.taxiFuel));
    input_.routeReservePercent = ReadWholeNumber(fields.routeReserve);
    input_.finalFuelKg = ToKilograms(ReadWholeNumber(fields.finalFuel));
    plan_ = PlanFuel(input_);

    fields.tripFuel = WholeText(ToShown(plan_.tripFuelKg));
    fields.fob = WholeText(ToShown(plan_.blockFuelKg));
    WriteTankTexts(fields);
    if (!HasOuterTanks(type_)) {
        fields.leftOuter = "---";
        fields.rightOuter = "---";
    }
    return plan_.shortfallKg > 0 ? ValidateOutcome::Shortfall : ValidateOutcome::Planned;
}

// Without outer tanks the outer boxes keep their text.
void FuelPlannerModel::WriteTankTexts(FuelPlannerFields& fields) const {
    fields.leftInner = fields.rightInner = TankText(ToShown(plan_.innerTankKg), plan_.innerFill);
    fields.center = TankText(ToShown(plan_.centerTankKg), plan_.centerFill);
    if (HasOuterTanks(type_))
        fields.leftOuter = fields.rightOuter = TankText(ToShown(plan_.outerTankKg), plan_.outerFill);
}

bool FuelPlannerModel::SetUnit(WeightUnit unit, FuelPlannerFields& fields) {
    if (unit == unit_) return false;
    unit_ = unit;
    const double factor = unit == WeightUnit::Kilograms ? kKgPerLb : kLbPerKg;
    // The shown texts are converted as they stand, with truncation; they are not recomputed.
    for (std::string* text :
         {&fields.zeroFuelWeight, &fields.taxiFuel, &fields.tripFuel, &fields.finalFuel, &fields.fob}) {
        if (text->empty()) continue;
        *text = WholeText(TruncateSaturated<std::int32_t>(ReadWholeNumber(*text) * factor));
    }
    WriteTankTexts(fields);
    return true;
}

std::string_view FuelPlannerModel::WeightUnitLabel() const { return unit_ == WeightUnit::Pounds ? "lb" : "kg"; }

std::string_view FuelPlannerModel::CostIndexUnitLabel() const {
    return unit_ == WeightUnit::Pounds ? "100lb/h" : "kg/min";
}

}  // namespace quorvane::config
