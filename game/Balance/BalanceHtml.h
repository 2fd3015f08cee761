#pragma once
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

// The balance report's page: one self-contained HTML document (inline CSS and SVG, nothing fetched,
// no script) drawn from a `quillfen balance` summary (DIR/summary.json).
//
// `earlier` is the summary of an earlier report to draw under this one (nullptr: none);
// `earlierLabel` names it in the legends and the header (usually its folder). Every text taken from
// either summary is escaped for HTML.
//
// Throws std::runtime_error with a message naming the field when a summary is not the command's
// (wrong "tool" or "version", not a JSON object, a field missing or of the wrong type).
std::string BalanceHtml(const nlohmann::json& summary, const nlohmann::json* earlier,
                        const std::string& earlierLabel);

// Reads a summary file as JSON. Throws std::runtime_error naming the file when it cannot be read
// or is not JSON; the content is checked by BalanceHtml.
nlohmann::json ReadBalanceSummary(const std::filesystem::path& path);
