#pragma once

#include <array>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Managers/Save/SaveState.h"

// One field of SaveState as the stored text and the tools see it. The table below lists every
// field in declared order; the text form, the JSON form and the tools all walk it, so a field
// added to SaveState must be added here too, in the same place.
struct SaveStateField {
  using Member = std::variant<int SaveState::*, bool SaveState::*, std::string SaveState::*,
                              std::optional<std::vector<int>> SaveState::*,
                              std::set<int> SaveState::*, std::set<std::string> SaveState::*>;
  const char* name;  // element name, NUL-terminated
  Member member;
};

extern const std::array<SaveStateField, 51> SaveStateFields;

// Index into SaveStateFields of the field called `name`, or -1.
int FindSaveStateField(std::string_view name);
