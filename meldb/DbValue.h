#pragma once

// A value bound to a statement: NULL, an integer, a real number or a text.

#include <wx/string.h>

#include <cstdint>
#include <variant>
#include <vector>

using CDbValue = std::variant<std::monostate, int64_t, double, wxString>;
using CDbValues = std::vector<CDbValue>;

// Builds a value list from C++ values: integers, doubles, wxString, const
// char* (UTF-8) and std::monostate{} for NULL.
template <typename... T> CDbValues DbValues(const T&... values)
{
    CDbValues out;
    out.reserve(sizeof...(T));
    auto add = [&out](const auto& v)
    {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::monostate>)
            out.emplace_back(std::monostate{});
        else if constexpr (std::is_same_v<V, wxString>)
            out.emplace_back(v);
        else if constexpr (std::is_convertible_v<V, const char*>)
            out.emplace_back(wxString::FromUTF8(v));
        else if constexpr (std::is_floating_point_v<V>)
            out.emplace_back(static_cast<double>(v));
        else
            out.emplace_back(static_cast<int64_t>(v));
    };
    (add(values), ...);
    return out;
}
