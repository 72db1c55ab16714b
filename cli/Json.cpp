#include "cli/Json.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace quorvane::cli {

Json& Json::Set(const std::string& key, Json value) {
    auto& object = std::get<Object>(m_value);
    for (auto& member : object) {
        if (member.first == key) {
            member.second = std::move(value);
            return *this;
        }
    }
    object.emplace_back(key, std::move(value));
    return *this;
}

Json& Json::Push(Json value) {
    auto& array = std::get<Array>(m_value);
    array.push_back(std::move(value));
    return *this;
}

namespace {
void DumpString(const std::string& s, std::string& out) {
    out += '"';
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
    if (!std::isfinite(d)) return "null";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", d);
    // Shortest text that reads back the same value.
    for (int precision = 1; precision <= 17; ++precision) {
        char trial[64];
        std::snprintf(trial, sizeof trial, "%.*g", precision, d);
        if (std::strtod(trial, nullptr) == d) return trial;
    }
    return buf;
}
}  // namespace

std::string Json::Dump() const {
    std::string out;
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
    std::visit(Visitor{out}, m_value);
    return out;
}

std::string Json::Plain() const {
    if (const auto* s = std::get_if<std::string>(&m_value)) return *s;
    return Dump();
}

}  // namespace quorvane::cli
