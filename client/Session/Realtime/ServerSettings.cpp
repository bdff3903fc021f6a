/*
 * Reads the settings asset into ServerSettings, with custom readers for the values that live
 * inside AppSettings.
 */
#include "client/Session/Realtime/ServerSettings.h"

namespace tandemere::client {

void ServerSettings::Describe(Fields<ServerSettings>& fields) {
  fields.Custom("appVersion", [](ServerSettings& settings, const Node& node, const FieldContext&) {
    settings.AppSettings.AppVersion = node.As<std::string>();
  });
  fields.Custom("service", [](ServerSettings& settings, const Node& node, const FieldContext&) {
    const std::optional<realtime::Address> address = realtime::Address::Parse(node.As<std::string>());
    // Fail must not return here, because the next line dereferences the optional without another
    // check. An unparsable service therefore stops the reading instead of leaving a half-set
    // address.
    if (!address) node.Fail("expected HOST:PORT");
    settings.AppSettings.Service = *address;
  });
  fields.Custom("servicePublicKey", [](ServerSettings& settings, const Node& node, const FieldContext&) {
    settings.AppSettings.ServicePublicKey = node.As<std::string>();
  });
  fields.Authored("emptyRoomTtlInSeconds", &ServerSettings::EmptyRoomTtlInSeconds);
  fields.Authored("sampleToken", &ServerSettings::SampleToken);
}

}  // namespace tandemere::client
