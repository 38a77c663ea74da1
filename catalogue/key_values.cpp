#include "catalogue/key_values.h"

#include <utility>

#include "platform/ascii_case.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Valve's reader separates tokens by the C locale's white space.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// An unquoted token runs up to white space, a quote or a brace.
bool EndsUnquoted(char c) { return IsSpace(c) || c == '"' || c == '{' || c == '}'; }

enum class TokenKind { kEnd, kText, kOpen, kClose, kBroken };

struct Token {
  TokenKind kind = TokenKind::kEnd;
  std::size_t begin = 0;  // the token's bytes, quotes included
  std::size_t end = 0;
  bool quoted = false;
  std::string text;  // a text token, decoded
};

class Tokenizer {
 public:
  explicit Tokenizer(std::string_view text) : text_(text) {
    if (text_.substr(0, kByteOrderMark.size()) == kByteOrderMark) pos_ = kByteOrderMark.size();
  }

  // Reads the next token into `token` (its text is reused, so that a run of
  // tokens allocates little).
  void Next(Token& token) {
    SkipSpaceAndComments();
    token.begin = pos_;
    token.quoted = false;
    token.text.clear();
    if (pos_ >= text_.size()) {
      token.kind = TokenKind::kEnd;
    } else if (text_[pos_] == '{') {
      token.kind = TokenKind::kOpen;
      ++pos_;
    } else if (text_[pos_] == '}') {
      token.kind = TokenKind::kClose;
      ++pos_;
    } else if (text_[pos_] == '"') {
      token.quoted = true;
      token.kind = ReadQuoted(token.text) ? TokenKind::kText : TokenKind::kBroken;
    } else {
      const std::size_t start = pos_;
      while (pos_ < text_.size() && !EndsUnquoted(text_[pos_])) ++pos_;
      token.text.assign(text_.substr(start, pos_ - start));
      token.kind = TokenKind::kText;
    }
    token.end = pos_;
  }

  // Takes a platform tag ([$WIN32], [!$X360 && $OSX]) when one comes next,
  // and leaves the position as it was otherwise. A tag is an unquoted token
  // that starts with '[' and ends with ']'.
  bool TakeCondition(std::string& condition) {
    SkipSpaceAndComments();
    if (pos_ >= text_.size() || text_[pos_] != '[') return false;
    std::size_t end = pos_;
    while (end < text_.size() && !EndsUnquoted(text_[end])) ++end;
    if (text_[end - 1] != ']' || end - pos_ < 2) return false;
    condition.assign(text_.substr(pos_ + 1, end - pos_ - 2));
    pos_ = end;
    return true;
  }

 private:
  void SkipSpaceAndComments() {
    for (;;) {
      while (pos_ < text_.size() && IsSpace(text_[pos_])) ++pos_;
      if (text_.substr(pos_, 2) != "//") return;
      const std::size_t lineEnd = text_.find('\n', pos_);
      pos_ = lineEnd == std::string_view::npos ? text_.size() : lineEnd + 1;
    }
  }

  // From the opening quote at pos_ to past the closing one. \" \\ \n \t are
  // decoded; any other backslash stays with the byte after it, as Steam keeps
  // it. Line ends inside the quotes belong to the text. False when the text
  // ends before the closing quote.
  bool ReadQuoted(std::string& out) {
    ++pos_;
    for (;;) {
      std::size_t run = pos_;
      while (run < text_.size() && text_[run] != '"' && text_[run] != '\\') ++run;
      out.append(text_.substr(pos_, run - pos_));
      pos_ = run;
      if (pos_ >= text_.size()) return false;
      if (text_[pos_] == '"') {
        ++pos_;
        return true;
      }
      if (pos_ + 1 >= text_.size()) return false;
      switch (text_[pos_ + 1]) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        default: out.append(text_.substr(pos_, 2)); break;
      }
      pos_ += 2;
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

// A tag after a value or block. Where the name had one too, that one is kept
// (Steam writes neither).
void TakeTrailingCondition(Tokenizer& tokens, KeyValuesNode& node) {
  std::string condition;
  if (tokens.TakeCondition(condition) && node.condition.empty()) node.condition = std::move(condition);
}

}  // namespace

// One pass over the tokens with the open blocks on a stack of their own, so
// that the call stack does not grow with the nesting; the stack is bounded by
// kKeyValuesMaxDepth, the tree by kKeyValuesMaxNodes. Any broken rule gives
// nothing rather than part of a tree.
std::optional<KeyValuesNode> ParseKeyValues(std::string_view text) {
  if (text.size() > steam::kFileMaxBytes) return std::nullopt;
  // Steam writes no zero byte; one means a binary KeyValues file or damage.
  if (text.find('\0') != std::string_view::npos) return std::nullopt;

  std::vector<KeyValuesNode> open(1);
  open.reserve(kKeyValuesMaxDepth + 1);
  open.front().isBlock = true;
  open.front().blockClose = text.size();

  Tokenizer tokens(text);
  Token token;
  std::size_t nodes = 0;
  for (;;) {
    tokens.Next(token);
    switch (token.kind) {
      case TokenKind::kEnd:
        if (open.size() != 1) return std::nullopt;  // a block left open
        return std::move(open.front());
      case TokenKind::kClose: {
        if (open.size() == 1) return std::nullopt;  // a '}' that closes nothing
        KeyValuesNode block = std::move(open.back());
        open.pop_back();
        block.blockClose = token.begin;
        TakeTrailingCondition(tokens, block);
        open.back().children.push_back(std::move(block));
        continue;
      }
      case TokenKind::kText: break;
      case TokenKind::kOpen:    // a block without a name
      case TokenKind::kBroken:  // a quote left open
        return std::nullopt;
    }

    if (++nodes > kKeyValuesMaxNodes) return std::nullopt;
    KeyValuesNode node;
    node.name = std::move(token.text);
    node.nameBegin = token.begin;
    tokens.TakeCondition(node.condition);
    tokens.Next(token);
    if (token.kind == TokenKind::kOpen) {
      if (open.size() > kKeyValuesMaxDepth) return std::nullopt;
      node.isBlock = true;
      node.blockOpen = token.begin;
      open.push_back(std::move(node));
      continue;
    }
    if (token.kind != TokenKind::kText) return std::nullopt;  // a name without a value
    node.value = std::move(token.text);
    node.valueBegin = token.begin;
    node.valueEnd = token.end;
    TakeTrailingCondition(tokens, node);
    open.back().children.push_back(std::move(node));
  }
}

const KeyValuesNode* FindKeyValuesChild(const KeyValuesNode& block, std::string_view name) {
  if (!block.isBlock) return nullptr;
  for (auto child = block.children.rbegin(); child != block.children.rend(); ++child) {
    if (EqualsIgnoringAsciiCase(child->name, name)) return &*child;
  }
  return nullptr;
}

const KeyValuesNode* FindKeyValuesPath(const KeyValuesNode& block, std::initializer_list<std::string_view> path) {
  return FindKeyValuesPath(block, std::span<const std::string_view>(path.begin(), path.size()));
}

const KeyValuesNode* FindKeyValuesPath(const KeyValuesNode& block, std::span<const std::string_view> path) {
  const KeyValuesNode* node = &block;
  for (std::string_view name : path) {
    node = FindKeyValuesChild(*node, name);
    if (!node) return nullptr;
  }
  return node;
}
