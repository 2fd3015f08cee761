// `quillfen save`: read and write save records by hand, for designers and support.
//
//   new [--system-language NAME]   text of a new record (NAME "Polish" gives Polish)
//   decode FILE                    the record as JSON
//   migrate FILE                   the record as JSON, after the load-time migration
//   encode FILE.json               text of a record given as JSON (missing keys stay blank)
//   to-cloud FILE                  the cloud bytes of a save text
//   from-cloud FILE                the save text read back from cloud bytes
//
// Output goes to stdout only when the whole command succeeded; any failure is one line on
// stderr and exit status 1.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "Managers/Save/CloudSaveBytes.h"
#include "Managers/Save/SaveStateJson.h"
#include "Managers/Save/Serializer.h"
#include "Managers/SaveManager.h"
#include "app/Commands.h"
#include "engine/core/Time.h"
#include "engine/platform/LimitedRead.h"

namespace {

// A failure of the command, reported as one line.
struct CommandError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

const char* const Usage =
    "usage: quillfen save new [--system-language NAME] | decode FILE | migrate FILE | encode "
    "FILE.json | "
    "to-cloud FILE | from-cloud FILE";

// Every file the command reads holds one record (its text, its JSON or its cloud bytes).
std::string ReadFile(const std::string& path) {
  std::string data, error;
  switch (qf::ReadFileWithLimit(path, qf::ReadLimit::SaveRecord, data, error)) {
    case qf::ReadOutcome::Read:
      return data;
    case qf::ReadOutcome::TooLarge:
      throw CommandError("\"" + path + "\" is larger than the " +
                         qf::DescribeSize(qf::ReadLimit::SaveRecord) + " a save record may hold");
    case qf::ReadOutcome::Missing:
    case qf::ReadOutcome::Failed:
      break;
  }
  const std::string reason = error.substr(error.rfind(": ") + 2);
  throw CommandError("cannot read \"" + path + "\": " + reason);
}

SaveState DecodeFile(const std::string& path, const std::string& text) {
  try {
    return Serializer::Deserialize<SaveState>(text);
  } catch (const SerializeError& e) {
    throw CommandError("\"" + path + "\" is not a save text: " + e.what());
  }
}

void WriteOut(const std::string& data) {
  if (std::fwrite(data.data(), 1, data.size(), stdout) != data.size() || std::fflush(stdout) != 0)
    throw CommandError(std::string("cannot write the output: ") + std::strerror(errno));
}

const std::string& OneFile(const std::vector<std::string>& args) {
  if (args.size() != 2)
    throw CommandError(std::string("\"") + args[0] + "\" takes one FILE. " + Usage);
  return args[1];
}

std::string Run(const std::vector<std::string>& args) {
  if (args.empty()) throw CommandError(Usage);
  const std::string& verb = args[0];
  if (verb == "new") {
    std::string language = qf::Application::SystemLanguage();
    if (args.size() == 3 && args[1] == "--system-language")
      language = args[2];
    else if (args.size() != 1)
      throw CommandError(std::string("\"new\" takes only --system-language NAME. ") + Usage);
    return Serializer::Serialize(SaveManager::CreateNewSave(language));
  }
  if (verb == "decode" || verb == "migrate") {
    const std::string& path = OneFile(args);
    SaveState s = DecodeFile(path, ReadFile(path));
    if (verb == "migrate") SaveManager::MigrateOldSaves(s);
    return SaveStateJson::ToJson(s) + "\n";
  }
  if (verb == "encode") {
    const std::string& path = OneFile(args);
    std::string json = ReadFile(path);
    try {
      return Serializer::Serialize(SaveStateJson::FromJson(json));
    } catch (const std::invalid_argument& e) {
      throw CommandError("\"" + path + "\" is not a save record in JSON: " + e.what());
    }
  }
  if (verb == "to-cloud") {
    const std::string& path = OneFile(args);
    std::string text = ReadFile(path);
    DecodeFile(path, text);
    std::vector<uint8_t> bytes = CloudSaveBytes::FromText(text);
    return std::string(bytes.begin(), bytes.end());
  }
  if (verb == "from-cloud") {
    const std::string& path = OneFile(args);
    std::string raw = ReadFile(path);
    std::string text = CloudSaveBytes::ToText(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(raw.data()), raw.size()));
    DecodeFile(path, text);
    return text;
  }
  throw CommandError("unknown verb \"" + verb + "\". " + Usage);
}

}  // namespace

qf::app::Command qf::app::SaveCommand() {
  return {"save", "read and write save records: new, decode, migrate, encode, to-cloud, from-cloud",
          [](const std::vector<std::string>& args) -> int {
            try {
              WriteOut(Run(args));
            } catch (const std::exception& e) {
              std::fprintf(stderr, "quillfen save: %s\n", e.what());
              return 1;
            }
            return 0;
          }};
}
