#pragma once

#include <optional>
#include <string>

#include "client/KestryBridge/Tables.h"

/// Declares a message model's two conversions, which `TD_MESSAGE_FIELDS` or hand-written code defines.
#define TD_MESSAGE_MODEL                       \
  void FromFlatBuffer(const TableView& table); \
  void ToFlatBuffer(TableWriter& table) const

/// Defines the conversions of `Model` from the list of its fields, which name the slots of the generated table type
/// `WireTable`. The fields are read and written in the order of the list, and the order of writing is the order of the
/// strings, vectors and nested tables in the buffer. Only a source that includes the generated header may use it.
#define TD_MESSAGE_FIELDS(Model, WireTable, ...)                              \
  void Model::FromFlatBuffer(const TableView& table) {                        \
    using Self = Model;                                                       \
    using Wire = WireTable;                                                   \
    ::tandemere::client::message_fields::ReadAll(table, *this, __VA_ARGS__);  \
  }                                                                           \
  void Model::ToFlatBuffer(TableWriter& table) const {                        \
    using Self = Model;                                                       \
    using Wire = WireTable;                                                   \
    ::tandemere::client::message_fields::WriteAll(table, *this, __VA_ARGS__); \
  }                                                                           \
  static_assert(true, "")

/// A field that is read and written as its type says.
#define TD_FIELD(Member, Slot) \
  ::tandemere::client::message_fields::Plain { &Self::Member, Wire::Slot }

/// A text that the schema requires: writing throws when it is absent, reading accepts its absence.
#define TD_REQUIRED(Member, Slot) \
  ::tandemere::client::message_fields::Required { &Self::Member, Wire::Slot }

/// An avatar appearance in a union slot. It is read whatever the tag says and written with the tag `AppearanceV1`, the
/// only kind there is.
#define TD_APPEARANCE(Member, Slot)                                                                                    \
  ::tandemere::client::message_fields::Tagged {                                                                        \
    &Self::Member, Wire::Slot, Wire::Slot##_TYPE, ::tandemere::v1::avatar::avatar_appearance::Appearance::AppearanceV1 \
  }

namespace tandemere::client::message_fields {

template <class Model, class T>
struct Plain {
  T Model::*Member;
  FieldSlot Slot;

  void Read(const TableView& table, Model& model) const { table.Read(Slot, model.*Member); }
  void Write(TableWriter& table, const Model& model) const { table.Write(Slot, model.*Member); }
};

template <class Model>
struct Required {
  std::optional<std::string> Model::*Member;
  FieldSlot Slot;

  void Read(const TableView& table, Model& model) const { table.Read(Slot, model.*Member); }
  void Write(TableWriter& table, const Model& model) const { table.WriteRequired(Slot, model.*Member); }
};

template <class Model, class T, class Tag>
struct Tagged {
  T Model::*Member;
  FieldSlot Slot;
  FieldSlot TagSlot;
  Tag Value;

  void Read(const TableView& table, Model& model) const { table.Read(Slot, model.*Member); }
  void Write(TableWriter& table, const Model& model) const {
    table.Write(TagSlot, Value);
    table.Write(Slot, model.*Member);
  }
};

// Spelled out, because not every compiler deduces the arguments of an aggregate's template.
template <class Model, class T>
Plain(T Model::*, FieldSlot) -> Plain<Model, T>;
template <class Model>
Required(std::optional<std::string> Model::*, FieldSlot) -> Required<Model>;
template <class Model, class T, class Tag>
Tagged(T Model::*, FieldSlot, FieldSlot, Tag) -> Tagged<Model, T, Tag>;

template <class Model, class... Fields>
void ReadAll(const TableView& table, Model& model, const Fields&... fields) {
  (fields.Read(table, model), ...);
}

template <class Model, class... Fields>
void WriteAll(TableWriter& table, const Model& model, const Fields&... fields) {
  (fields.Write(table, model), ...);
}

}  // namespace tandemere::client::message_fields
