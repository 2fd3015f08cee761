#include "engine/ui/TextLayout.h"

namespace qf {

size_t TextLayout::Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

namespace {

// Splits one over-long word into pieces that fit (at least one letter per piece); the last piece
// stays in `line`, where the next word may still join it.
void SplitWord(std::string_view word, float maxWidth, const TextLayout::Measure& measure,
               std::vector<std::string>& out, std::string& line) {
  std::string piece;
  for (size_t i = 0; i < word.size();) {
    const size_t n =
        std::min(word.size() - i, TextLayout::Utf8Length(static_cast<unsigned char>(word[i])));
    std::string wider = piece + std::string(word.substr(i, n));
    if (!piece.empty() && measure(wider) > maxWidth) {
      out.push_back(std::move(piece));
      piece = std::string(word.substr(i, n));
    } else {
      piece = std::move(wider);
    }
    i += n;
  }
  line = std::move(piece);
}

}  // namespace

std::vector<std::string> TextLayout::Wrap(std::string_view text, float maxWidth,
                                          const Measure& measure) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    const size_t nl = text.find('\n', start);
    std::string_view para =
        text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    if (maxWidth <= 0.f) {
      lines.emplace_back(para);
    } else {
      std::string line;
      bool any = false;
      size_t p = 0;
      while (p <= para.size()) {
        size_t sp = para.find(' ', p);
        if (sp == std::string_view::npos) sp = para.size();
        std::string_view word = para.substr(p, sp - p);
        p = sp + 1;
        if (word.empty()) {
          if (sp >= para.size()) break;
          continue;  // runs of spaces collapse at breaks
        }
        std::string candidate = any ? line + " " + std::string(word) : std::string(word);
        if (measure(candidate) <= maxWidth) {
          line = std::move(candidate);
          any = true;
        } else {
          if (any) lines.push_back(std::move(line));
          line.clear();
          if (measure(word) <= maxWidth) {
            line = std::string(word);
          } else {
            SplitWord(word, maxWidth, measure, lines, line);
          }
          any = true;
        }
        if (sp >= para.size()) break;
      }
      lines.push_back(std::move(line));
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

}  // namespace qf
