// Wrapping in linear time must break exactly where measuring every candidate line whole does:
// the reference below is that algorithm, run on the same measure.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"

namespace {

using namespace qf;

// Every candidate line measured whole, each word joined to the line while the line fits; a word
// too wide alone is split between letters the same way.
std::vector<std::string> WrapMeasuringEveryCandidate(std::string_view text, float maxWidth,
                                                     const TextLayout::Measure& measure) {
  std::vector<std::string> lines;
  auto split = [&](std::string_view word, std::string& line) {
    std::string piece;
    for (size_t i = 0; i < word.size();) {
      const size_t n =
          std::min(word.size() - i, TextLayout::Utf8Length(static_cast<unsigned char>(word[i])));
      std::string wider = piece + std::string(word.substr(i, n));
      if (!piece.empty() && measure(wider) > maxWidth) {
        lines.push_back(std::move(piece));
        piece = std::string(word.substr(i, n));
      } else {
        piece = std::move(wider);
      }
      i += n;
    }
    line = std::move(piece);
  };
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
      for (size_t p = 0; p <= para.size();) {
        size_t sp = para.find(' ', p);
        if (sp == std::string_view::npos) sp = para.size();
        std::string_view word = para.substr(p, sp - p);
        p = sp + 1;
        if (word.empty()) {
          if (sp >= para.size()) break;
          continue;
        }
        std::string candidate = any ? line + " " + std::string(word) : std::string(word);
        if (measure(candidate) <= maxWidth) {
          line = std::move(candidate);
        } else {
          if (any) lines.push_back(std::move(line));
          line.clear();
          if (measure(word) <= maxWidth)
            line = std::string(word);
          else
            split(word, line);
        }
        any = true;
        if (sp >= para.size()) break;
      }
      lines.push_back(std::move(line));
    }
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

const char* const kTexts[] = {
    "",
    "   ",
    "Play",
    "Collect your daily reward and spin the wheel",
    "Odbierz codzienną nagrodę i zakręć kołem fortuny już dziś",
    "Zażółć gęślą jaźń. ŻÓŁW, ŹREBIĘ, ĆMA, ŚLIMAK, ŃORA, ĄĘ óó",
    "  many    spaces   between     the  words   ",
    "Supercalifragilisticexpialidocious and then some",
    "Dwudziestopięciotysięcznikowego konstantynopolitańczykowianeczka",
    "1234567890123456789012345678901234567890",
    "first line\nsecond line is a little longer\n\nafter an empty one",
    "windows\r\nline ends\r\n",
    "a b c d e f g h i j k l m n o p q r s t u v w x y z ą ę ł ń ó ś ź ż",
    "Coins collected in one run: at least 10.",
    "W WA AV Te To Yo ff fi fl -- ... ,,, !!",
    "\n\n",
    "x\ty\tz tab\tseparated words",
};

// Every letter 10 wide, a space 4: the widths add up exactly.
float Monospace(std::string_view s) {
  float w = 0;
  for (size_t i = 0; i < s.size(); i += TextLayout::Utf8Length(static_cast<unsigned char>(s[i])))
    w += s[i] == ' ' ? 4.f : 10.f;
  return w;
}

struct Measurer {
  const char* what;
  int pixelSize;  // 0: Monospace
  bool bold;
};

class WrapLikeMeasuringEveryCandidate : public ::testing::TestWithParam<Measurer> {
 protected:
  ~WrapLikeMeasuringEveryCandidate() override { Font::CloseAll(); }
};

TEST_P(WrapLikeMeasuringEveryCandidate, OnATableOfTexts) {
  const Measurer m = GetParam();
  TextLayout::Measure measure = Monospace;
  if (m.pixelSize > 0)
    measure = [m](std::string_view s) { return Font::Measure(s, m.pixelSize, m.bold); };
  for (const char* text : kTexts)
    for (float width : {0.f, 1.f, 9.f, 40.f, 75.f, 120.f, 180.f, 260.f, 333.f, 520.f, 1000.f}) {
      std::vector<float> widths;
      const std::vector<std::string> lines = TextLayout::Wrap(text, width, measure, &widths);
      ASSERT_EQ(lines, WrapMeasuringEveryCandidate(text, width, measure))
          << m.what << " \"" << text << "\" in " << width;
      ASSERT_EQ(widths.size(), lines.size());
      for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(widths[i], measure(lines[i])) << m.what << " \"" << lines[i] << "\"";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, WrapLikeMeasuringEveryCandidate,
    ::testing::Values(Measurer{"monospace", 0, false}, Measurer{"DejaVu 16", 16, false},
                      Measurer{"DejaVu 24", 24, false}, Measurer{"DejaVu bold 24", 24, true},
                      Measurer{"DejaVu 48", 48, false}, Measurer{"DejaVu bold 61", 61, true}));

// Best fit shrinks step by step and wraps at each size: its result is that of the reference
// wrap at the size it settles on, and no larger size of its steps fits.
TEST(TextWrapBestFit, SettlesWhereTheReferenceWrapFirstFits) {
  struct Case {
    const char* text;
    int size, floor;
    float w, h;
  };
  for (const Case c :
       {Case{"Coins collected in one run: at least 10.", 48, 16, 300, 80},
        Case{"Odbierz codzienną nagrodę i zakręć kołem", 60, 20, 400, 120},
        Case{"Supercalifragilisticexpialidocious", 60, 10, 300, 100},
        Case{"12345", 60, 24, 100, 140}, Case{"Zażółć gęślą jaźń", 72, 12, 160, 300}}) {
    Text t(c.text, c.size);
    t.SetBestFit(true, c.floor);
    const Text::LayoutResult r = t.ComputeLayout(c.w, c.h);
    auto measure = [&](std::string_view s) { return Font::Measure(s, r.fontSize, false); };
    EXPECT_EQ(r.lines, WrapMeasuringEveryCandidate(c.text, c.w, measure)) << c.text;
    float widest = 0.f;
    for (const std::string& l : r.lines) widest = std::max(widest, measure(l));
    EXPECT_EQ(r.width, widest) << c.text;
  }
  Font::CloseAll();
}

// The work grows with the text, not with the square of its lines: a long paragraph in a wide
// box measures each byte a few times at most.
TEST(TextWrapCost, MeasuresEachByteAFewTimes) {
  std::string text;
  for (int i = 0; text.size() < 20000; ++i) text += (i % 7 ? "word " : "longerword ");
  size_t measured = 0;
  auto measure = [&](std::string_view s) {
    measured += s.size();
    return Monospace(s);
  };
  const auto lines = TextLayout::Wrap(text, 2000.f, measure);
  EXPECT_GT(lines.size(), 50u);
  EXPECT_LE(measured, 6 * text.size());
}

}  // namespace
