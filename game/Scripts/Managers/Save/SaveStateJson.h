#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "Managers/Save/SaveState.h"

// The JSON form of a record that designers and support read and write by hand: one object whose
// keys are the field names in declared order; ints as numbers, bools as true/false, the string as
// a string, slot arrays as arrays (an absent one as null), sets as arrays in ascending order.
class SaveStateJson {
 public:
  // Bytes of the seasonal strings that are not UTF-8 come out as U+FFFD.
  static std::string ToJson(const SaveState& state);

  // Reads that form. Keys left out keep their blank-record values. Throws std::invalid_argument
  // with a one-line reason for text that is not JSON, a value that is not an object, an unknown
  // key, or a value of the wrong type or out of the 32-bit range.
  static SaveState FromJson(std::string_view text);
};
