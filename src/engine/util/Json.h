#pragma once
// Reading records from JSON without exceptions: a field takes a value only when the key is
// present, the JSON type fits and the number fits the field; otherwise it keeps its default.
// Keys a record does not ask for are ignored.
//
//   void FromJson(const nlohmann::json& j, LevelInfo& r) {   // found by argument lookup
//       engine::ReadField(j, "speed", r.speed);
//       engine::ReadField(j, "weights", r.weights);          // an array replaces the default
//   }

#include <cmath>
#include <concepts>
#include <cstdint>
#include <exception>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

/// Parses a document; nullopt (and the parser's message in error, when given) on bad text.
[[nodiscard]] std::optional<nlohmann::json> ParseJson(std::string_view text, std::string* error = nullptr);

namespace json_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsStringMap : std::false_type {};
template <class T, class C, class A>
struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

template <class T>
concept Record = requires(const nlohmann::json& j, T& r) {
    FromJson(j, r);
};

template <class Int>
bool ReadInteger(const nlohmann::json& value, Int& out) {
    using Limits = std::numeric_limits<Int>;
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(Limits::max())) {
            return false;
        }
        out = static_cast<Int>(v);
        return true;
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (std::cmp_less(v, Limits::min()) || std::cmp_greater(v, Limits::max())) {
            return false;
        }
        out = static_cast<Int>(v);
        return true;
    }
    if (value.is_number_float()) {
        // 3.0 counts as a whole number; 3.5 does not. The range test comes before the cast.
        const double v = value.get<double>();
        if (!std::isfinite(v) || std::trunc(v) != v || v < static_cast<double>(Limits::min()) ||
            v >= static_cast<double>(Limits::max()) + 1.0) {
            return false;
        }
        out = static_cast<Int>(v);
        return true;
    }
    return false;
}

/// Converts value into out (which holds the default); false, with out untouched, when it does not fit.
template <class T>
bool ReadValue(const nlohmann::json& value, T& out) {
    if constexpr (std::same_as<T, bool>) {
        if (!value.is_boolean()) {
            return false;
        }
        out = value.get<bool>();
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!ReadInteger(value, raw)) {
            return false;
        }
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::integral<T>) {
        return ReadInteger(value, out);
    } else if constexpr (std::floating_point<T>) {
        if (!value.is_number()) {
            return false;
        }
        const double v = value.get<double>();
        if (std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max())) {
            return false;
        }
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::same_as<T, std::string>) {
        if (!value.is_string()) {
            return false;
        }
        out = value.get_ref<const std::string&>();
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!value.is_array()) {
            return false;
        }
        T items;
        items.reserve(value.size());
        for (const auto& element : value) {
            typename T::value_type item{};
            if (!ReadValue(element, item)) {
                return false;  // one bad element: the whole default array stays
            }
            items.push_back(std::move(item));
        }
        out = std::move(items);
        return true;
    } else if constexpr (IsStringMap<T>::value) {
        if (!value.is_object()) {
            return false;
        }
        T items;
        for (const auto& [key, element] : value.items()) {
            typename T::mapped_type item{};
            if (!ReadValue(element, item)) {
                return false;
            }
            items.emplace(key, std::move(item));
        }
        out = std::move(items);
        return true;
    } else if constexpr (std::same_as<T, nlohmann::json>) {
        out = value;
        return true;
    } else {
        static_assert(Record<T>, "ReadField: give the record a FromJson(const nlohmann::json&, T&) overload");
        if (!value.is_object()) {
            return false;
        }
        // Fields the nested object leaves out keep their values; a failure part-way
        // leaves the field as it was.
        T record = out;
        try {
            FromJson(value, record);
        } catch (const std::exception&) {
            return false;
        }
        out = std::move(record);
        return true;
    }
}

}  // namespace json_detail

/// Reads obj[key] into field when present and of a fitting type; never throws. False when the
/// key is present but its value does not fit (the field keeps its default), for callers that
/// report such values.
template <class T>
bool ReadField(const nlohmann::json& obj, std::string_view key, T& field) {
    if (!obj.is_object()) {
        return true;
    }
    const auto found = obj.find(key);
    if (found == obj.end()) {
        return true;
    }
    try {
        return json_detail::ReadValue(*found, field);
    } catch (const std::exception&) {
        return false;  // allocation failure while copying a text or an array: the default stays
    }
}

/// Reads a whole record from a document (an object); the record keeps its defaults for
/// anything absent, and all of them when the document is not an object.
template <json_detail::Record T>
bool ReadRecord(const nlohmann::json& document, T& record) {
    try {
        return json_detail::ReadValue(document, record);
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace engine
