#pragma once
// The frame every quorvane-cli command plugs into: global options, its own
// option parsing, JSON output and the exit codes (0 done, 1 failed, 2 usage).
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace quorvane::cli {

enum ExitCode { kDone = 0, kFailed = 1, kUsage = 2 };

// A JSON value that keeps the order in which object members were added.
class Json {
public:
    using Array = std::vector<Json>;
    using Object = std::vector<std::pair<std::string, Json>>;

    Json() : value_(nullptr) {}
    Json(std::nullptr_t) : value_(nullptr) {}
    Json(bool b) : value_(b) {}
    Json(int v) : value_(static_cast<std::int64_t>(v)) {}
    Json(long v) : value_(static_cast<std::int64_t>(v)) {}
    Json(long long v) : value_(static_cast<std::int64_t>(v)) {}
    Json(unsigned v) : value_(static_cast<std::int64_t>(v)) {}
    Json(unsigned long v) : value_(static_cast<std::int64_t>(v)) {}
    Json(double v) : value_(v) {}
    Json(const char* s) : value_(std::string(s)) {}
    Json(std::string s) : value_(std::move(s)) {}  // UTF-8
    Json(Array a) : value_(std::move(a)) {}
    Json(Object o) : value_(std::move(o)) {}

    static Json MakeObject() { return Json(Object{}); }
    static Json MakeArray() { return Json(Array{}); }

    // Object: adds (or replaces) a member. Array: appends. Both return *this for chaining.
    Json& Set(const std::string& key, Json value);
    Json& Push(Json value);

    const Json* Find(const std::string& key) const;
    bool IsObject() const { return std::holds_alternative<Object>(value_); }
    bool IsArray() const { return std::holds_alternative<Array>(value_); }
    const Object& AsObject() const { return std::get<Object>(value_); }
    const Array& AsArray() const { return std::get<Array>(value_); }

    std::string Dump() const;  // compact JSON
    // A plain rendering for the human-readable output of scalar values.
    std::string Plain() const;

private:
    std::variant<std::nullptr_t, bool, std::int64_t, double, std::string, Array, Object> value_;
};

struct Context {
    std::optional<std::string> root;    // --root DIR
    std::optional<std::string> prefs;   // --prefs FILE
    std::optional<std::string> layout;  // --layout en|fr
    bool json = false;                  // --json
    std::ostream* out = nullptr;
    std::ostream* err = nullptr;

    // Prints a usage error on stderr and returns kUsage.
    int Usage(const std::string& message) const;
    // Prints the failure on stderr (and {"error": ...} on stdout with --json); returns kFailed.
    int Fail(const std::string& message) const;
    // A message of the system's own that does not end the command (stderr).
    void Warn(const std::string& message) const;
    // Prints the result: the JSON object with --json, else aligned "name  value" lines.
    void Emit(const Json& result) const;
    // Prints lines as they are with no --json, nothing with it.
    void Text(const std::string& lines) const;
};

// Options of one command: name without dashes -> takes a value?
struct OptionSpec {
    std::string name;
    bool takesValue = true;
};

// Parsed arguments of one command. Arguments that begin with "-" are values
// where a value is expected; "--" ends the options.
struct ParsedArgs {
    std::vector<std::string> positional;
    std::map<std::string, std::string> values;  // flags map to ""
    bool Has(const std::string& name) const { return values.count(name) != 0; }
    std::optional<std::string> Get(const std::string& name) const;
};

// Fills `parsed`, or returns a usage message.
std::optional<std::string> ParseArgs(const std::vector<std::string>& args, const std::vector<OptionSpec>& specs,
                                     ParsedArgs& parsed);

// A whole number given on the command line (optional sign, digits only, 32-bit).
std::optional<std::int32_t> ParseNumber(const std::string& text);

using CommandFn = std::function<int(Context&, const std::vector<std::string>& args)>;

// Commands register themselves from their own file:
//   static const quorvane::cli::Registration reg{"fuel", "fuel trip|plan ...", &RunFuel};
struct Registration {
    Registration(std::string name, std::string usage, CommandFn fn);
};

struct CommandInfo {
    std::string name;
    std::string usage;
    CommandFn fn;
};
const std::vector<CommandInfo>& Commands();

}  // namespace quorvane::cli
