#pragma once
// Valve's KeyValues text, as Steam writes local.vdf, config.vdf and (on Linux)
// registry.vdf: "name" "value" pairs and "name" { ... } blocks, quoted or
// unquoted tokens, the escapes \" \\ \n \t, // comments, LF or CR LF line
// ends, a leading byte-order mark. Names are matched with only ASCII letters
// folded, as Steam's own reader does.
//
// The reader keeps where each value stands in the text, so that the writer can
// change one value and leave every other byte as it was. Depth and size are
// bounded; text that breaks any rule does not parse (no partial tree).
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "steam/steam_client.h"

// One entry: a name with either a text value or a block of entries.
struct KeyValuesNode {
  std::string name;   // decoded
  std::string value;  // decoded; empty for a block
  bool isBlock = false;
  std::vector<KeyValuesNode> children;  // a block's entries, in text order

  // Where the entry stands in the parsed text (byte offsets):
  std::size_t nameBegin = 0;   // the name token's first byte (its quote, if quoted)
  std::size_t valueBegin = 0;  // a value's token, quotes included: [valueBegin, valueEnd)
  std::size_t valueEnd = 0;
  std::size_t blockOpen = 0;  // a block's '{' and '}'; the root's: 0 and the text's size
  std::size_t blockClose = 0;

  // A platform tag such as [$WIN32] written after the name or after the value
  // or block, without its brackets ("$WIN32"); empty when none. It is kept, not
  // evaluated: the entry is in the tree whatever the tag says.
  std::string condition;
};

// Limits, as the JSON reader's: deeper nesting or a text larger than
// steam::kFileMaxBytes does not parse.
inline constexpr std::size_t kKeyValuesMaxDepth = 64;
// Nor does a text of more entries (blocks and values): a node takes some 170
// bytes beside its text, so that a text at the size limit written as tiny
// entries would take some 700 MB as a tree. Twice the entries of the
// config.vdf of a library of 3000 games with three depots each; a text at the
// size limit is checked within 50 MB in all (bench/key_values_bench.cpp).
inline constexpr std::size_t kKeyValuesMaxNodes = 1u << 16;

// The text's top-level entries as the children of a nameless block; nothing
// when the text does not parse (an empty text parses to an empty block).
std::optional<KeyValuesNode> ParseKeyValues(std::string_view text);

// The child of `block` with this name (ASCII case ignored); where several have
// it, the last in the text. Null when there is none or `block` is no block.
const KeyValuesNode* FindKeyValuesChild(const KeyValuesNode& block, std::string_view name);

// Follows a path of names from `block` down; null where any step is missing.
// (The span forms take a path known only at run time.)
const KeyValuesNode* FindKeyValuesPath(const KeyValuesNode& block, std::initializer_list<std::string_view> path);
const KeyValuesNode* FindKeyValuesPath(const KeyValuesNode& block, std::span<const std::string_view> path);

// The text with the value `name` inside the block at `blockPath` set to
// `value`: an existing value's token is replaced (quoted, escaped; where the
// name stands several times, each of them), every other byte stays; a missing
// one is added as the block's last entry, in the block's own indentation and
// line ends. Nothing when the text does not parse, a block of the path is
// missing, `name` there is a block, `name` or `value` holds a zero byte, or the
// result would be over steam::kFileMaxBytes.
std::optional<std::string> SetKeyValuesText(std::string_view text, std::initializer_list<std::string_view> blockPath,
                                            std::string_view name, std::string_view value);
std::optional<std::string> SetKeyValuesText(std::string_view text, std::span<const std::string_view> blockPath,
                                            std::string_view name, std::string_view value);
