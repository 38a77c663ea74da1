// KeyValues text through the reader and the value writer. Where the text
// parses, a value is written into a block of it (the input's length picks how
// deep, and whether an existing value is replaced or a new one added), and the
// written text must parse to the same tree but for that value. Where it does
// not parse, nothing may be written.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/key_values.h"
#include "platform/ascii_case.h"

namespace {

void Check(bool condition) {
  if (!condition) __builtin_trap();
}

// A value that needs every escape the writer makes.
// (A backslash before n, t or a quote, and one at the end, read back only when
// escaped.)
constexpr std::string_view kValue = "new \"value\" C:\\new\\tab {\t} // line\nend\\";
constexpr std::string_view kNewName = "Qorvix \"added\" \\name\\";

bool SameTree(const KeyValuesNode& a, const KeyValuesNode& b) {
  if (a.name != b.name || a.value != b.value || a.isBlock != b.isBlock || a.condition != b.condition) return false;
  if (a.children.size() != b.children.size()) return false;
  for (std::size_t i = 0; i < a.children.size(); ++i) {
    if (!SameTree(a.children[i], b.children[i])) return false;
  }
  return true;
}

// The offsets point where they say.
void CheckOffsets(std::string_view text, const KeyValuesNode& block) {
  for (const KeyValuesNode& child : block.children) {
    Check(child.nameBegin < text.size());
    if (child.isBlock) {
      Check(child.nameBegin < child.blockOpen && child.blockOpen < child.blockClose);
      Check(text[child.blockOpen] == '{' && text[child.blockClose] == '}');
      CheckOffsets(text, child);
    } else {
      Check(child.nameBegin < child.valueBegin && child.valueBegin < child.valueEnd &&
            child.valueEnd <= text.size());
    }
  }
}

// `after` is `before` with `name` in `target` set to kValue: every entry of
// that name replaced, or one added at the end.
void CheckWritten(const KeyValuesNode& before, const KeyValuesNode& after, const KeyValuesNode* target,
                  std::string_view name) {
  Check(before.name == after.name && before.value == after.value && before.isBlock == after.isBlock &&
        before.condition == after.condition);
  if (&before != target) {
    Check(before.children.size() == after.children.size());
    for (std::size_t i = 0; i < before.children.size(); ++i) {
      CheckWritten(before.children[i], after.children[i], target, name);
    }
    return;
  }
  const std::size_t shared = before.children.size();
  bool replaced = false;
  for (const KeyValuesNode& child : before.children)
    replaced = replaced || EqualsIgnoringAsciiCase(child.name, name);
  if (replaced) {
    Check(after.children.size() == shared);
  } else {
    Check(after.children.size() == shared + 1);
    const KeyValuesNode& added = after.children.back();
    Check(added.name == name && added.value == kValue && !added.isBlock && added.condition.empty());
  }
  for (std::size_t i = 0; i < shared; ++i) {
    const KeyValuesNode& was = before.children[i];
    const KeyValuesNode& now = after.children[i];
    if (EqualsIgnoringAsciiCase(was.name, name)) {
      Check(now.name == was.name && now.value == kValue && now.condition == was.condition && !now.isBlock);
    } else {
      Check(SameTree(was, now));
    }
  }
  Check(FindKeyValuesChild(after, name)->value == kValue);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto before = ParseKeyValues(text);
  if (!before) {
    Check(!SetKeyValuesText(text, {}, "k", "v"));
    return 0;
  }
  CheckOffsets(text, *before);

  // Down through blocks that a path of names reaches (the last of their name),
  // as deep as the length says.
  std::vector<std::string_view> path;
  const KeyValuesNode* block = &*before;
  const std::size_t depth = size % (kKeyValuesMaxDepth + 1);
  while (path.size() < depth) {
    const KeyValuesNode* next = nullptr;
    for (const KeyValuesNode& child : block->children) {
      if (child.isBlock && FindKeyValuesChild(*block, child.name) == &child) {
        next = &child;
        break;
      }
    }
    if (!next) break;
    path.push_back(next->name);
    block = next;
  }
  Check(FindKeyValuesPath(*before, path) == block);

  std::string_view name = kNewName;
  if ((size / 2) % 2 == 0) {
    for (const KeyValuesNode& child : block->children) {
      if (!child.isBlock) name = child.name;
    }
  }
  const KeyValuesNode* existing = FindKeyValuesChild(*block, name);
  bool nameIsBlock = false;
  for (const KeyValuesNode& child : block->children) {
    nameIsBlock = nameIsBlock || (child.isBlock && EqualsIgnoringAsciiCase(child.name, name));
  }

  const auto written = SetKeyValuesText(text, path, name, kValue);
  if (nameIsBlock) {
    Check(!written);
    return 0;
  }
  Check(written.has_value());
  if (existing) {
    // Outside the replaced tokens, every byte stays.
    const KeyValuesNode* first = nullptr;
    for (const KeyValuesNode& child : block->children) {
      if (!first && EqualsIgnoringAsciiCase(child.name, name)) first = &child;
    }
    Check(written->compare(0, first->valueBegin, text.substr(0, first->valueBegin)) == 0);
    const std::string_view tail = text.substr(existing->valueEnd);
    Check(written->size() >= tail.size() && written->compare(written->size() - tail.size(), tail.size(), tail) == 0);
  }
  const auto after = ParseKeyValues(*written);
  Check(after.has_value());
  CheckOffsets(*written, *after);
  CheckWritten(*before, *after, block, name);
  return 0;
}
