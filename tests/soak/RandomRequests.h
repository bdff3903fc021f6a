#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace flatbuffers {
class Parser;
struct FieldDef;
struct StructDef;
struct Type;
}  // namespace flatbuffers

namespace tandemere::testing_support {

class TestClient;

/// Makes well-formed host requests with random contents, straight from the schemas. Their ids come from a few that the
/// client knows or will meet again, so that one request bears on the next.
class RandomRequests {
 public:
  /// The requests that a host sends once it has configured the client.
  static std::span<const int> Kinds();

  RandomRequests(TestClient& client, uint32_t seed);
  ~RandomRequests();

  /// The space that most requests are about from now on.
  void SetSpace(const std::string& id) { ids_["instance"] = {id, id, id, "elsewhere"}; }
  std::vector<uint8_t> Make(int kind, const std::string& request_id);

 private:
  std::string Record(const flatbuffers::StructDef& record);
  std::string Member(const flatbuffers::FieldDef& field);
  std::string Value(const std::string& field, const flatbuffers::Type& type);
  template <class Items>
  const auto& OneOf(const Items& items) {
    return items[random_() % std::size(items)];
  }

  std::unique_ptr<flatbuffers::Parser> schemas_;
  std::mt19937 random_;
  /// By a word in the name of the field that takes them; any other id is an account's.
  std::map<std::string, std::vector<std::string>> ids_;
  /// In JSON.
  std::vector<std::string> appearances_;
};

}  // namespace tandemere::testing_support
