#include "catalogue/json_document.h"

#include <algorithm>
#include <cstring>

#include "platform/ascii_case.h"

namespace {

// Objects with more members than this get a hash index (the root of a large login
// file); smaller ones are searched linearly, which is cheaper for an account's
// handful of fields.
constexpr std::size_t kLinearMembers = 8;

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

void SkipSpace(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && IsSpace(text[pos])) ++pos;
}

std::uint32_t HashName(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  return hash;
}

bool SkipNumber(std::string_view text, std::size_t& pos) {
  if (text[pos] == '-') ++pos;
  if (pos < text.size() && text[pos] == '0') {
    ++pos;
  } else if (pos < text.size() && IsDigit(text[pos])) {
    while (pos < text.size() && IsDigit(text[pos])) ++pos;
  } else {
    return false;
  }
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    if (pos >= text.size() || !IsDigit(text[pos])) return false;
    while (pos < text.size() && IsDigit(text[pos])) ++pos;
  }
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    ++pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
    if (pos >= text.size() || !IsDigit(text[pos])) return false;
    while (pos < text.size() && IsDigit(text[pos])) ++pos;
  }
  return true;
}

bool SkipWord(std::string_view text, std::size_t& pos, std::string_view word) {
  if (text.substr(pos, word.size()) != word) return false;
  pos += word.size();
  return true;
}

}  // namespace

void JsonDocument::Clear() {
  strings_.clear();
  nodes_.clear();
  members_.clear();
  index_.clear();
}

std::string_view JsonDocument::Name(const Member& member) const {
  return std::string_view(strings_).substr(member.nameOffset, member.nameLength);
}

// Reads the string that starts at text[pos] (a '"') into strings_. Bytes of
// UTF-8 characters beyond ASCII (0x80 and above) are copied as they are.
bool JsonDocument::ReadString(std::string_view text, std::size_t& pos, std::uint32_t& offset,
                              std::uint32_t& length) {
  ++pos;
  const std::size_t start = strings_.size();
  for (;;) {
    std::size_t run = pos;
    while (run < text.size()) {
      const auto b = static_cast<unsigned char>(text[run]);
      if (b == '"' || b == '\\' || b < 0x20) break;
      ++run;
    }
    strings_.append(text.data() + pos, run - pos);
    pos = run;
    if (pos >= text.size()) return false;
    const auto b = static_cast<unsigned char>(text[pos]);
    if (b == '"') {
      ++pos;
      break;
    }
    if (b < 0x20) return false;  // control characters must be escaped
    if (pos + 1 >= text.size()) return false;
    const char escape = text[pos + 1];
    char decoded;
    switch (escape) {
      case '"': decoded = '"'; break;
      case '\\': decoded = '\\'; break;
      case '/': decoded = '/'; break;
      case 'b': decoded = '\b'; break;
      case 't': decoded = '\t'; break;
      case 'n': decoded = '\n'; break;
      case 'r': decoded = '\r'; break;
      case 'f': decoded = '\f'; break;
      case 'u':
        // Kept undecoded, as written: the six characters stay in the text.
        if (text.size() - pos < 6) return false;
        for (std::size_t i = 2; i < 6; ++i)
          if (!IsHex(text[pos + i])) return false;
        strings_.append(text.data() + pos, 6);
        pos += 6;
        continue;
      default: return false;
    }
    strings_.push_back(decoded);
    pos += 2;
  }
  offset = static_cast<std::uint32_t>(start);
  length = static_cast<std::uint32_t>(strings_.size() - start);
  return true;
}

