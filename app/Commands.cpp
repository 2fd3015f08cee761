/*
 * Holds the one process-wide command table, created empty on the first call.
 */
#include "app/Commands.h"

namespace qf::app {
std::map<std::string, Command>& CommandTable() {
  static std::map<std::string, Command> table;
  return table;
}
}  // namespace qf::app
