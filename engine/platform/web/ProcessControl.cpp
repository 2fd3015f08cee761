// A browser has no processes to control: the few POSIX calls the tool commands make that
// emscripten's C library leaves out answer "not supported" (the play mode never makes them).
#include <cerrno>

extern "C" int prctl(int, ...) {
  errno = ENOSYS;
  return -1;
}
