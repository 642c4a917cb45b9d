#pragma once
// How one kind of column value is read from a sheet's JSON and written back: the integer,
// real, boolean, text, big-number, enumeration and list columns a row schema is made of.
//
// ColumnType<T>::Read returns an empty text when the JSON value is a sound T (and stores it),
// else what is wrong with it, for the loader's error message.

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "numbers/big_integer.h"

namespace pixling {

// The JSON value as an error message quotes it, shortened when long.
std::string DescribeJson(const nlohmann::json& value);
// An optional "-" and then one or more of the digits 0-9, nothing else.
bool IsDecimalText(std::string_view text);

template <class T>
struct ColumnType;

template <>
struct ColumnType<int32_t> {
    static std::string Read(const nlohmann::json& json, int32_t& out);
    static nlohmann::json Write(int32_t value) { return value; }
};

template <>
struct ColumnType<int64_t> {
    static std::string Read(const nlohmann::json& json, int64_t& out);
    static nlohmann::json Write(int64_t value) { return value; }
};

template <>
struct ColumnType<float> {
    static std::string Read(const nlohmann::json& json, float& out);
    static nlohmann::json Write(float value) { return value; }
};

template <>
struct ColumnType<double> {
    static std::string Read(const nlohmann::json& json, double& out);
    static nlohmann::json Write(double value) { return value; }
};

template <>
struct ColumnType<bool> {
    static std::string Read(const nlohmann::json& json, bool& out);
    static nlohmann::json Write(bool value) { return value; }
};

template <>
struct ColumnType<std::string> {
    static std::string Read(const nlohmann::json& json, std::string& out);
    static nlohmann::json Write(const std::string& value) { return value; }
};

// Big numbers are written as decimal text ("1500") so that any size survives JSON.
template <>
struct ColumnType<BigInteger> {
    static std::string Read(const nlohmann::json& json, BigInteger& out);
    static nlohmann::json Write(const BigInteger& value) { return value.ToString(); }
};

// Enumerations by their fixed numeric values.
template <class E>
requires std::is_enum_v<E>
struct ColumnType<E> {
    static std::string Read(const nlohmann::json& json, E& out) {
        int32_t raw = 0;
        std::string problem = ColumnType<int32_t>::Read(json, raw);
        if (problem.empty()) out = static_cast<E>(raw);
        return problem;
    }
    static nlohmann::json Write(E value) { return static_cast<int32_t>(value); }
};

template <class T>
struct ColumnType<std::vector<T>> {
    static std::string Read(const nlohmann::json& json, std::vector<T>& out) {
        if (!json.is_array()) return "expected a list, got " + DescribeJson(json);
        std::vector<T> items(json.size());
        for (size_t i = 0; i < json.size(); ++i) {
            std::string problem = ColumnType<T>::Read(json[i], items[i]);
            if (!problem.empty()) return "item " + std::to_string(i) + ": " + problem;
        }
        out = std::move(items);
        return {};
    }
    static nlohmann::json Write(const std::vector<T>& values) {
        nlohmann::json list = nlohmann::json::array();
        for (const T& v : values) list.push_back(ColumnType<T>::Write(v));
        return list;
    }
};

}  // namespace pixling
