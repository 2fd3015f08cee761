/*
 * Turns a save record into JSON and back by walking the field table, with one visitor per
 * direction choosing the conversion from the member's type. Reading is strict: a wrong type, an
 * out-of-range number or an unknown name throws std::invalid_argument, so the caller gets a whole
 * record or none.
 */
#include "Managers/Save/SaveStateJson.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "Managers/Save/SaveStateFields.h"

using Json = nlohmann::ordered_json;

namespace {

[[noreturn]] void Fail(const char* key, const std::string& why) {
  throw std::invalid_argument(std::string("field \"") + key + "\": " + why);
}

int IntOf(const Json& v, const char* key) {
  if (!v.is_number_integer()) Fail(key, "expected a whole number, got " + v.dump());
  // The parser keeps non-negative numbers as unsigned 64-bit, so they are compared in that form.
  // Read as signed first, 18446744073709551615 would turn into -1 and pass the range check.
  if (v.is_number_unsigned()) {
    if (v.get<uint64_t>() > uint64_t(INT32_MAX))
      Fail(key, v.dump() + " is outside the 32-bit range");
  } else {
    int64_t n = v.get<int64_t>();
    if (n < INT32_MIN || n > INT32_MAX) Fail(key, v.dump() + " is outside the 32-bit range");
  }
  return static_cast<int>(v.get<int64_t>());
}

const Json& ArrayOf(const Json& v, const char* key) {
  if (!v.is_array()) Fail(key, "expected an array, got " + v.dump());
  return v;
}

struct ToJsonVisitor {
  const SaveState& s;
  Json& out;
  const char* key;
  void operator()(int SaveState::*m) const { out[key] = s.*m; }
  void operator()(bool SaveState::*m) const { out[key] = s.*m; }
  void operator()(std::string SaveState::*m) const { out[key] = s.*m; }
  void operator()(std::optional<std::vector<int>> SaveState::*m) const {
    // Null stands for an absent array and [] for one that is present but empty; the reading side
    // keeps the two apart.
    out[key] = (s.*m) ? Json(*(s.*m)) : Json(nullptr);
  }
  void operator()(std::set<int> SaveState::*m) const {
    Json a = Json::array();
    for (int v : s.*m) a.push_back(v);
    out[key] = std::move(a);
  }
  void operator()(std::set<std::string> SaveState::*m) const {
    Json a = Json::array();
    for (const std::string& v : s.*m) a.push_back(v);
    out[key] = std::move(a);
  }
};

struct FromJsonVisitor {
  SaveState& s;
  const Json& v;
  const char* key;
  void operator()(int SaveState::*m) const { s.*m = IntOf(v, key); }
  void operator()(bool SaveState::*m) const {
    if (!v.is_boolean()) Fail(key, "expected true or false, got " + v.dump());
    s.*m = v.get<bool>();
  }
  void operator()(std::string SaveState::*m) const {
    if (!v.is_string()) Fail(key, "expected a string, got " + v.dump());
    s.*m = v.get<std::string>();
  }
  void operator()(std::optional<std::vector<int>> SaveState::*m) const {
    if (v.is_null()) {
      (s.*m).reset();
      return;
    }
    std::vector<int> items;
    for (const Json& item : ArrayOf(v, key)) items.push_back(IntOf(item, key));
    s.*m = std::move(items);
  }
  void operator()(std::set<int> SaveState::*m) const {
    std::set<int> items;
    // Repeated items collapse silently, so [3, 3] reads as a set holding just 3.
    for (const Json& item : ArrayOf(v, key)) items.insert(IntOf(item, key));
    s.*m = std::move(items);
  }
  void operator()(std::set<std::string> SaveState::*m) const {
    std::set<std::string> items;
    for (const Json& item : ArrayOf(v, key)) {
      if (!item.is_string()) Fail(key, "expected strings, got " + item.dump());
      items.insert(item.get<std::string>());
    }
    s.*m = std::move(items);
  }
};

}  // namespace

// The ordered JSON type keeps keys in the order they are added, so the output follows the table.
// The replace handler swaps invalid UTF-8 in a string for U+FFFD, where the default handler would
// throw.
std::string SaveStateJson::ToJson(const SaveState& state) {
  Json out = Json::object();
  for (const SaveStateField& f : SaveStateFields)
    std::visit(ToJsonVisitor{state, out, f.name}, f.member);
  return out.dump(2, ' ', false, Json::error_handler_t::replace);
}

SaveState SaveStateJson::FromJson(std::string_view text) {
  Json in;
  try {
    in = Json::parse(text);
  } catch (const Json::exception& e) {
    // e.what() reads "[json.exception.parse_error.101] parse error at line 1, column 2: ..."; a
    // number past a double ("1e999") is an out_of_range.406 of the parser, not a parse_error.
    std::string why = e.what();
    if (size_t at = why.find("] "); at != std::string::npos) why.erase(0, at + 2);
    throw std::invalid_argument("not valid JSON: " + why);
  }
  if (!in.is_object()) throw std::invalid_argument("expected a JSON object of save fields");
  // Starts from the blank record, so a field missing from the JSON keeps its default: "{}" is
  // accepted and gives a blank record.
  SaveState state;
  for (auto it = in.begin(); it != in.end(); ++it) {
    int index = FindSaveStateField(it.key());
    // Rejected rather than skipped, so a misspelt name is reported instead of quietly leaving its
    // field at the default.
    if (index < 0) throw std::invalid_argument("unknown field \"" + it.key() + "\"");
    const SaveStateField& f = SaveStateFields[static_cast<size_t>(index)];
    std::visit(FromJsonVisitor{state, it.value(), f.name}, f.member);
  }
  return state;
}
