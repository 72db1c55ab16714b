// SPDX-License-Identifier: GPL-3.0-or-later
#include "QuorvaneConfig/ofp/OfpFile.h"

#include "common/FileSystem.h"
#include "common/Paths.h"
#include "common/Text.h"
#include "common/WeightUnit.h"
#include "common/WholeNumbers.h"

#include <sys/stat.h>
#include <algorithm>
#include <cmath>
#include <pugixml.hpp>

namespace quorvane::config {
namespace {

constexpr std::string_view kBlanks = " \t\r\n";

// A field's text for a message: cut short and kept on one line.
std::string Quoted(std::string_view text) {
    std::string out;
    for (char c : text.substr(0, 32)) out += (c == '\n' || c == '\r' || c == '\t') ? ' ' : c;
    if (text.size() > 32) out += "...";
    return "\"" + out + "\"";
}

// A decimal number as the planners write them: an optional sign, digits, an
// optional fraction. Nothing for any other text.
std::optional<double> ParseDecimal(std::string_view text) {
    std::size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    // Held below 1e15, far above every limit, so that any run of digits stays finite.
    double value = 0;
    bool digits = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, digits = true)
        value = std::min(value * 10 + (text[i] - '0'), 1e15);
    if (i < text.size() && text[i] == '.') {
        double scale = 0.1;
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, digits = true, scale /= 10)
            value += (text[i] - '0') * scale;
    }
    if (!digits || i != text.size()) return std::nullopt;
    return negative ? -value : value;
}

// How a figure is checked and what its limit is called in a message.
struct FieldRule {
    const char* path;  // "general/air_distance"
    double maximum;    // in the unit below
    const char* unit;  // "NM", "ft", "kg", "passengers", "" (the cost index)
    bool weight;       // converted from pounds when the plan is in lbs
};

class Reader {
public:
    explicit Reader(const pugi::xml_node& root) : m_root(root) {}
    void SetPounds(bool pounds) { m_pounds = pounds; }

    const std::string& Error() const { return m_error; }
    bool Failed() const { return !m_error.empty(); }

    pugi::xml_node Node(std::string_view path) const {
        const auto slash = path.find('/');
        return m_root.child(std::string(path.substr(0, slash)).c_str())
            .child(std::string(path.substr(slash + 1)).c_str());
    }
    bool Has(std::string_view path) const { return static_cast<bool>(Node(path)); }

    // The field's text without surrounding blanks; the first failure is kept.
    std::optional<std::string> Text(std::string_view path) {
        if (Failed()) return std::nullopt;
        const pugi::xml_node node = Node(path);
        if (!node) {
            Fail("The flight plan has no field " + std::string(path) + ".");
            return std::nullopt;
        }
        std::string text(Trim(node.child_value(), kBlanks));
        if (text.empty()) {
            Fail("The flight plan's field " + std::string(path) + " is empty.");
            return std::nullopt;
        }
        return text;
    }

    // A figure the plan may leave out: nothing when absent or empty, else
    // read (and refused when malformed) as a figure it must have.
    std::optional<std::int32_t> OptionalNumber(const FieldRule& rule) {
        const pugi::xml_node node = Node(rule.path);
        if (!node || Trim(node.child_value(), kBlanks).empty()) return std::nullopt;
        return Number(rule);
    }

