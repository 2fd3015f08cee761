/*
 * Answers the platform name and the system language from SDL, and opens web addresses. An opener
 * or a language override set beforehand takes precedence over SDL. Both are kept in function-local
 * statics, so they are constructed on first use, whatever the order in which other globals are
 * initialised.
 */
#include <SDL.h>

#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace qf {
namespace {
std::function<bool(const std::string&)>& UrlOpener() {
  static std::function<bool(const std::string&)> opener;
  return opener;
}

std::string& LanguageOverride() {
  static std::string s;
  return s;
}
}  // namespace

const char* Application::SystemLanguage() {
  // The returned pointer looks into the override string, so a later change of the override can
  // invalidate it.
  if (!LanguageOverride().empty()) return LanguageOverride().c_str();
  static std::string cached;
  if (cached.empty()) {
    cached = "English";
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
      // Only the most preferred locale counts: a list of "de", "pl" gives "English".
      if (locales[0].language && std::strcmp(locales[0].language, "pl") == 0) cached = "Polish";
      SDL_free(locales);
    }
  }
  return cached.c_str();
}

void Application::SetURLOpener(std::function<bool(const std::string&)> opener) {
  UrlOpener() = std::move(opener);
}

void Application::SetSystemLanguageOverride(const char* name) {
  LanguageOverride() = name ? name : "";
}

const char* Application::Platform() {
  const char* p = SDL_GetPlatform();
  if (std::strcmp(p, "Android") == 0) return "Android";
  if (std::strcmp(p, "iOS") == 0) return "IPhonePlayer";
  if (std::strcmp(p, "Windows") == 0) return "WindowsPlayer";
  if (std::strcmp(p, "Mac OS X") == 0) return "OSXPlayer";
  return "LinuxPlayer";
}

bool Application::OpenURL(const char* url) {
  std::string u = url ? url : "";
  if (u.rfind("https://", 0) != 0 && u.rfind("http://", 0) != 0) {
    Log::Error("Refusing to open a non-web address: " + u);
    return false;
  }
  // A set opener's answer is final; SDL is not tried after it returns false.
  if (UrlOpener()) return UrlOpener()(u);
  if (SDL_OpenURL(u.c_str()) != 0) {
    Log::Error(std::string("The address couldn't be opened: ") + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace qf
