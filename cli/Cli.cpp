/*
 * Holds what the commands share: building and printing JSON, reporting results and errors, parsing
 * arguments, and the list of registered commands. A command parses its arguments into ParsedArgs,
 * builds a Json value and hands it to Context::Emit, which writes compact JSON or aligned text
 * depending on the json flag. Results go to out and messages to err, so a script can read the
 * results alone. The out and err pointers must be set before a Context method prints.
 */
#include "cli/Cli.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ostream>

namespace quorvane::cli {

// A replaced member keeps its place in the order. The search is linear, which suits small objects.
// std::get throws std::bad_variant_access when the value is not an object, so start from
// MakeObject.
Json& Json::Set(const std::string& key, Json value) {
    auto& object = std::get<Object>(value_);
    for (auto& member : object) {
        if (member.first == key) {
            member.second = std::move(value);
            return *this;
        }
    }
    object.emplace_back(key, std::move(value));
    return *this;
}

// Throws std::bad_variant_access unless the value is an array, so start from MakeArray.
Json& Json::Push(Json value) {
    auto& array = std::get<Array>(value_);
    array.push_back(std::move(value));
    return *this;
}

// Returns null both for a missing key and for a value that is not an object. The pointer refers
// into this object and may dangle once Set adds a member.
const Json* Json::Find(const std::string& key) const {
    if (!IsObject()) return nullptr;
    for (const auto& member : AsObject())
        if (member.first == key) return &member.second;
    return nullptr;
}

namespace {
void DumpString(const std::string& s, std::string& out) {
    out += '"';
    // The bytes must be read as unsigned: as signed char, the bytes of a multi-byte UTF-8
    // character would be negative, fall below 0x20 and be escaped one by one. As it is, they are
    // copied through unchanged.
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

std::string FormatDouble(double d) {
    // JSON has no notation for infinity or NaN.
    if (!std::isfinite(d)) return "null";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", d);
    // Shortest text that reads back the same value.
    for (int precision = 1; precision <= 17; ++precision) {
        // Tries 1 to 17 significant digits and keeps the first that parses back to d: 0.1 is done
        // at one digit, while 0.1 + 0.2 needs all 17 and prints 0.30000000000000004. A whole
        // number such as 5.0 comes out as "5", without a decimal point.
        char trial[64];
        std::snprintf(trial, sizeof trial, "%.*g", precision, d);
        if (std::strtod(trial, nullptr) == d) return trial;
    }
    return buf;
}
}  // namespace

std::string Json::Dump() const {
    std::string out;
    // std::visit picks the overload for the type held. Arrays and objects call Dump on their
    // elements, so the recursion goes as deep as the nesting.
    struct Visitor {
        std::string& out;
        void operator()(std::nullptr_t) const { out += "null"; }
        void operator()(bool b) const { out += b ? "true" : "false"; }
        void operator()(std::int64_t v) const { out += std::to_string(v); }
        void operator()(double d) const { out += FormatDouble(d); }
        void operator()(const std::string& s) const { DumpString(s, out); }
        void operator()(const Array& a) const {
            out += '[';
            for (std::size_t i = 0; i < a.size(); ++i) {
                if (i) out += ',';
                out += a[i].Dump();
            }
            out += ']';
        }
        void operator()(const Object& o) const {
            out += '{';
            for (std::size_t i = 0; i < o.size(); ++i) {
                if (i) out += ',';
                DumpString(o[i].first, out);
                out += ':';
                out += o[i].second.Dump();
            }
            out += '}';
        }
    };
    std::visit(Visitor{out}, value_);
    return out;
}

// A string comes back bare, without quotes or escapes; every other type reads as it does in JSON.
std::string Json::Plain() const {
    if (const auto* s = std::get_if<std::string>(&value_)) return *s;
    return Dump();
}

int Context::Usage(const std::string& message) const {
    *err << "quorvane-cli: " << message << "\n"
         << "Try 'quorvane-cli --help' for more information.\n";
    return kUsage;
}

// With --json the message goes to both streams, so a script reading stdout still gets an object to
// parse.
int Context::Fail(const std::string& message) const {
    *err << message << "\n";
    if (json) *out << Json::MakeObject().Set("error", message).Dump() << "\n";
    return kFailed;
}

void Context::Warn(const std::string& message) const { *err << message << "\n"; }

namespace {
// Appends the readable form of value to text. Nested objects and arrays go through the same
// function with two more spaces of indent.
void PlainLines(const Json& value, const std::string& indent, std::string& text) {
    if (value.IsObject()) {
        // The values of one object are aligned two spaces after its longest key: with keys "type"
        // and "installed" the width is 9, so "type" is followed by 9 - 4 + 2 = 7 spaces. Keys of
        // nested values count too, and each nested object has a width of its own.
        std::size_t width = 0;
        for (const auto& member : value.AsObject()) width = std::max(width, member.first.size());
        for (const auto& member : value.AsObject()) {
            const Json& v = member.second;
            if (v.IsObject() || v.IsArray()) {
                text += indent + member.first + ":\n";
                PlainLines(v, indent + "  ", text);
            } else {
                text += indent + member.first + std::string(width - member.first.size() + 2, ' ') + v.Plain() + "\n";
            }
        }
    } else if (value.IsArray()) {
        for (const auto& item : value.AsArray()) {
            if (item.IsObject() || item.IsArray()) {
                PlainLines(item, indent + "  ", text);
                // A blank line separates the items of an outermost array only; deeper arrays have
                // a non-empty indent.
                if (indent.empty()) text += "\n";
            } else {
                text += indent + item.Plain() + "\n";
            }
        }
    } else {
        text += indent + value.Plain() + "\n";
    }
}
}  // namespace

void Context::Emit(const Json& result) const {
    if (json) {
        *out << result.Dump() << "\n";
        return;
    }
    std::string text;
    PlainLines(result, "", text);
    *out << text;
}

// The counterpart of Emit for a command that lays out its own text: with --json it stays silent,
// so stdout holds nothing but JSON.
void Context::Text(const std::string& lines) const {
    if (!json) *out << lines;
}

std::optional<std::string> ParsedArgs::Get(const std::string& name) const {
    auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> ParseArgs(const std::vector<std::string>& args, const std::vector<OptionSpec>& specs,
                                     ParsedArgs& parsed) {
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "--" is too short to be an option and is caught just below; after it, even
        // "--name" is positional.
        if (optionsEnded || arg.size() < 3 || arg.compare(0, 2, "--") != 0) {
            if (!optionsEnded && arg == "--") {
                optionsEnded = true;
                continue;
            }
            parsed.positional.push_back(arg);
            continue;
        }
        std::string name = arg.substr(2);
        std::optional<std::string> inlineValue;
        if (auto eq = name.find('='); eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        auto spec = std::find_if(specs.begin(), specs.end(), [&](const OptionSpec& s) { return s.name == name; });
        // Names must match in full; abbreviations are not accepted.
        if (spec == specs.end()) return "unknown option '--" + name + "'";
        if (!spec->takesValue) {
            // A flag refuses even an empty inline value: "--json=" has one, since only a missing
            // "=" leaves inlineValue unset.
            if (inlineValue) return "option '--" + name + "' takes no value";
            parsed.values[name] = "";
            continue;
        }
        if (inlineValue) {
            parsed.values[name] = *inlineValue;
        } else {
            if (i + 1 >= args.size()) return "option '--" + name + "' needs a value";
            // Advancing i consumes the value, so the loop does not look at it again as an option
            // or positional.
            parsed.values[name] = args[++i];
        }
    }
    return std::nullopt;
}

std::optional<std::int32_t> ParseNumber(const std::string& text) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Refuses empty text and a lone sign.
    if (i == text.size()) return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
        // One more than the largest 32-bit value is let through so that "-2147483648" can be read;
        // the check after the sign is applied refuses it when positive.
        if (value > 2147483648LL) return std::nullopt;
    }
    if (negative) value = -value;
    if (value > 2147483647LL) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

namespace {
// A static inside a function is created on first use, so it exists when Registration objects in
// other source files are constructed before main. A namespace-level vector might not be
// constructed yet.
std::vector<CommandInfo>& Registry() {
    static std::vector<CommandInfo> commands;
    return commands;
}
}  // namespace

// Commands are kept in the order of construction, which C++ leaves open between source files.
Registration::Registration(std::string name, std::string usage, CommandFn fn) {
    Registry().push_back(CommandInfo{std::move(name), std::move(usage), std::move(fn)});
}

const std::vector<CommandInfo>& Commands() { return Registry(); }

}  // namespace quorvane::cli
