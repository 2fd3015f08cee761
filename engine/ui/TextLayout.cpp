#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace qf {

size_t TextLayout::Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  if ((lead >> 3) == 0x1E) return 4;
  return 1;
}

namespace {

// One paragraph's words joined by single spaces, with the measuring of its pieces in place.
class Paragraph {
 public:
  explicit Paragraph(const TextLayout::Measure& measure) : measure(measure) {}

  std::string text;                  // the words, one space between two
  std::vector<size_t> starts, ends;  // of each word in `text`
  std::vector<float> wordWidths;     // each word alone

  // The width of text[from, to), measured with a NUL put after it for the time of the call.
  float Width(size_t from, size_t to) {
    if (to < text.size()) {
      const char kept = text[to];
      text[to] = '\0';
      const float w = measure(std::string_view(text.data() + from, to - from));
      text[to] = kept;
      return w;
    }
    return measure(std::string_view(text.data() + from, to - from));
  }

 private:
  const TextLayout::Measure& measure;
};

// The greatest k in [0, n] whose piece `exact(k)` still fits `maxWidth`, for a piece that grows
// with k and fits at k = 0 by the caller's choice. `estimate(k)` guesses it; the guess is then
// moved one step at a time, measuring whole, until the piece at k fits and the one at k + 1
// does not. Answers k and the exact width of its piece.
template <class Exact, class Estimate>
std::pair<size_t, float> LongestFit(size_t n, float maxWidth, float widthAtZero, Exact&& exact,
                                    Estimate&& estimate) {
  size_t k = 0;
  while (k < n && estimate(k + 1) <= maxWidth) ++k;
  float width = k == 0 ? widthAtZero : exact(k);
  while (k > 0 && width > maxWidth) {
    --k;
    width = k == 0 ? widthAtZero : exact(k);
  }
  while (k < n) {
    const float wider = exact(k + 1);
    if (wider > maxWidth) break;
    ++k;
    width = wider;
  }
  return {k, width};
}

}  // namespace

std::vector<std::string> TextLayout::Wrap(std::string_view text, float maxWidth,
                                          const Measure& measure, std::vector<float>* widths) {
  std::vector<std::string> lines;
  if (widths) widths->clear();
  auto push = [&](std::string line, float width) {
    lines.push_back(std::move(line));
    if (widths) widths->push_back(width);
  };
  const float spaceWidth = maxWidth > 0.f ? measure(" ") : 0.f;
  Paragraph para(measure);
  std::vector<size_t> letterEnds;
  std::vector<float> letterWidths;
  size_t start = 0;
  while (true) {
    const size_t nl = text.find('\n', start);
    std::string_view source =
        text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    if (!source.empty() && source.back() == '\r') source.remove_suffix(1);
    if (maxWidth <= 0.f) {
      std::string line(source);
      const float w = widths ? measure(line) : 0.f;
      push(std::move(line), w);
    } else {
      // Runs of spaces collapse: the words are kept with one space between two.
      para.text.clear();
      para.starts.clear();
      para.ends.clear();
      para.wordWidths.clear();
      for (size_t p = 0; p < source.size();) {
        const size_t sp = std::min(source.find(' ', p), source.size());
        if (sp > p) {
          if (!para.text.empty()) para.text += ' ';
          para.starts.push_back(para.text.size());
          para.text.append(source.substr(p, sp - p));
          para.ends.push_back(para.text.size());
        }
        p = sp + 1;
      }
      const size_t words = para.starts.size();
      for (size_t i = 0; i < words; ++i)
        para.wordWidths.push_back(para.Width(para.starts[i], para.ends[i]));

      // The line under way: text[lineStart, end of word i - 1), `lineWidth` wide; a line may
      // begin with the last piece of a split word rather than a whole word.
      bool any = false;
      size_t lineStart = 0;
      float lineWidth = 0.f;
      size_t i = 0;  // the next word to place
      // Starts a line with word w: whole when it fits alone, else split between letters, every
      // piece but the last being a line of its own.
      auto begin = [&](size_t w) {
        const size_t from = para.starts[w], to = para.ends[w];
        if (para.wordWidths[w] <= maxWidth) {
          lineStart = from;
          lineWidth = para.wordWidths[w];
          return;
        }
        letterEnds.clear();
        letterWidths.clear();
        for (size_t c = from; c < to;) {
          const size_t n =
              std::min(to - c, TextLayout::Utf8Length(static_cast<unsigned char>(para.text[c])));
          letterWidths.push_back(para.Width(c, c + n));
          c += n;
          letterEnds.push_back(c);
        }
        size_t first = 0;  // the piece's first letter
        size_t pieceStart = from;
        while (true) {
          const size_t rest = letterEnds.size() - first - 1;  // letters that may join it
          float sum = letterWidths[first];
          size_t summed = 0;
          auto estimate = [&](size_t k) {
            while (summed < k) sum += letterWidths[first + ++summed];
            return sum;
          };
          auto exact = [&](size_t k) { return para.Width(pieceStart, letterEnds[first + k]); };
          const auto [k, w] = LongestFit(rest, maxWidth, letterWidths[first], exact, estimate);
          if (first + k + 1 == letterEnds.size()) {
            lineStart = pieceStart;
            lineWidth = w;
            return;
          }
          push(para.text.substr(pieceStart, letterEnds[first + k] - pieceStart), w);
          pieceStart = letterEnds[first + k];
          first += k + 1;
        }
      };
      while (i < words) {
        if (!any) {
          begin(i);
          any = true;
          ++i;
          continue;
        }
        // Words i, i + 1, … join the line while the joined line fits.
        float sum = lineWidth;
        size_t summed = 0;
        auto estimate = [&](size_t k) {
          while (summed < k) sum += spaceWidth + para.wordWidths[i + summed++];
          return sum;
        };
        auto exact = [&](size_t k) { return para.Width(lineStart, para.ends[i + k - 1]); };
        const auto [k, w] = LongestFit(words - i, maxWidth, lineWidth, exact, estimate);
        i += k;
        lineWidth = w;
        if (i == words) break;
        push(para.text.substr(lineStart, para.ends[i - 1] - lineStart), lineWidth);
        begin(i);
        ++i;
      }
      if (!any) {
        push(std::string(), 0.f);
      } else {
        const size_t lineEnd = para.ends[words - 1];
        push(para.text.substr(lineStart, lineEnd - lineStart), lineWidth);
      }
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

}  // namespace qf
