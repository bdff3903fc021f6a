#include "client/KestryBridge/FlatBuffers/ConfigMessages.h"

#include "client/KestryBridge/TableView.h"
#include "client/KestryBridge/TableWriter.h"
#include "schemas/config_generated.h"

namespace tandemere::client {

namespace wire = v1::config;

void FBSetEngineConfigRequest::FromFlatBuffer(const TableView& table) {
  table.Read(wire::set_engine_config::Request::VT_BUILDTYPE, BuildType);
}

void FBSetEngineConfigRequest::ToFlatBuffer(TableWriter& table) const {
  table.Write(wire::set_engine_config::Request::VT_BUILDTYPE, BuildType);
}

void FBSetSimAppConfigRequest::FromFlatBuffer(const TableView& table) {
  using Wire = wire::set_sim_app_config::Request;
  table.Read(Wire::VT_SIM_APP_ID, SimAppId);
  table.Read(Wire::VT_REQUIRES_CUSTOM_AUTH, RequiresCustomAuth);
}

void FBSetSimAppConfigRequest::ToFlatBuffer(TableWriter& table) const {
  using Wire = wire::set_sim_app_config::Request;
  table.WriteRequired(Wire::VT_SIM_APP_ID, SimAppId);
  table.Write(Wire::VT_REQUIRES_CUSTOM_AUTH, RequiresCustomAuth);
}

}  // namespace tandemere::client
