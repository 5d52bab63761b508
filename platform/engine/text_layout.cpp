#include "platform/engine/text_layout.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

#include "platform/engine/engine.h"
#include "platform/engine/render_backend.h"

namespace engine {

std::vector<std::string> SplitCodePoints(std::string_view s) {
  std::vector<std::string> out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    n = std::min(n, s.size() - i);
    out.emplace_back(s.substr(i, n));
    i += n;
  }
  return out;
}

int CodePointCount(std::string_view s) {
  int n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

float MeasureLine(std::string_view utf8, float fontSize) {
  if (Engine* e = Engine::TryCurrent()) return e->render().MeasureText(std::string(utf8), fontSize);
  return CodePointCount(utf8) * fontSize;
}

namespace {

bool OneOf(std::string_view cp, std::initializer_list<std::string_view> set) {
  return std::find(set.begin(), set.end(), cp) != set.end();
}

// Japanese typesetting keeps closing punctuation and small kana off the start of a line.
bool MayNotStartLine(std::string_view cp) {
  return OneOf(cp, {"、", "。", "，", "．", "・", "：", "；", "？", "！", "ー", "～", "…",  "‥",  "」", "』",
                    "）", "］", "｝", "〕", "〉", "》", "】", "〙", "〗", "”",  "’",  "ぁ", "ぃ", "ぅ", "ぇ",
                    "ぉ", "っ", "ゃ", "ゅ", "ょ", "ゎ", "ァ", "ィ", "ゥ", "ェ", "ォ", "ッ", "ャ", "ュ", "ョ",
                    "ヮ", "ヵ", "ヶ", ",",  ".",  "!",  "?",  ")",  "]",  "}",  ":",  ";",  "%",  "％"});
}

// ... and opening brackets off the end of one.
bool MayNotEndLine(std::string_view cp) {
  return OneOf(cp,
               {"「", "『", "（", "［", "｛", "〔", "〈", "《", "【", "〘", "〖", "“", "‘", "(", "[", "{"});
}

// Commas and full stops may hang a little past the width rather than take a character down with them.
bool MayHang(std::string_view cp) {
  return OneOf(cp, {"、", "。", "，", "．", ",", "."});
}

bool IsDigit(std::string_view cp) {
  if (cp.size() == 1) return cp[0] >= '0' && cp[0] <= '9';
  // Full-width ０ to ９: EF BC 90 to EF BC 99.
  return cp.size() == 3 && cp[0] == '\xEF' && cp[1] == '\xBC' && cp[2] >= '\x90' && cp[2] <= '\x99';
}

bool IsSign(std::string_view cp) {
  return OneOf(cp, {"-", "+", "−", "－", "＋", "±", "×"});
}

bool IsAsciiWordChar(std::string_view cp) {
  return cp.size() == 1 && std::isalnum(static_cast<unsigned char>(cp[0]));
}

// The counter written after a number ("2本", "10個", "3回", "50%").
bool IsCounter(std::string_view cp) {
  return OneOf(cp, {"本", "個", "回", "分", "秒", "時", "日", "年", "月", "枚", "匹", "人", "才", "歳",
                    "円", "度", "倍", "点", "番", "位", "階", "件", "種", "色", "段", "つ", "%",  "％"});
}

bool IsAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Pieces of a paragraph that are never broken inside: a number with its sign, decimals and counter, a
// Latin word, or one code point.
std::vector<std::string> Pieces(const std::vector<std::string>& cps) {
  std::vector<std::string> out;
  const std::size_t n = cps.size();
  for (std::size_t i = 0; i < n;) {
    std::size_t j = i + 1;
    const bool afterWord = i > 0 && (IsAsciiWordChar(cps[i - 1]) || IsDigit(cps[i - 1]));
    const bool sign = IsSign(cps[i]) && !afterWord && i + 1 < n && IsDigit(cps[i + 1]);
    if (sign || IsDigit(cps[i])) {
      j = sign ? i + 2 : i + 1;
      while (j < n) {
        if (IsDigit(cps[j]) || IsAsciiWordChar(cps[j])) {
          ++j;
        } else if (OneOf(cps[j], {".", "．", ",", "，"}) && j + 1 < n && IsDigit(cps[j + 1])) {
          j += 2;
        } else {
          break;
        }
      }
      if (j < n && IsCounter(cps[j])) ++j;
    } else if (IsAsciiWordChar(cps[i])) {
      while (j < n && IsAsciiWordChar(cps[j]))
        ++j;
    }
    std::string piece;
    for (std::size_t k = i; k < j; ++k)
      piece += cps[k];
    out.push_back(std::move(piece));
    i = j;
  }
  return out;
}

bool IsSpace(std::string_view piece) {
  return piece == " " || piece == "　";
}

// Whether a line may end between two pieces.
bool MayBreakBetween(const std::string& before, const std::string& after) {
  if (IsSpace(before) || IsSpace(after)) return true;
  if (MayNotStartLine(SplitCodePoints(after).front()) || MayNotEndLine(SplitCodePoints(before).back()))
    return false;
  return !(IsAscii(before) && IsAscii(after));  // Latin text breaks at spaces only
}

// The paragraph as runs that a line may end between (spaces are runs of their own).
std::vector<std::string> Runs(std::string_view paragraph) {
  std::vector<std::string> runs;
  std::string previous;
  for (std::string& piece : Pieces(SplitCodePoints(paragraph))) {
    if (runs.empty() || MayBreakBetween(previous, piece))
      runs.push_back(piece);
    else
      runs.back() += piece;
    previous = std::move(piece);
  }
  return runs;
}

// The run without the commas and full stops that may hang at its end.
std::string_view WithoutHanging(std::string_view run) {
  std::vector<std::string> cps = SplitCodePoints(run);
  std::size_t keep = run.size();
  while (!cps.empty() && MayHang(cps.back())) {
    keep -= cps.back().size();
    cps.pop_back();
  }
  return run.substr(0, keep);
}

void WrapParagraph(std::string_view paragraph, float fontSize, float maxWidth,
                   std::vector<std::string>& lines) {
  std::string line;
  bool broken = false;
  auto finish = [&] {
    while (!line.empty() && line.back() == ' ')
      line.pop_back();
    while (line.ends_with("　"))
      line.resize(line.size() - std::string_view("　").size());
    lines.push_back(std::move(line));
    line.clear();
    broken = true;
  };
  auto fits = [&](std::string_view s) { return MeasureLine(s, fontSize) <= maxWidth; };
  for (const std::string& run : Runs(paragraph)) {
    if (line.empty() && broken && IsSpace(run)) continue;  // a broken line starts with no space
    if (fits(line + run)) {
      line += run;
      continue;
    }
    if (!line.empty()) {
      const std::string_view core = WithoutHanging(run);
      if (!core.empty() && core.size() < run.size() && fits(line + std::string(core))) {
        line += run;
        continue;
      }
      finish();
      if (IsSpace(run)) continue;
      if (fits(run)) {
        line = run;
        continue;
      }
    }
    // Wider than a whole line: there is no other place to break, so break between code points.
    for (const std::string& cp : SplitCodePoints(run)) {
      if (!line.empty() && !fits(line + cp)) finish();
      line += cp;
    }
  }
  lines.push_back(std::move(line));
}

}  // namespace

std::vector<std::string> WrapText(std::string_view text, float fontSize, float maxWidth) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    const std::size_t nl = text.find('\n', start);
    const std::string_view para =
        text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    if (maxWidth <= 0)
      lines.emplace_back(para);
    else
      WrapParagraph(para, fontSize, maxWidth, lines);
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

}  // namespace engine
