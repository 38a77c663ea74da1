#pragma once
// A JSON reader for the login text (UTF-8: bytes beyond ASCII are never taken
// for structure, and are kept as they are, not checked). Keeps only what the
// account table needs: objects and their members in text order, and string
// values with their escapes decoded.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class JsonDocument {
 public:
  // True when the text is a JSON object (white space around it allowed), or empty
  // or white space only (then the root has no members). Any other text, or one
  // too large to hold, gives false and an empty document. \" \\ \/ \b \t \n \r \f
  // are decoded; a \u escape stays as its six characters. A name repeated in one
  // object takes the later value and keeps the position of the first.
  [[nodiscard]] bool Parse(std::string_view text);

  // Names of the members of the object at `path` (names joined by '.', read from
  // the root; the empty path is the root), in text order. Empty when the path
  // leads to nothing or to a value that is no object.
  std::vector<std::string> MemberNames(std::string_view path) const;

  // The decoded content of the string at `path`; empty for anything else.
  std::string GetText(std::string_view path) const;

  // Like GetText, but the last name of the path is matched ignoring ASCII letter
  // case; where several members match, the one last written in the text counts.
  // True when such a member exists (whatever its value; `text` is then its string
  // content, or empty when it holds no string).
  bool FindTextIgnoringCase(std::string_view path, std::string& text) const;

 private:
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
  std::uint32_t FindMember(std::uint32_t object, std::string_view name) const;
  std::uint32_t Walk(std::string_view path) const;
  std::uint32_t WalkSegments(std::string_view path) const;

  std::string strings_;
  std::vector<Node> nodes_;
  std::vector<Member> members_;
  std::vector<std::uint32_t> index_;  // member index + 1 per used slot
};