    // A figure, whole and in kilograms for a weight.
    std::int32_t Number(const FieldRule& rule) {
        const std::optional<std::string> text = Text(rule.path);
        if (!text) return 0;
        const std::optional<double> value = ParseDecimal(*text);
        const std::string field = "The flight plan's field " + std::string(rule.path);
        if (!value) return Fail(field + " is not a number: " + Quoted(*text) + ".");
        if (*value < 0) return Fail(field + " is negative: " + *text + ".");
        const double inUnit = rule.weight && m_pounds ? *value * kKgPerLb : *value;
        if (inUnit > rule.maximum) {
            const std::string limit = GroupThousands(static_cast<std::int64_t>(rule.maximum));
            const std::string unit = *rule.unit ? std::string(" ") + rule.unit : std::string();
            const std::string given = rule.weight ? *text + (m_pounds ? " lbs" : " kgs") : *text;
            return Fail(field + " is above " + limit + unit + ": " + given + ".");
        }
        // Whole figures; a plan's fraction of a kilogram or a mile rounds to the nearest.
        return static_cast<std::int32_t>(std::floor(inUnit + 0.5));
    }

private:
    // Keeps the first failure; 0 stands in for the figure.
    std::int32_t Fail(std::string message) {
        if (m_error.empty()) m_error = std::move(message);
        return 0;
    }

    pugi::xml_node m_root;
    bool m_pounds = false;
    std::string m_error;
};

const FieldRule kCostIndex{"general/costindex", kOfpMaxCostIndex, "", false};
const FieldRule kAltitude{"general/initial_altitude", kOfpMaxAltitudeFt, "ft", false};
const FieldRule kAirDistance{"general/air_distance", kOfpMaxDistanceNm, "NM", false};
const FieldRule kRouteDistance{"general/route_distance", kOfpMaxDistanceNm, "NM", false};
const FieldRule kPassengers{"weights/pax_count", kOfpMaxPassengers, "passengers", false};
const FieldRule kCargo{"weights/cargo", kOfpMaxWeightKg, "kg", true};
const FieldRule kZeroFuelWeight{"weights/est_zfw", kOfpMaxWeightKg, "kg", true};
const FieldRule kTaxi{"fuel/taxi", kOfpMaxWeightKg, "kg", true};
const FieldRule kRamp{"fuel/plan_ramp", kOfpMaxWeightKg, "kg", true};
const FieldRule kReserve{"fuel/reserve", kOfpMaxWeightKg, "kg", true};
const FieldRule kAlternate{"fuel/alternate_burn", kOfpMaxWeightKg, "kg", true};
const FieldRule kExtra{"fuel/extra", kOfpMaxWeightKg, "kg", true};
const FieldRule kEtops{"fuel/etops", kOfpMaxWeightKg, "kg", true};
const FieldRule kEnrouteBurn{"fuel/enroute_burn", kOfpMaxWeightKg, "kg", true};
const FieldRule kContingency{"fuel/contingency", kOfpMaxWeightKg, "kg", true};
const FieldRule kPayload{"weights/payload", kOfpMaxWeightKg, "kg", true};
const FieldRule kPassengerWeight{"weights/pax_weight", kOfpMaxWeightKg, "kg", true};

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    for (std::size_t i = 0; i + part.size() <= text.size(); ++i)
        if (EqualsIgnoringAsciiCase(text.substr(i, part.size()), part)) return true;
    return false;
}

}  // namespace

AircraftType OfpAircraftType(std::string_view icaoCode, std::string_view aircraftName) {
    const std::string_view code = Trim(icaoCode, kBlanks);
    if (EqualsIgnoringAsciiCase(code, "A319") && ContainsIgnoringCase(aircraftName, "CJ")) return AircraftType::kACJ;
    for (AircraftType type : {AircraftType::kA318, AircraftType::kA319, AircraftType::kA320, AircraftType::kA321})
        if (EqualsIgnoringAsciiCase(code, AircraftTypeLabel(type))) return type;
    return AircraftType::kNone;
}

std::string OfpAircraftLabel(const OfpData& ofp) {
    if (ofp.type != AircraftType::kNone) return std::string(AircraftTypeLabel(ofp.type));
    return ofp.icaoCode.size() > 16 ? ofp.icaoCode.substr(0, 16) : ofp.icaoCode;
}

