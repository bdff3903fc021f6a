/*
 * Turns JSON text into a tree of values and reads it through small Node views. Parse feeds the
 * parser's events to a Builder, which appends the values to one deque and links them to their
 * parents. A Node is a shared pointer that owns the whole deque but points at one value, so
 * navigating copies no data. The typed readers go through Expect, and failures go through Fail,
 * which climbs the parent links to say where the value stands.
 */
#include "platform/core/Node.h"

#include <algorithm>
#include <deque>
#include <nlohmann/json.hpp>

#include "platform/core/Errors.h"
#include "platform/core/Files.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"

namespace tandemere::core {

// Linked by raw pointers, which hold because the values live in a deque that grows only at its end
// and is shared by the document's nodes.
struct Node::Value {
  Kind Type = Kind::Null;
  /// The member's name; the root keeps the document's name here.
  std::string Key;
  // The spelling of a bool or number, or the content of a string; empty for arrays and objects.
  std::string Text;
  const Value* Parent = nullptr;
  std::vector<const Value*> Children;
};

/// Receives the parser's events, whose names the JSON library fixes.
class Node::Builder final : public nlohmann::json_sax<nlohmann::json> {
 public:
  // The source waits in key_ as if it were a member's name, so the first value added, the root,
  // takes it as its Key.
  explicit Builder(std::string source) : source_(source), key_(std::move(source)) {}
  // Shares ownership of the deque while pointing at its first value, which is the root.
  Node Root() const { return Node({values_, &values_->front()}); }

  bool null() override { return Add(Kind::Null, "null"); }
  bool boolean(bool value) override { return Add(Kind::Bool, value ? "true" : "false"); }
  bool number_integer(number_integer_t value) override { return Add(Kind::Number, std::to_string(value)); }
  bool number_unsigned(number_unsigned_t value) override { return Add(Kind::Number, std::to_string(value)); }
  // The library's text has the locale's decimal mark.
  bool number_float(number_float_t, const string_t& text) override {
    // A JSON number has no comma of its own, so replacing one can only undo the locale: "1,5"
    // becomes "1.5".
    return Add(Kind::Number, Replace(text, ",", "."));
  }
  bool string(string_t& text) override { return Add(Kind::Text, std::move(text)); }
  bool binary(binary_t&) override { return false; }
  bool key(string_t& name) override {
    key_ = std::move(name);
    return true;
  }
  bool start_object(size_t) override { return Open(Kind::Object); }
  bool start_array(size_t) override { return Open(Kind::Array); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }
  bool parse_error(size_t, const std::string&, const nlohmann::json::exception& error) override {
    // Throwing, rather than returning false, keeps Parse from reaching Root with a partial tree.
    throw ContentError(Format("{0}: {1}", source_, error.what()));
  }

 private:
  static constexpr size_t kMaxDepth = 200;

  bool Add(Kind kind, std::string text) {
    Value* parent = open_.empty() ? nullptr : open_.back();
    // Taking the key also clears it, so array items, which have no key event, get an empty one.
    values_->push_back({kind, std::exchange(key_, {}), std::move(text), parent, {}});
    if (parent) parent->Children.push_back(&values_->back());
    return true;
  }
  bool Open(Kind kind) {
    // Counts the containers still open: the 200th may open inside 199 others, the next one throws.
    // This also bounds the recursion in ToString.
    if (open_.size() == kMaxDepth) throw ContentError(source_ + ": nested too deeply");
    Add(kind, {});
    // Add has just put the container at the back; later values become its children until Close
    // pops it.
    open_.push_back(&values_->back());
    return true;
  }
  bool Close() {
    open_.pop_back();
    return true;
  }

