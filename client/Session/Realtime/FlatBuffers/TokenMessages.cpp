#include "client/Session/Realtime/FlatBuffers/TokenMessages.h"

#include "client/KestryBridge/TableView.h"
#include "client/KestryBridge/TableWriter.h"
#include "schemas/authentication_generated.h"

namespace tandemere::client {

namespace wire = v1::authentication;

void FBKestryTokenResponse::FromFlatBuffer(const TableView& table) {
  using Wire = wire::request_kestry_token::Response;
  table.Read(Wire::VT_RESULT, Result);
  table.Read(Wire::VT_TOKEN, Token);
}

void FBKestryTokenResponse::ToFlatBuffer(TableWriter& table) const {
  using Wire = wire::request_kestry_token::Response;
  table.Write(Wire::VT_RESULT, Result);
  table.Write(Wire::VT_TOKEN, Token);
}

}  // namespace tandemere::client
