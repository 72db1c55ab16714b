// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the fuel planner dialog does with the texts of its fields: the
// opening texts, Validate, and the switch between kilograms and pounds.
#include "QuorvaneConfig/aircraft/AircraftType.h"
#include "QuorvaneConfig/aircraft/WeightLimits.h"
#include "QuorvaneConfig/fuel/FuelPlan.h"
#include "common/WeightUnit.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane::config {

inline constexpr std::string_view kMandatoryFieldsMessage = "All the mandatory fields must be filled.";
inline constexpr std::string_view kFuelShortfallMessage = "This aircraft can not take enough fuel for this trip !!";
inline constexpr std::string_view kFuelPlannerErrorCaption = "ERROR";
inline constexpr std::string_view kBlockFuelAboveMtowText = "the block fuel cannot be loaded without passing MTOW";

// The texts of the dialog's fields.
struct FuelPlannerFields {
    // Inputs.
    std::string distance;
    std::string altitude;
    std::string costIndex;
    std::string zeroFuelWeight;
    std::string taxiFuel;
    std::string routeReserve;
    std::string finalFuel;
    std::string alternateFuel;
    std::string extraFuel;
    // Outputs.
    std::string tripFuel;
    std::string fob;
    std::string leftOuter;
    std::string leftInner;
    std::string center;
    std::string rightInner;
    std::string rightOuter;
};

enum class ValidateOutcome {
    kMissingMandatory,  // kMandatoryFieldsMessage; no field changed
    kPlanned,           // outputs written
    kShortfall,         // outputs written, then kFuelShortfallMessage
};

class FuelPlannerModel {
public:
    // savedZeroFuelWeightKg: the type's SavedZeroFuelWeight (pre-filled when above 0).
    FuelPlannerModel(AircraftType type, std::int32_t savedZeroFuelWeightKg);

    // The texts at opening: cost index "50", zero fuel weight if saved,
    // taxi "200", reserve "5", final "1000", alternate and extra "0";
    // everything else empty.
    FuelPlannerFields InitialFields() const;

    // Reads the input texts, plans, and writes the output texts. With
    // loadedBlockFuelKg the FOB and the tanks are that block instead of the
    // computed one (the plan's block fuel, or one the pilot chooses); the
    // computed figures stay in Plan() and ComputedBlockFuelKg().
    ValidateOutcome Validate(FuelPlannerFields& fields, std::optional<std::int32_t> loadedBlockFuelKg = std::nullopt);
    // trip + reserve + alternate + final + extra + taxi of the last plan.
    std::int32_t ComputedBlockFuelKg() const { return m_computedBlockFuelKg; }
    // A weight typed in the unit shown, in kilograms as Validate reads it.
    std::int32_t ShownToKilograms(std::int32_t shown) const { return ToKilograms(shown); }

    // Converts the shown weights and rewrites the tank boxes; false (and
    // nothing changed) when the unit is already in force. A weight whose text
    // is still the one the last switch wrote gets its earlier text back, so
    // switching back and forth never changes the plan; any other text is
    // converted as it stands.
    bool SetUnit(WeightUnit unit, FuelPlannerFields& fields);

    WeightUnit Unit() const { return m_unit; }
    float UnitFactor() const { return DisplayFactor(m_unit); }
    // "kg" / "lb" for the weight unit labels.
    std::string_view WeightUnitLabel() const;
    // "kg/min" / "100lb/h" for the cost index.
    std::string_view CostIndexUnitLabel() const;

    AircraftType Type() const { return m_type; }
    const FuelPlanInput& Input() const { return m_input; }
    const FuelPlan& Plan() const { return m_plan; }

    // The type's limits; the table's until the window gives those of its aircraft files.
    void SetWeightLimits(const WeightLimits& limits) { m_limits = limits; }
    const WeightLimits& Limits() const { return m_limits; }

    // Of the last plan (all 0 before the first): TOW = ZFW + FOB - taxi fuel against the MTOW, LW = TOW - trip fuel
    // against the MLW.
    LimitCheck TakeoffCheck() const;
    LimitCheck LandingCheck() const;
    // Their lines in the unit shown ("TOW 64,383 kg · MTOW 78,000 kg · margin 13,617 kg"); empty before the
    // first plan. Above the MTOW the TOW line adds that the block fuel cannot be loaded.
    std::string TakeoffLimitText() const;
    std::string LandingLimitText() const;

    // A field's whole number: its first 98 characters, the leading number
    // with sscanf's rules, 0 when there is none, saturated to 32 bits.
    static std::int32_t ReadWholeNumber(std::string_view text);

private:
    void WriteTankTexts(FuelPlannerFields& fields) const;
    std::int32_t ToKilograms(std::int32_t shown) const;
    std::int32_t ToShown(std::int32_t kilograms) const;

    // A weight text as the last unit switch found it and as it left it.
    struct SwitchedText {
        std::string before;
        std::string written;
    };

    AircraftType m_type;
    std::int32_t m_savedZeroFuelWeightKg;
    // Zero fuel weight, taxi, trip, final, alternate, extra, FOB; empty until the first switch.
    std::array<std::optional<SwitchedText>, 7> m_switched;
    WeightUnit m_unit = WeightUnit::kKilograms;
    FuelPlanInput m_input;
    FuelPlan m_plan;
    WeightLimits m_limits;
    bool m_planned = false;
    std::int32_t m_computedBlockFuelKg = 0;
};

}  // namespace quorvane::config