  std::shared_ptr<std::deque<Value>> values_ = std::make_shared<std::deque<Value>>();
  std::vector<Value*> open_;
  std::string source_;
  std::string key_;
};

Node::Node() {
  static const Value null;
  // An owner-less pointer to the static null: there is no document to keep alive, yet value_ can
  // be dereferenced like any other.
  value_ = {std::shared_ptr<void>(), &null};
}

Node Node::Parse(std::string_view json, std::string source) {
  Builder builder(std::move(source));
  nlohmann::json::sax_parse(json, &builder, nlohmann::json::input_format_t::json, /*strict=*/true,
                            /*ignore_comments=*/true);
  return builder.Root();
}

Node Node::Load(const std::string& path) { return Parse(ReadFile(path), path); }

Node::Kind Node::GetKind() const { return value_->Type; }

const Node::Value& Node::Expect(Kind kind) const {
  // Indexed by Kind, so the order must match the enum's.
  constexpr std::array kNames = {"null", "true or false", "a number", "a text", "an array", "an object"};
  if (value_->Type != kind) Fail(Format("expected {0}", kNames[static_cast<size_t>(kind)]));
  return *value_;
}

bool Node::AsBool() const { return Expect(Kind::Bool).Text == "true"; }

int64_t Node::AsInt() const {
  const auto number = ParseInt(NumberText());
  if (!number) Fail("expected a whole number");
  return *number;
}

double Node::AsDouble() const {
  const auto number = ParseNumber(NumberText());
  if (!number) Fail("the number is out of range");
  return *number;
}

const std::string& Node::AsText() const { return Expect(Kind::Text).Text; }

const std::string& Node::NumberText() const { return Expect(Kind::Number).Text; }

int64_t Node::AsEnum(const EnumTable& table) const {
  const auto value = table.Value(AsText());
  if (!value) Fail(Format("\"{0}\" is not one of {1}", AsText(), table.AllNames()));
  return *value;
}

// A value that is neither kind fails with "expected an array".
size_t Node::Size() const { return Expect(IsObject() ? Kind::Object : Kind::Array).Children.size(); }

Node Node::At(size_t index) const {
  // Asking for index 2 of a two-item array reports "expected at least 3 items".
  if (index >= Expect(Kind::Array).Children.size()) Fail(Format("expected at least {0} items", index + 1));
  return Node({value_, value_->Children[index]});
}

std::vector<Node> Node::Children(Kind kind) const {
  std::vector<Node> nodes;
  nodes.reserve(value_->Children.size());
  for (const Value* child : Expect(kind).Children) nodes.push_back(Node({value_, child}));
  return nodes;
}

std::vector<Node> Node::Items() const { return Children(Kind::Array); }

std::vector<Node> Node::Members() const { return Children(Kind::Object); }

const std::string& Node::Key() const { return value_->Key; }

Node Node::operator[](std::string_view key) const {
  std::optional<Node> member = Find(key);
  if (!member) Fail(Format("\"{0}\" is missing", key));
  return std::move(*member);
}

std::optional<Node> Node::Find(std::string_view key) const {
  // A linear search in document order, so the first of two members with the same name wins.
  for (const Value* child : Expect(Kind::Object).Children) {
    if (child->Key == key) return Node({value_, child});
  }
  return std::nullopt;
}

void Node::AllowOnly(std::initializer_list<std::string_view> keys) const {
  for (const Node& member : Members()) {
    // Failing on the member, not on this object, puts the unknown name into the reported path.
    if (std::ranges::find(keys, member.Key()) == keys.end()) member.Fail("unknown field");
  }
}

const std::string& Node::Source() const {
  const Value* root = value_.get();
  while (root->Parent) root = root->Parent;
  // The root's Key holds the source given to Parse.
  return root->Key;
}

std::string Node::Where() const {
  std::string path;
  // Builds the path from the inside out and stops before the root, whose Key is the source. For
  // objects[2].name it puts ".name" first, then "[2]" and ".objects" before it.
  for (const Value* value = value_.get(); value->Parent; value = value->Parent) {
    const auto& siblings = value->Parent->Children;
    const auto index = std::ranges::find(siblings, value) - siblings.begin();
    path.insert(0, value->Parent->Type == Kind::Array ? Format("[{0}]", index) : '.' + value->Key);
  }
  // Drops the dot that leads the path when the root is an object; under a root array the path
  // starts with "[" and stays whole.
  return path.empty() ? Source() : Source() + ": " + path.substr(path[0] == '.' ? 1 : 0);
}

void Node::Fail(std::string_view problem) const { throw ContentError(Format("{0}: {1}", Where(), problem)); }

std::string Node::ToString() const {
  if (IsNull()) return "null";
  if (IsText()) return QuoteJson(value_->Text);
  // Numbers and bools go out as their stored text, so 0.10 stays 0.10.
  if (!IsArray() && !IsObject()) return value_->Text;
  std::vector<std::string> pieces;
  for (const Node& child : Children(GetKind())) {
    pieces.push_back(IsObject() ? QuoteJson(child.Key()) + ':' + child.ToString() : child.ToString());
  }
  return Format(IsObject() ? "{{{0}}}" : "[{0}]", Join(pieces, ","));
}

std::string QuoteJson(std::string_view text) {
  // Invalid UTF-8 is replaced instead of making dump throw, so any bytes can be quoted.
  return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace tandemere::core
