// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The JSON value every --json result is built from.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace quorvane::cli {

// A JSON value that keeps the order in which object members were added.
class Json {
public:
    using Array = std::vector<Json>;
    using Object = std::vector<std::pair<std::string, Json>>;

    Json() : m_value(nullptr) {}
    Json(std::nullptr_t) : m_value(nullptr) {}
    Json(bool b) : m_value(b) {}
    Json(int v) : m_value(static_cast<std::int64_t>(v)) {}
    Json(long v) : m_value(static_cast<std::int64_t>(v)) {}
    Json(long long v) : m_value(static_cast<std::int64_t>(v)) {}
    Json(unsigned v) : m_value(static_cast<std::int64_t>(v)) {}
    Json(unsigned long v) : m_value(static_cast<std::int64_t>(v)) {}
    Json(double v) : m_value(v) {}
    Json(const char* s) : m_value(std::string(s)) {}
    Json(std::string s) : m_value(std::move(s)) {}  // UTF-8
    Json(Array a) : m_value(std::move(a)) {}
    Json(Object o) : m_value(std::move(o)) {}

    static Json MakeObject() { return Json(Object{}); }
    static Json MakeArray() { return Json(Array{}); }

    // Object: adds (or replaces) a member. Array: appends. Both return *this for chaining.
    Json& Set(const std::string& key, Json value);
    Json& Push(Json value);

    bool IsObject() const { return std::holds_alternative<Object>(m_value); }
    bool IsArray() const { return std::holds_alternative<Array>(m_value); }
    const Object& AsObject() const { return std::get<Object>(m_value); }
    const Array& AsArray() const { return std::get<Array>(m_value); }

    std::string Dump() const;  // compact JSON
    // A plain rendering for the human-readable output of scalar values.
    std::string Plain() const;

private:
    std::variant<std::nullptr_t, bool, std::int64_t, double, std::string, Array, Object> m_value;
};

}  // namespace quorvane::cli
