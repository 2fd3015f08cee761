#pragma once
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "ScriptableObjects/AssetFile.h"

// Strict readers of the values of a data asset. nlohmann's get<int>() takes true as 1, 2.7 as 2
// and wraps 2^40; get<float>() turns 1e308 into infinity. These refuse all of them: a whole
// number is a JSON integer that fits an int, a number is a JSON number that stays finite as a
// float, a flag is true or false. A fault throws AssetError "NAME must be …, not VALUE" for the
// parser's catch, which names the asset (and Load the file).
namespace AssetJson {

inline std::string Shown(const nlohmann::json& v) {
  std::string s = v.dump();
  if (s.size() > 40) s = s.substr(0, 37) + "...";
  return s;
}

inline int Int(const nlohmann::json& v, const std::string& name) {
  if (!v.is_number_integer())
    throw AssetError(name + " has the wrong type: a whole number is needed, not " + Shown(v));
  const bool fits = v.is_number_unsigned()
                        ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
                        : v.is_number_integer() && v.get<std::int64_t>() >= INT_MIN &&
                              v.get<std::int64_t>() <= INT_MAX;
  if (!fits) throw AssetError(name + " must be a whole number that fits 32 bits, not " + Shown(v));
  return static_cast<int>(v.get<std::int64_t>());
}

inline float Float(const nlohmann::json& v, const std::string& name) {
  if (!v.is_number())
    throw AssetError(name + " has the wrong type: a number is needed, not " + Shown(v));
  if (!std::isfinite(v.get<double>()) || std::fabs(v.get<double>()) > static_cast<double>(FLT_MAX))
    throw AssetError(name + " must be a finite number, not " + Shown(v));
  return v.get<float>();
}

inline bool Bool(const nlohmann::json& v, const std::string& name) {
  if (!v.is_boolean())
    throw AssetError(name + " has the wrong type: true or false is needed, not " + Shown(v));
  return v.get<bool>();
}

// The value of `key` of the object `j`; a missing key throws AssetError naming it.
inline const nlohmann::json& At(const nlohmann::json& j, const char* key,
                                const std::string& where) {
  if (!j.is_object() || !j.contains(key))
    throw AssetError((where.empty() ? "" : where + ": ") + "\"" + key + "\" is missing");
  return j[key];
}

inline std::string Name(const char* key, const std::string& where) {
  return (where.empty() ? "" : where + ": ") + "\"" + key + "\"";
}

inline int IntAt(const nlohmann::json& j, const char* key, const std::string& where = "") {
  return Int(At(j, key, where), Name(key, where));
}
inline float FloatAt(const nlohmann::json& j, const char* key, const std::string& where = "") {
  return Float(At(j, key, where), Name(key, where));
}
inline bool BoolAt(const nlohmann::json& j, const char* key, const std::string& where = "") {
  return Bool(At(j, key, where), Name(key, where));
}

// As the *At readers, with `fallback` when the key is left out.
inline int IntOr(const nlohmann::json& j, const char* key, int fallback,
                 const std::string& where = "") {
  return j.is_object() && j.contains(key) ? IntAt(j, key, where) : fallback;
}
inline float FloatOr(const nlohmann::json& j, const char* key, float fallback,
                     const std::string& where = "") {
  return j.is_object() && j.contains(key) ? FloatAt(j, key, where) : fallback;
}
inline bool BoolOr(const nlohmann::json& j, const char* key, bool fallback,
                   const std::string& where = "") {
  return j.is_object() && j.contains(key) ? BoolAt(j, key, where) : fallback;
}

}  // namespace AssetJson
