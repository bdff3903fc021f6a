/*
 * Maps the two handshake requests onto their configuration tables, field by field.
 */
#include "client/KestryBridge/FlatBuffers/ConfigMessages.h"

#include "client/KestryBridge/FlatBuffers/MessageFields.h"
#include "schemas/config_generated.h"

namespace tandemere::client {

namespace wire = v1::config;

TD_MESSAGE_FIELDS(FBSetEngineConfigRequest, wire::set_engine_config::Request, TD_FIELD(BuildType, VT_BUILDTYPE));

// SimAppId is checked on writing only, so a request that was read may lack it.
TD_MESSAGE_FIELDS(FBSetSimAppConfigRequest, wire::set_sim_app_config::Request, TD_REQUIRED(SimAppId, VT_SIM_APP_ID),
                  TD_FIELD(RequiresCustomAuth, VT_REQUIRES_CUSTOM_AUTH));

}  // namespace tandemere::client
