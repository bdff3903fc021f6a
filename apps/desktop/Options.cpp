/*
 * Turns the command line into either a help text or a list of arguments for the client that names
 * map, mode and room outright. ReadOptions loads the known options and maps, looks for a plea for
 * help, checks the form of the arguments, parses them, checks single values and fills in what was
 * left out. The steps depend on that order, and input that doesn't fit ends in an ArgumentError
 * with a message for the user.
 */
#include "apps/desktop/Options.h"

#include "client/Avatars/TD2/Client/PlayerDataParams.h"
#include "client/Session/CmdLine/CmdLineSystem.h"
#include "client/Session/MapDefinition.h"
#include "platform/core/Text.h"
#include "platform/realtime/transport/Transport.h"
#include "platform/runner/SimAssets.h"
#include "simulation/model/setup/Game.h"

namespace tandemere::desktop {
namespace {

using namespace client;
using Text = std::optional<std::string>;

std::string ListMaps(const MapSet& maps) {
  std::string list = "The maps and their modes are:";
  for (const MapDefinition& map : maps.MapDefinitions) {
    list += Format("\n  {0} ({1})", map.SceneName, map.RuntimeConfig.GameMode);
  }
  return list;
}

std::string HelpText(const CmdLineArgsContainer& known, const MapSet& maps) {
  std::string text = "Opens a space in a window. The options are:\n";
  for (const std::shared_ptr<CmdLineArg>& option : known.Args) {
    text += Format("  -{0:<13}{1}\n", option->Name(), option->Description());
  }
  return text + ListMaps(maps);
}

/// The first map that agrees with as much as was given.
const MapDefinition& ChooseMap(const MapSet& maps, const Text& name, const Text& mode) {
  // The order of the set decides: a mode alone gets the first map that has it, and with neither
  // name nor mode the first map of all is taken.
  for (const MapDefinition& map : maps.MapDefinitions) {
    const bool mode_fits = !mode || ParseEnum<sim::GameMode>(*mode) == map.RuntimeConfig.GameMode;
    if (mode_fits && (!name || name == map.SceneName)) return map;
  }
  throw ArgumentError("There is no such map or mode. " + ListMaps(maps));
}

/// The client's own parser passes over what it doesn't know, which would open another space than the one that was
/// meant.
void CheckOptionsAndValuesAlternate(const CmdLineArgsContainer& known, const std::vector<std::string>& arguments) {
  // Options stand at even places and values at odd ones. In "-map Plaza -mode", the option at
  // place 2 has nothing after it and is refused.
  for (size_t i = 0; i < arguments.size(); i += 2) {
    const std::string& option = arguments[i];
    if (!known.TryGetCmdLineArg(option)) throw ArgumentError(Format("There is no option {0}. Try -help.", option));
    // A value can't begin with a dash, so "-map -mode" is caught as a missing value. The test for
    // emptiness must precede front(), which needs at least one character.
    const bool has_value = i + 1 < arguments.size() && !arguments[i + 1].empty() && arguments[i + 1].front() != '-';
    if (!has_value) throw ArgumentError(Format("{0} needs a value.", option));
  }
}

void CheckAccount(const Text& account) {
  constexpr size_t kLimit = PlayerDataParams::kAccountIDMaxLength;
  // Counted in UTF-16 units, so an emoji outside the basic plane takes two of them.
  if (account && Utf16Length(*account) > kLimit) {
    throw ArgumentError(Format("-account takes at most {0} characters.", kLimit));
  }
}

void CheckService(const Text& service) {
  if (service && !realtime::Address::Parse(*service)) {
    throw ArgumentError(Format("-service needs HOST:PORT, not \"{0}\".", service));
  }
}

}  // namespace

Options ReadOptions(std::vector<std::string> arguments) {
  // The client's engine is started with the result, so the content is read by a bare one of this function's own.
  Engine reader({});
  reader.Get<runner::SimAssets>().SetGame(sim::Game());
  reader.Register<MapSet, CmdLineArg, CmdLineArgsContainer>();
  const auto maps = reader.Content().Load<MapSet>("session/MapSet.json");
  const auto known = reader.Content().Load<CmdLineArgsContainer>("shell/Options.json#All");
  const auto asks_for_help = [](const std::string& argument) { return argument == "-help" || argument == "--help"; };
  // Comes before the checks, since -help stands alone and would be refused there for lacking a
  // value. It counts at any place, even behind another option.
  if (std::ranges::any_of(arguments, asks_for_help)) return {.Help = HelpText(*known, *maps)};

  CheckOptionsAndValuesAlternate(*known, arguments);
  CmdLineSystem parsed(known, arguments);
  parsed.Initialize();
  // Takes the name without its dash, unlike the argument list, and gives nothing for an option
  // that was left out.
  const auto given = [&parsed](std::string_view option) { return parsed.TryGetValue<std::string>(option); };
  CheckAccount(given("account"));
  CheckService(given("service"));
  const MapDefinition& map = ChooseMap(*maps, given("map"), given("mode"));

  const auto append_unless_given = [&](const std::string& option, const std::string& value) {
    // Adds option and value as a pair, which keeps the list alternating.
    if (!given(option)) arguments.insert(arguments.end(), {"-" + option, value});
  };
  append_unless_given("map", map.SceneName);
  append_unless_given("mode", EnumName(map.RuntimeConfig.GameMode));
  // The room defaults to the map's name, so people who choose just the same map ask for the same
  // room. "-map Plaza" gains the map's mode and "-room Plaza".
  append_unless_given("room", map.SceneName);
  return {.Arguments = std::move(arguments), .UsesDefaultService = !given("service")};
}

}  // namespace tandemere::desktop