// Moves an object's members, gathered while it was read, into members_ as one
// contiguous run. A repeated name overwrites the earlier member's value in place.
void JsonDocument::CloseObject(std::uint32_t node, std::vector<Member>& pending, std::size_t pendingStart) {
  const std::size_t count = pending.size() - pendingStart;
  const auto first = static_cast<std::uint32_t>(members_.size());
  std::uint32_t base = 0, slots = 0;
  if (count > kLinearMembers) {
    slots = 16;
    while (slots < 2 * count) slots *= 2;
    base = static_cast<std::uint32_t>(index_.size());
    index_.resize(index_.size() + slots, 0);
  }
  for (std::size_t p = pendingStart; p < pending.size(); ++p) {
    const Member& member = pending[p];
    const std::string_view name = Name(member);
    std::uint32_t found = kNoNode;
    if (slots == 0) {
      for (std::size_t m = first; m < members_.size(); ++m) {
        if (Name(members_[m]) == name) {
          found = static_cast<std::uint32_t>(m);
          break;
        }
      }
      if (found == kNoNode) members_.push_back(member);
    } else {
      std::uint32_t slot = HashName(name) & (slots - 1);
      while (index_[base + slot] != 0) {
        const std::uint32_t m = index_[base + slot] - 1;
        if (Name(members_[m]) == name) {
          found = m;
          break;
        }
        slot = (slot + 1) & (slots - 1);
      }
      if (found == kNoNode) {
        index_[base + slot] = static_cast<std::uint32_t>(members_.size()) + 1;
        members_.push_back(member);
      }
    }
    if (found != kNoNode) {
      members_[found].value = member.value;
      members_[found].order = member.order;
    }
  }
  pending.resize(pendingStart);
  Node& object = nodes_[node];
  object.first = first;
  object.count = static_cast<std::uint32_t>(members_.size() - first);
  object.indexBase = base;
  object.indexSlots = slots;
}

bool JsonDocument::Parse(std::string_view text) {
  Clear();
  // Offsets are 32-bit; a text beyond that cannot be held and is refused.
  if (text.size() >= 0x7FFFFFFFu) return false;
  std::size_t pos = 0;
  SkipSpace(text, pos);
  if (pos == text.size()) {
    nodes_.push_back({Kind::Object, 0, 0, 0, 0});
    return true;
  }
  if (text[pos] != '{') return false;
  // Decoded strings never outgrow the text, and every string or member needs a
  // pair of quotes: reserving by those bounds spares the copies of growing.
  strings_.reserve(text.size());
  const std::size_t quotes = static_cast<std::size_t>(std::count(text.begin(), text.end(), '"'));
  nodes_.reserve(quotes / 2 + quotes / 8 + 1);
  members_.reserve(quotes / 4 + 1);

  // An explicit stack of open containers instead of recursion, so that no nesting
  // depth can exhaust the call stack.
  struct Frame {
    std::uint32_t node;
    std::uint32_t pendingStart;
    std::uint32_t nameOffset, nameLength;  // name of the member being read
    bool object;
  };
  std::vector<Frame> stack;
  std::vector<Member> pending;
  std::uint32_t order = 0;

  auto fail = [this] {
    Clear();
    return false;
  };
  // Reads `"name" :` of the next member of the object on top of the stack.
  auto readName = [&](Frame& frame) {
    if (pos >= text.size() || text[pos] != '"') return false;
    if (!ReadString(text, pos, frame.nameOffset, frame.nameLength)) return false;
    SkipSpace(text, pos);
    if (pos >= text.size() || text[pos] != ':') return false;
    ++pos;
    SkipSpace(text, pos);
    return true;
  };

  for (;;) {
    // A value starts at pos.
    if (pos >= text.size()) return fail();
    std::uint32_t value = kNoNode;
    const char c = text[pos];
    if (c == '{' || c == '[') {
      ++pos;
      const bool object = c == '{';
      const auto node = static_cast<std::uint32_t>(nodes_.size());
      nodes_.push_back({object ? Kind::Object : Kind::Array, 0, 0, 0, 0});
      stack.push_back({node, static_cast<std::uint32_t>(pending.size()), 0, 0, object});
      SkipSpace(text, pos);
      if (pos < text.size() && text[pos] == (object ? '}' : ']')) {
        ++pos;
        if (object) CloseObject(node, pending, pending.size());
        stack.pop_back();
        value = node;
      } else {
        if (object && !readName(stack.back())) return fail();
        continue;
      }
    } else if (c == '"') {
      std::uint32_t offset, length;
      if (!ReadString(text, pos, offset, length)) return fail();
      value = static_cast<std::uint32_t>(nodes_.size());
      nodes_.push_back({Kind::String, offset, length, 0, 0});
    } else if (c == '-' || IsDigit(c)) {
      if (!SkipNumber(text, pos)) return fail();
    } else if (!SkipWord(text, pos, "true") && !SkipWord(text, pos, "false") && !SkipWord(text, pos, "null")) {
      return fail();
    }

    // The value is complete: hand it to its container, closing containers as long
    // as their closing bracket follows.
    for (;;) {
      if (stack.empty()) {
        SkipSpace(text, pos);
        if (pos != text.size()) return fail();
        return true;
      }
      Frame& top = stack.back();
      if (top.object) pending.push_back({top.nameOffset, top.nameLength, value, order++});
      SkipSpace(text, pos);
      if (pos >= text.size()) return fail();
      if (text[pos] == ',') {
        ++pos;
        SkipSpace(text, pos);
        if (top.object && !readName(top)) return fail();
        break;
      }
      if (text[pos] != (top.object ? '}' : ']')) return fail();
      ++pos;
      value = top.node;
      if (top.object) CloseObject(top.node, pending, top.pendingStart);
      stack.pop_back();
    }
  }
}

