// Font discovery through fontconfig. fontconfig always answers with some substitute, so a named
// family counts only when the match really is that family; the last resort takes any bold sans.
#include <fontconfig/fontconfig.h>
#include <strings.h>
#include <unistd.h>

#include "render/font_file.h"

namespace tavik {

std::string fontPath;

namespace {

// The file of the best match for `pattern`, or empty. With `family` set, the match must be of
// that family (compared without regard to case).
std::string MatchFile(FcConfig* config, const char* pattern, const char* family) {
  FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  if (!wanted) return {};
  FcConfigSubstitute(config, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, wanted, &result);
  FcPatternDestroy(wanted);
  if (!match) return {};

  std::string path;
  FcChar8* matchedFamily = nullptr;
  FcChar8* file = nullptr;
  bool familyOk =
      !family || (FcPatternGetString(match, FC_FAMILY, 0, &matchedFamily) == FcResultMatch &&
                  strcasecmp(reinterpret_cast<char*>(matchedFamily), family) == 0);
  if (familyOk && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
      access(reinterpret_cast<char*>(file), R_OK) == 0) {
    path = reinterpret_cast<char*>(file);
  }
  FcPatternDestroy(match);
  return path;
}

}  // namespace

std::string FindFontFile() {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return {};
  struct Choice {
    const char* pattern;
    const char* family;  // nullptr: any family will do
  };
  static constexpr Choice kChoices[] = {
      {"Impact", "Impact"},
      {"Arial", "Arial"},
      {"Comic Sans MS", "Comic Sans MS"},
      {"DejaVu Sans:bold", "DejaVu Sans"},
      {"sans-serif:bold", nullptr},
  };
  std::string path;
  for (const Choice& choice : kChoices) {
    path = MatchFile(config, choice.pattern, choice.family);
    if (!path.empty()) break;
  }
  FcConfigDestroy(config);
  return path;
}

}  // namespace tavik