OfpReadResult ParseOfp(std::string_view xml) {
    OfpReadResult result;
    pugi::xml_document document;
    // parse_default leaves document types and their entities alone: nothing
    // outside the text is ever read.
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size(), pugi::parse_default);
    if (!parsed) {
        result.error = "The file is not a flight plan (OFP): it is not XML (" + std::string(parsed.description()) +
                       " at byte " + std::to_string(parsed.offset) + ").";
        return result;
    }
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != "OFP") {
        result.error = "The file is not a flight plan (OFP): its root element is <" +
                       std::string(std::string_view(root.name()).substr(0, 32)) + ">, not <OFP>.";
        return result;
    }

    Reader r(root);
    OfpData ofp;
    const std::optional<std::string> units = r.Text("params/units");
    if (units && *units != "kgs" && *units != "lbs") {
        result.error = "The flight plan's field params/units is neither kgs nor lbs: " + Quoted(*units) + ".";
        return result;
    }
    ofp.weightsInPounds = units && *units == "lbs";
    r.SetPounds(ofp.weightsInPounds);
    if (const auto code = r.Text("aircraft/icaocode")) ofp.icaoCode = *code;
    ofp.aircraftName = Trim(root.child("aircraft").child_value("name"), kBlanks);
    ofp.type = OfpAircraftType(ofp.icaoCode, ofp.aircraftName);
    ofp.costIndex = r.Number(kCostIndex);
    ofp.initialAltitudeFt = r.Number(kAltitude);
    ofp.distanceIsRouteDistance = !r.Has(kAirDistance.path) && r.Has(kRouteDistance.path);
    ofp.distanceNm = r.Number(ofp.distanceIsRouteDistance ? kRouteDistance : kAirDistance);
    ofp.passengers = r.Number(kPassengers);
    ofp.cargoKg = r.Number(kCargo);
    ofp.estimatedZeroFuelWeightKg = r.Number(kZeroFuelWeight);
    ofp.taxiFuelKg = r.Number(kTaxi);
    ofp.rampFuelKg = r.Number(kRamp);
    ofp.reserveFuelKg = r.Number(kReserve);
    ofp.enrouteBurnKg = r.OptionalNumber(kEnrouteBurn);
    ofp.contingencyFuelKg = r.OptionalNumber(kContingency);
    const std::optional<std::int32_t> alternate = r.OptionalNumber(kAlternate);
    const std::optional<std::int32_t> extra = r.OptionalNumber(kExtra);
    const std::optional<std::int32_t> etops = r.OptionalNumber(kEtops);
    ofp.payloadKg = r.OptionalNumber(kPayload);
    ofp.passengerWeightKg = r.OptionalNumber(kPassengerWeight);
    ofp.alternateFuelKg = alternate.value_or(0);
    // Each is at most kOfpMaxWeightKg, so the sum stays far inside 32 bits.
    ofp.extraFuelKg = extra.value_or(0) + etops.value_or(0);
    // Taxi and reserve always; the others when given.
    ofp.fuelComponents = 2;
    for (const auto& part : {ofp.enrouteBurnKg, ofp.contingencyFuelKg, alternate, extra, etops})
        ofp.fuelComponents += part.has_value() ? 1 : 0;
    if (r.Failed()) {
        result.error = r.Error();
        return result;
    }
    result.ofp = std::move(ofp);
    return result;
}

OfpReadResult ReadOfpFile(const std::string& path) {
    OfpReadResult result;
    struct stat st;
    const std::string resolved = paths::Resolve(path);
    if (::stat(resolved.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
        static_cast<std::uintmax_t>(st.st_size) > kOfpMaxFileBytes) {
        result.error = "The file is too large for a flight plan (more than 8 MB): " + resolved;
        return result;
    }
    const std::optional<std::string> bytes = fs::ReadFile(path);
    if (!bytes) {
        result.error = "The flight plan could not be read: " + fs::FailedPathText(path, fs::ReadFailure(path));
        return result;
    }
    // It may have grown since it was measured.
    if (bytes->size() > kOfpMaxFileBytes) {
        result.error = "The file is too large for a flight plan (more than 8 MB): " + resolved;
        return result;
    }
    return ParseOfp(*bytes);
}

}  // namespace quorvane::config