std::uint32_t JsonDocument::FindMember(std::uint32_t object, std::string_view name) const {
  if (object == kNoNode || nodes_[object].kind != Kind::Object) return kNoNode;
  const Node& node = nodes_[object];
  if (node.indexSlots == 0) {
    for (std::uint32_t m = node.first; m < node.first + node.count; ++m)
      if (Name(members_[m]) == name) return m;
    return kNoNode;
  }
  std::uint32_t slot = HashName(name) & (node.indexSlots - 1);
  while (index_[node.indexBase + slot] != 0) {
    const std::uint32_t m = index_[node.indexBase + slot] - 1;
    if (Name(members_[m]) == name) return m;
    slot = (slot + 1) & (node.indexSlots - 1);
  }
  return kNoNode;
}

std::string_view JsonDocument::Text(std::uint32_t node) const {
  if (node == kNoNode || nodes_[node].kind != Kind::String) return {};
  return std::string_view(strings_).substr(nodes_[node].first, nodes_[node].count);
}

JsonObject JsonDocument::Root() const { return JsonValue(this, nodes_.empty() ? kNoNode : 0).Object(); }

bool JsonValue::IsString() const {
  return node_ != JsonDocument::kNoNode && document_->nodes_[node_].kind == JsonDocument::Kind::String;
}

bool JsonValue::IsObject() const {
  return node_ != JsonDocument::kNoNode && document_->nodes_[node_].kind == JsonDocument::Kind::Object;
}

std::string_view JsonValue::Text() const { return document_ ? document_->Text(node_) : std::string_view(); }

JsonObject JsonValue::Object() const { return IsObject() ? JsonObject(document_, node_) : JsonObject(); }

JsonObject::JsonObject(const JsonDocument* document, std::uint32_t node)
    : document_(document), node_(node), first_(document->nodes_[node].first), count_(document->nodes_[node].count) {}

JsonMember JsonObject::Iterator::operator*() const {
  const JsonDocument::Member& member = document_->members_[member_];
  return {document_->Name(member), JsonValue(document_, member.value)};
}

JsonValue JsonObject::Find(std::string_view name) const {
  if (document_ == nullptr) return {};
  const std::uint32_t member = document_->FindMember(node_, name);
  return member == JsonDocument::kNoNode ? JsonValue() : JsonValue(document_, document_->members_[member].value);
}

bool JsonObject::FindTextIgnoringCase(std::string_view name, std::string_view& text) const {
  text = {};
  const JsonDocument::Member* best = nullptr;
  for (std::uint32_t m = first_; m < first_ + count_; ++m) {
    const JsonDocument::Member& member = document_->members_[m];
    if (EqualsIgnoringAsciiCase(document_->Name(member), name) && (best == nullptr || member.order > best->order))
      best = &member;
  }
  if (best == nullptr) return false;
  text = document_->Text(best->value);
  return true;
}
