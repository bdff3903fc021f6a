#pragma once

#include <map>
#include <string>

#include "client/Prelude.h"
#include "tests/client/TouchScreen.h"
#include "tests/support/LogCapture.h"

namespace tandemere::client {

class PlayerInstance;

/// The local user, "me", plays a match by touch against steered peers. No test may log a failure.
class MatchFixture : public testing_support::TouchScreen {
 protected:
  static constexpr const char* kMe = testing_support::TestClient::kAccount;

  MatchFixture();
  void TearDown() override;

  /// Joins a space of that map. Everyone whom a test may add has a name and a look.
  void Enter(std::string_view map_name);
  /// Enters as someone who has seen the tutorial, and adds "bo" and "cy".
  void Gather(std::string_view map_name, std::string_view tutorial_key);
  void AddPeer(const std::string& account_id);
  void Leave(const std::string& account_id);
  /// Holds the stick of the local user or of a peer; zero lets go of it.
  void Steer(const std::string& account_id, Vec2 direction);
  void Tap(std::string_view button);

  PlayerInstance& Player(const std::string& account_id);
  /// On the ground plane, in the verified frame.
  Vec2 PlaceOf(const std::string& account_id);
  // A path is a name, or "Outer/Inner"; both are searched at any depth.
  bool Shows(std::string_view path) const;
  const std::string& TextOf(std::string_view path) const;
  SceneObject* Below(std::string_view path) const;
  /// Both run until the object shows, and answer whether it did in time.
  bool Await(std::string_view path, double seconds);
  bool AwaitText(std::string_view path, std::string_view text, double seconds);

  /// Leaves a screenshot in the build's folder of them.
  void Picture(std::string_view name);

  testing_support::LogCapture log_;
  std::map<std::string, testing_support::TestDevice*> peers_;

 private:
  bool is_thumb_down_ = false;
};

}  // namespace tandemere::client
