#include "client/Session/SimApp.h"

namespace tandemere::client {

void SimApp::Describe(Fields<SimApp>& fields) {
  fields.Required("appId", &SimApp::AppID);
  fields.Authored("requiresCustomAuth", &SimApp::RequiresCustomAuth);
}

void SimAppContainer::Describe(Fields<SimAppContainer>& fields) {
  fields.Required("currentPreDevApp", &SimAppContainer::current_pre_dev_app_);
  fields.Required("currentDevApp", &SimAppContainer::current_dev_app_);
  fields.Required("currentStagingApp", &SimAppContainer::current_staging_app_);
  fields.Required("currentBetaApp", &SimAppContainer::current_beta_app_);
  fields.Required("currentProdApp", &SimAppContainer::current_prod_app_);
}

const SimApp& SimAppContainer::GetCurrentAppByBuildType(BuildType build_type) {
  SimApp& app = AppOf(build_type);
  app.BuildType = build_type;
  return app;
}

SimApp& SimAppContainer::AppOf(BuildType build_type) {
  switch (build_type) {
    case BuildType::Dev: return current_dev_app_;
    case BuildType::PreDev: return current_pre_dev_app_;
    case BuildType::Staging: return current_staging_app_;
    case BuildType::Beta: return current_beta_app_;
    case BuildType::Prod: return current_prod_app_;
  }
  throw OutOfRangeError(
      Format("{0}::{1}: unsupported environment {2}.", "SimAppContainer", "GetCurrentAppByBuildType", build_type));
}

}  // namespace tandemere::client
