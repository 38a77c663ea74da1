#pragma once
// A JSON reader for the login text (UTF-8: bytes beyond ASCII are never taken
// for structure, and are kept as they are, not checked). Keeps only what the
// account table needs: objects and their members in text order, and string
// values with their escapes decoded.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class JsonDocument;
class JsonObject;

// A view of one value of a parsed document: valid while the document lives and
// is not parsed again. A default one is no value.
class JsonValue {
 public:
  JsonValue() = default;
  bool IsString() const;
  bool IsObject() const;
  // The decoded content of a string; empty for anything else.
  std::string_view Text() const;
  // The object's members; none for anything else.
  JsonObject Object() const;

 private:
  friend class JsonDocument;
  friend class JsonObject;
  JsonValue(const JsonDocument* document, std::uint32_t node) : document_(document), node_(node) {}

  const JsonDocument* document_ = nullptr;
  std::uint32_t node_ = 0xFFFFFFFFu;  // no node: absent, or a number, true, false, null
};

// One member of an object: its name (decoded, any bytes, '.' included) and value.
struct JsonMember {
  std::string_view name;
  JsonValue value;
};

// A view of one object of a parsed document, as valid as the document's
// JsonValue. Iterates over the members in text order; a name repeated in the
// text is one member, at the position of its first appearance, with the later
// value.
class JsonObject {
 public:
  class Iterator {
   public:
    JsonMember operator*() const;
    Iterator& operator++() {
      ++member_;
      return *this;
    }
    bool operator==(const Iterator& other) const { return member_ == other.member_; }

   private:
    friend class JsonObject;
    Iterator(const JsonDocument* document, std::uint32_t member) : document_(document), member_(member) {}
    const JsonDocument* document_;
    std::uint32_t member_;
  };

  JsonObject() = default;
  Iterator begin() const { return {document_, first_}; }
  Iterator end() const { return {document_, first_ + count_}; }
  std::size_t Size() const { return count_; }

  // The value of the member with exactly this name; no value when there is none.
  JsonValue Find(std::string_view name) const;

  // The member whose name equals `name` once ASCII letters are folded; where
  // several do, the one last written in the text counts. True when there is
  // one (whatever its value: `text` is its string content, or empty when it
  // holds no string).
  bool FindTextIgnoringCase(std::string_view name, std::string_view& text) const;

 private:
  friend class JsonValue;
  JsonObject(const JsonDocument* document, std::uint32_t node);

  const JsonDocument* document_ = nullptr;
  std::uint32_t node_ = 0;
  std::uint32_t first_ = 0;
  std::uint32_t count_ = 0;
};

class JsonDocument {
 public:
  // True when the text is a JSON object (white space around it allowed), or empty
  // or white space only (then the root has no members). Any other text, or one
  // too large to hold, gives false and an empty document. \" \\ \/ \b \t \n \r \f
  // are decoded; a \u escape stays as its six characters. A name repeated in one
  // object takes the later value and keeps the position of the first.
  [[nodiscard]] bool Parse(std::string_view text);

  // The root object; no members before a successful Parse.
  JsonObject Root() const;

 private:
  friend class JsonValue;
  friend class JsonObject;

  enum class Kind : std::uint8_t { String, Object, Array };
  struct Node {
    Kind kind;
    std::uint32_t first;       // String: offset in strings_; Object: first member
    std::uint32_t count;       // String: length; Object: number of members
    std::uint32_t indexBase;   // Object with a hash index: its first slot in index_
    std::uint32_t indexSlots;  // 0 when the object is searched linearly
  };
  struct Member {
    std::uint32_t nameOffset;
    std::uint32_t nameLength;
    std::uint32_t value;  // node index, or kNoNode for numbers, true, false, null
    std::uint32_t order;  // place in the text of the value that counts
  };
  static constexpr std::uint32_t kNoNode = 0xFFFFFFFFu;

  void Clear();
  bool ReadString(std::string_view text, std::size_t& pos, std::uint32_t& offset, std::uint32_t& length);
  void CloseObject(std::uint32_t node, std::vector<Member>& pending, std::size_t pendingStart);
  std::string_view Name(const Member& member) const;
  std::string_view Text(std::uint32_t node) const;
  std::uint32_t FindMember(std::uint32_t object, std::string_view name) const;

  std::string strings_;
  std::vector<Node> nodes_;
  std::vector<Member> members_;
  std::vector<std::uint32_t> index_;  // member index + 1 per used slot
};
