/*
 * Loads authored JSON into the asset database and later copies authored components into frames.
 * LoadAll first collects the top-level assets by path, then loads them, pulling a base forward
 * when another asset needs it. Checks that need the complete set follow: references, layer names,
 * then each asset's Loaded hook. While assets are read, file_ and late_ hold the current file and
 * component record, and nested loads save and restore them. Values that exist only in a frame are
 * kept as fillers by offset, which run when an EntityPrototype is materialized.
 */
#include "platform/lockstep/assets/AssetLoader.h"

#include <algorithm>

#include "platform/core/Format.h"
#include "platform/lockstep/assets/AssetDatabase.h"
#include "platform/lockstep/ecs/FrameContext.h"
#include "platform/lockstep/ecs/Log.h"
#include "platform/lockstep/ecs/Schema.h"

namespace tandemere::lockstep {
namespace {

using core::Format;
using core::Node;

bool IsHeading(std::string_view key) { return key == "class" || key == "base" || key == "name" || key == "path"; }

/// A component's layer gets its number only when an entity is made, which is too late to hear of a misspelt name.
void CheckLayerNames(const AssetDatabase& assets, const Node& prototype) {
  if (!prototype.Has("Components")) return;
  for (const Node& component : prototype["Components"].Members()) {
    // A null entry, which removes a component, has no layer to check, and a layer that isn't text
    // is passed over.
    const std::optional<Node> layer = component.IsObject() ? component.Find("Layer") : std::nullopt;
    if (layer && layer->IsText() && !IsKnownLayer(assets, layer->AsText())) layer->Fail("there is no such layer");
  }
}

}  // namespace

const Schema& AssetLoader::Schema() const { return database_.Schema(); }

void AssetLoader::LoadAll(std::span<const AssetFile> files) {
  for (const AssetFile& file : files) {
    // A root that isn't an array is a single asset, whose path is the file's unless it gives its
    // own.
    if (!file.Root.IsArray()) {
      AddSource(file.Path, file.Root.Get("path", file.Path), file.Root);
      continue;
    }
    for (const Node& item : file.Root.Items()) {
      // In the file "Maps/Plaza", an item named "Portal" gets the path "Maps/Plaza#Portal".
      AddSource(file.Path, item.Has("path") ? item["path"].AsText() : file.Path + "#" + item["name"].AsText(), item);
    }
  }
  // Runs after every source is collected, so a base may stand in any file. The order is that of
  // the paths, not of the files.
  for (auto& [path, source] : sources_) LoadSource(path, source);
  CheckReferences();
  // Waits until everything is loaded, since the layers come from configurations that may load
  // after the prototype. The same index fits origins_ and assets_ because LoadAsset appends to
  // both together.
  for (size_t index = 0; index < origins_.size(); ++index) {
    const bool is_prototype = dynamic_cast<const EntityPrototype*>(database_.assets_[index].get()) != nullptr;
    if (is_prototype) CheckLayerNames(database_, origins_[index]);
  }
  RunLoadHooks();
}

void AssetLoader::AddSource(const std::string& file, std::string path, const Node& node) {
  const auto [entry, added] = sources_.try_emplace(std::move(path), Source{file, node});
  // Catches clashes between top-level assets. Those with nested assets show up when LoadAsset
  // indexes the path.
  if (!added) node.Fail(Format("the path \"{0}\" is taken by {1}", entry->first, entry->second.Node.Where()));
}

void AssetLoader::LoadSource(const std::string& path, Source& source) {
  // Marked before loading, so a circle of bases comes back here and returns at once instead of
  // recursing forever. LoadBase then finds no asset and reports it.
  if (std::exchange(source.Started, true)) return;
  // A base may come from another file, and both "#" paths and the numbering of unnamed assets
  // depend on file_.
  std::string outerFile = std::exchange(file_, source.File);
  LoadAsset(path, source.Node, nullptr);
  file_ = std::move(outerFile);
}

const AssetObject& AssetLoader::LoadBase(const Node& reference) {
  const std::string path = ResolvePath(reference);
  // Nested assets aren't among the sources, so one can serve as a base only if it has already been
  // loaded.
  const auto source = sources_.find(path);
  if (source != sources_.end()) LoadSource(path, source->second);
  const AssetObject* const base = database_.LookUp(AssetGuid::FromPath(path));
  if (!base) reference.Fail(Format("the base \"{0}\" is missing, or is based on this asset", path));
  return *base;
}

const AssetClass& AssetLoader::ClassOf(const Node& node, const AssetObject* base, const AssetClass* implied) const {
  // The base's actual class takes the place of the one that the reference implies. An explicit
  // "class" still wins over both, and is required when the implied class can't be created.
  if (base) implied = Schema().FindAssetClass(core::TypeName(typeid(*base)));
  if (implied && implied->Create && !node.Has("class")) return *implied;
  const Node name = node["class"];
  const AssetClass* const named = Schema().FindAssetClass(name.AsText());
  if (!named || !named->Create) name.Fail(Format("\"{0}\" is not a class that assets can have", name.AsText()));
  return *named;
}

AssetGuid AssetLoader::LoadAsset(std::string path, const Node& node, const AssetClass* implied) {
  const AssetObject* const base = node.Has("base") ? &LoadBase(node["base"]) : nullptr;
  const AssetClass& type = ClassOf(node, base, implied);
  std::unique_ptr<AssetObject> asset = type.Create(base);
  if (!asset) node["base"].Fail(Format("an asset of class {0} can't be based on it", type.Name));
  const AssetGuid guid = asset->Guid = AssetGuid::FromPath(path);
  asset->Path = std::move(path);

  // An asset nested in a component's record isn't part of that record. With the target cleared,
  // SetLate refuses its late fields instead of filing them under the outer component.
  const LateTarget outer = std::exchange(late_, {});
  type.Load(*asset, node, *this);
  late_ = outer;

  // Indexed only after reading, so an asset can't be found as its own base, and nested assets come
  // before the one that holds them.
  if (!database_.Index(guid, asset.get())) {
    node.Fail(Format("the path \"{0}\" is taken", asset->Path));
  }
  database_.assets_.push_back(std::move(asset));
  origins_.push_back(node);
  return guid;
}

std::string AssetLoader::ResolvePath(const Node& reference) const {
  const std::string& text = reference.AsText();
  return text.starts_with('#') ? file_ + text : text;
}

AssetGuid AssetLoader::ReadReference(const Node& node, int classKey) {
  if (node.IsNull()) return {};
  AssetGuid guid;
  if (node.IsObject()) {
    // Unnamed assets are numbered from 1 in each file, as in "Maps/Plaza#1". Adding one ahead of
    // others shifts their numbers, and with them their paths and guids.
    const std::string name = node.Has("name") ? node["name"].AsText() : std::to_string(++unnamed_counts_[file_]);
    guid = LoadAsset(file_ + "#" + name, node, Schema().FindAssetClass(classKey));
  } else {
    guid = AssetGuid::FromPath(ResolvePath(node));
  }
  // Nested assets are recorded too, because their own "class" may not suit the field that holds
  // them.
  references_.push_back({node, guid, classKey});
  return guid;
}

void AssetLoader::CheckReferences() const {
  for (const Reference& reference : references_) {
    const AssetObject* const asset = database_.LookUp(reference.Guid);
    if (!asset) reference.Node.Fail(Format("there is no asset \"{0}\"", reference.Node.AsText()));
    const AssetClass* const expected = Schema().FindAssetClass(reference.ClassKey);
    // A class key that the schema doesn't know accepts an asset of any class.
    if (expected && !expected->Includes(asset)) {
      reference.Node.Fail(Format("\"{0}\" is not of class {1}", asset->Path, expected->Name));
    }
  }
}

void AssetLoader::RunLoadHooks() {
  for (size_t index = 0; index < origins_.size(); ++index) {
    try {
      // Hooks run in load order. Other assets can be looked up from a hook, but their own hooks
      // may not have run yet.
      database_.assets_[index]->Loaded(database_);
    } catch (const std::exception& error) {
      origins_[index].Fail(error.what());
    }
  }
}

void AssetLoader::AllowOnly(const Node& object, std::initializer_list<std::string_view> keys) const {
  for (const Node& member : object.Members()) {
    if (!IsHeading(member.Key()) && std::ranges::find(keys, member.Key()) == keys.end()) member.Fail("unknown field");
  }
}

void AssetLoader::ReadMembers(const Node& object, std::string_view names, std::initializer_list<Field> fields) {
  const std::vector<std::string_view> keys = core::Split(names, ',');
  for (const Node& member : object.Members()) {
    // Names and fields share one order, so a key's position picks its field. In "Scene,
    // WorldSize", the key "WorldSize" gives 1. An unlisted key gives the number of names, which
    // fails the range test below.
    const auto index = static_cast<size_t>(std::ranges::find(keys, member.Key(), core::Trim) - keys.begin());
    if (index < fields.size()) {
      const Field& field = fields.begin()[index];
      // Listed fields are tried before the heading, so a record can have a field called "name" of
      // its own.
      field.Read(*this, member, field.Value);
    } else if (!IsHeading(member.Key())) {
      member.Fail(Format("unknown field; the authored fields are: {0}", names));
    }
  }
}

void AssetLoader::SetLate(const Node& node, const void* field, LateFields::Filler filler) {
  // Unsigned subtraction wraps for a field that lies before the record, so one comparison refuses
  // both sides. With Start at 1000 and Size 24, a field at 1008 has offset 8, while one at 996
  // wraps to a huge number. Without a target, Size is 0 and every field is refused.
  const uintptr_t offset = reinterpret_cast<uintptr_t>(field) - reinterpret_cast<uintptr_t>(late_.Start);
  if (offset >= late_.Size) node.Fail("only a component can hold a value of this kind");
  late_.Fields->Set(offset, std::move(filler));
}

EntityRef PrototypeMaterializationContext::FindMapEntity(int id) const {
  if (id <= 0) return EntityRef::None;
  // Ids count from 1, so id 3 reads index 2. While MapEntities is empty, every positive id ends in
  // the error below.
  if (id <= std::ssize(MapEntities)) return MapEntities[id - 1];
  Log::Error("Map entity not found: {0} ({1})", id, Prototype.Path);
  return EntityRef::None;
}

void LateFields::Fill(Frame& frame, const PrototypeMaterializationContext& context, void* record) const {
  // The offsets were taken from the authored record, so the record passed in must be of the same
  // type.
  for (const auto& [offset, filler] : fillers_) filler(frame, context, static_cast<std::byte*>(record) + offset);
}

void EntityPrototype::Load(const core::Node& node, AssetLoader& loader) {
  loader.AllowOnly(node, {"Components"});
  if (!node.Has("Components")) return;
  for (const core::Node& member : node["Components"].Members()) {
    const int type = loader.Schema().FindComponent(member.Key());
    if (type < 0) member.Fail("there is no such component");
    const auto create = loader.Schema().Components()[type].CreatePrototype;
    if (!create) member.Fail("this component can't be authored");
    if (member.IsNull()) {
      // Drops the inherited component. If there was none, this does nothing.
      components_.erase(type);
      continue;
    }
    // The component may be shared with the base, so a new one is made from it, overlaid with the
    // JSON and swapped in. Changing the shared one would alter the base as well.
    std::unique_ptr<ComponentPrototype> component = create(components_[type].get());
    component->Load(member, loader);
    components_[type] = std::move(component);
  }
}

void EntityPrototype::Materialize(Frame& frame, EntityRef entity, std::span<const EntityRef> mapEntities) const {
  for (const auto& [type, component] : components_) {
    // A result other than Added is logged and the loop goes on, so the entity still gets its
    // remaining components.
    const ComponentResult result = component->AddToEntity(frame, {entity, *this, type, mapEntities});
    const std::string_view name = frame.Context().Schema.Components()[type].Name;
    if (result == ComponentResult::SingletonTaken) {
      Log::Error("{0} didn't get the singleton {1}, which another entity holds ({2})", entity, name, Path);
    } else if (result != ComponentResult::Added) {
      Log::Error("Entity {0} already had a component that {1} materialized, data was overwritten ({2})", entity, name,
                 Path);
    }
  }
}

}  // namespace tandemere::lockstep
