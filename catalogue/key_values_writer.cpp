// The value writer of key_values.h, in a file of its own so that a program
// that only reads (the Windows exe) does not link it.
#include <string>
#include <utility>

#include "catalogue/key_values.h"
#include "platform/ascii_case.h"

namespace {

// A text as a quoted token that reads back as the same text.
std::string QuotedToken(std::string_view text) {
  std::string token = "\"";
  for (char c : text) {
    switch (c) {
      case '"': token += "\\\""; break;
      case '\\': token += "\\\\"; break;
      case '\n': token += "\\n"; break;
      case '\t': token += "\\t"; break;
      default: token += c; break;
    }
  }
  token += '"';
  return token;
}

std::size_t LineStart(std::string_view text, std::size_t pos) {
  const std::size_t newline = pos == 0 ? std::string_view::npos : text.rfind('\n', pos - 1);
  return newline == std::string_view::npos ? 0 : newline + 1;
}

bool IsIndentation(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

// The blanks before `pos` on its line, when only blanks stand there.
std::optional<std::string_view> IndentationBefore(std::string_view text, std::size_t pos) {
  const std::size_t start = LineStart(text, pos);
  const std::string_view before = text.substr(start, pos - start);
  if (!IsIndentation(before)) return std::nullopt;
  return before;
}

// The file's own line end: that of its first line (CR LF or LF), LF when it
// has none.
std::string_view LineEndOf(std::string_view text) {
  const std::size_t newline = text.find('\n');
  if (newline != std::string_view::npos && newline > 0 && text[newline - 1] == '\r') return "\r\n";
  return "\n";
}

// The text with `entry` added as the block's last entry, on a line of its own,
// indented as the block's other entries, or one TAB deeper than the block.
std::string AppendEntry(std::string_view text, const KeyValuesNode& block, bool isRoot, std::string_view entry) {
  const std::string_view lineEnd = LineEndOf(text);
  std::string_view blockIndentation;
  if (!isRoot) {
    if (auto found = IndentationBefore(text, block.nameBegin)) {
      blockIndentation = *found;
    } else if (auto atClose = IndentationBefore(text, block.blockClose)) {
      blockIndentation = *atClose;
    }
  }
  std::string indentation = isRoot ? std::string() : std::string(blockIndentation) + '\t';
  for (auto child = block.children.rbegin(); child != block.children.rend(); ++child) {
    if (auto found = IndentationBefore(text, child->nameBegin)) {
      indentation = *found;
      break;
    }
  }

  const std::size_t close = block.blockClose;
  const std::size_t closeLine = LineStart(text, close);
  std::string out;
  out.reserve(text.size() + indentation.size() + entry.size() + 2 * lineEnd.size() + blockIndentation.size());
  if (IsIndentation(text.substr(closeLine, close - closeLine))) {
    // The '}' (or the end) stands alone on its line: the entry goes before
    // that line.
    out.append(text.substr(0, closeLine));
    out.append(indentation).append(entry).append(lineEnd);
    out.append(text.substr(closeLine));
  } else {
    out.append(text.substr(0, close));
    out.append(lineEnd).append(indentation).append(entry).append(lineEnd);
    if (!isRoot) out.append(blockIndentation);
    out.append(text.substr(close));
  }
  return out;
}

}  // namespace

std::optional<std::string> SetKeyValuesText(std::string_view text, std::initializer_list<std::string_view> blockPath,
                                            std::string_view name, std::string_view value) {
  return SetKeyValuesText(text, std::span<const std::string_view>(blockPath.begin(), blockPath.size()), name, value);
}

// Every entry of that name in the block gets the value, so that a reader that
// takes the first of several and one that takes the last agree.
std::optional<std::string> SetKeyValuesText(std::string_view text, std::span<const std::string_view> blockPath,
                                            std::string_view name, std::string_view value) {
  // No escape writes a zero byte, and the reader refuses one.
  if (name.find('\0') != std::string_view::npos || value.find('\0') != std::string_view::npos) return std::nullopt;
  const std::optional<KeyValuesNode> root = ParseKeyValues(text);
  if (!root) return std::nullopt;
  const KeyValuesNode* block = FindKeyValuesPath(*root, blockPath);
  if (!block || !block->isBlock) return std::nullopt;

  std::vector<const KeyValuesNode*> entries;
  for (const KeyValuesNode& child : block->children) {
    if (!EqualsIgnoringAsciiCase(child.name, name)) continue;
    if (child.isBlock) return std::nullopt;
    entries.push_back(&child);
  }

  const std::string token = QuotedToken(value);
  std::string out;
  if (entries.empty()) {
    out = AppendEntry(text, *block, block == &*root, QuotedToken(name) + "\t\t" + token);
  } else {
    std::size_t copied = 0;
    for (const KeyValuesNode* entry : entries) {
      out.append(text.substr(copied, entry->valueBegin - copied));
      out.append(token);
      copied = entry->valueEnd;
    }
    out.append(text.substr(copied));
  }
  if (out.size() > steam::kFileMaxBytes) return std::nullopt;
  return out;
}
