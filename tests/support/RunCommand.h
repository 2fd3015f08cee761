#pragma once
// Runs a shell command line (the real quillfen binary, in the end-to-end tests) and collects
// what it printed.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace qftest {

struct RunResult {
  int exitCode = -1;   // -1: it did not exit normally (or could not start)
  std::string output;  // stdout, and stderr when the command line sends it there
};

inline RunResult RunCommand(const std::string& commandLine) {
  RunResult r;
  FILE* p = popen(commandLine.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  const int status = pclose(p);
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace qftest
