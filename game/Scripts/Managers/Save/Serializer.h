#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "Managers/Save/SaveState.h"

// Raised by Serializer::Deserialize when stored text cannot be read. what() is one line that
// says where and why, fit for a log line or a tool's error message.
class SerializeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The XML text form of a record. Only SaveState is provided.
//
// Serialize writes every field in declared order: an "utf-16"-labelled declaration (the label is
// fixed, whatever encoding the text is later kept in), the root with the xsi and xsd namespace
// declarations, two-space indentation, empty elements self-closing, absent arrays left out.
//
// Deserialize starts from the blank record and assigns every field element it finds, in any
// order; unknown elements are skipped, repeated set members collapse, an array element replaces
// the array. Ints must be whole numbers in the signed 32-bit range (surrounding whitespace and
// one sign allowed), bools "true", "1", "false" or "0". Any failure throws SerializeError and
// no partial record escapes.
class Serializer {
 public:
  template <class T>
  static std::string Serialize(const T& record);
  template <class T>
  static T Deserialize(std::string_view text);
};

template <>
std::string Serializer::Serialize<SaveState>(const SaveState& record);
template <>
SaveState Serializer::Deserialize<SaveState>(std::string_view text);
