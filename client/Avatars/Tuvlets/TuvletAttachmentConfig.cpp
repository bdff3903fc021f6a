/*
 * Loads the table that says where rigid parts hang on the skeleton. The points and the category
 * pairs are read as lists, and OnLoaded then checks both for repeats and turns the pairs into the
 * map that TuvletInstance searches for each part.
 */
#include "client/Avatars/Tuvlets/TuvletAttachmentConfig.h"

#include <algorithm>

namespace tandemere::client {

void TuvletAttachPointDefn::Describe(Fields<TuvletAttachPointDefn>& fields) {
  fields.Required("AttachPtID", &TuvletAttachPointDefn::AttachPtID);
  fields.Required("Bone", &TuvletAttachPointDefn::Bone);
  fields.Authored("UseRootAsOrigin", &TuvletAttachPointDefn::UseRootAsOrigin);
  fields.Authored("PositionOffset", &TuvletAttachPointDefn::PositionOffset);
  fields.Authored("RotationOffset", &TuvletAttachPointDefn::RotationOffset);
}

void TuvletCategoryAttachDefn::Describe(Fields<TuvletCategoryAttachDefn>& fields) {
  fields.Required("CategoryID", &TuvletCategoryAttachDefn::CategoryID);
  fields.Required("AttachPtID", &TuvletCategoryAttachDefn::AttachPtID);
}

void TuvletAttachmentConfig::Describe(Fields<TuvletAttachmentConfig>& fields) {
  fields.Authored("attachPointDefns", &TuvletAttachmentConfig::attach_point_defns_);
  fields.Authored("categoryAttachDefns", &TuvletAttachmentConfig::category_attach_defns_);
}

void TuvletAttachmentConfig::OnLoaded(const Node& json) {
  for (const TuvletAttachPointDefn& point : attach_point_defns_) {
    // Each point finds itself once, so a count of 2 means another entry has its id.
    if (std::ranges::count(attach_point_defns_, point.AttachPtID, &TuvletAttachPointDefn::AttachPtID) > 1) {
      json["attachPointDefns"].Fail(Format("the point \"{0}\" is listed twice", point.AttachPtID));
    }
  }
  for (const auto& [category, point] : category_attach_defns_) {
    // The first entry of a category goes in, and emplace refuses a second one, which fails the
    // load instead of being silently ignored.
    if (!category_id_to_attach_pt_id_.emplace(category, point).second) {
      json["categoryAttachDefns"].Fail(Format("the category \"{0}\" is listed twice", category));
    }
  }
}

}  // namespace tandemere::client
