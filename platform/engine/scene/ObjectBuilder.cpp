/*
 * Turns templates and JSON into live object trees in stages. Apply makes the objects and only
 * collects the JSON of their components; ReadFields reads it once the trees are complete, so that
 * a field can refer to any object in them. Inject and Activate follow, and until then building_
 * holds injection and hooks back. Template::Instantiate runs all the stages in one call, while
 * ProvideComponent returns the last two as callbacks for the container.
 */
#include "platform/engine/scene/ObjectBuilder.h"

#include <bit>

#include "platform/core/Format.h"
#include "platform/engine/scene/Engine.h"
#include "platform/engine/scene/Installer.h"
#include "platform/engine/scene/Scenes.h"

namespace tandemere::engine {
namespace {

using core::Node;

constexpr int kMaxTemplateNesting = 32;

class JsonTemplate final : public Template {
 public:
  JsonTemplate(Node json, std::string name) : json_(std::move(json)), name_(std::move(name)) {}

  void Build(SceneObject& root, ObjectBuilder& builder) const override {
    // This adds to the same builder that the outer template uses, so the component JSON collected
    // here lies ahead of that of the object that names this template.
    builder.Apply(root, json_);
    // Only a fallback, for when neither the caller of AddRoot nor the JSON has given a name.
    if (root.Name().empty()) root.SetName(name_);
  }

 private:
  Node json_;
  std::string name_;
};

template <class T>
T Read(const Node& node, Assets& assets) {
  T value{};
  ReadField(node, value, FieldContext{assets});
  return value;
}

/// "Text#2" names a second Text.
std::string_view ClassName(std::string_view key) { return key.substr(0, key.find('#')); }

}  // namespace

TemplateRef MakeJsonTemplate(Node json, std::string name) {
  return std::make_shared<JsonTemplate>(std::move(json), std::move(name));
}

ObjectBuilder::~ObjectBuilder() {
  // Activate empties roots_, so only trees that never reached it are left to destroy here.
  for (SceneObject* root : roots_) root->DestroyNow();
}

SceneObject& ObjectBuilder::AddRoot(Scene& scene, SceneObject* parent, std::string name) {
  SceneObject& root = parent ? parent->AddChild(std::move(name)) : scene.AddObject(std::move(name));
  root.building_ = true;
  // The constructor may have made the root active already. Clearing that lets PropagateActive see
  // a change in Activate, and children added from now on start inactive too.
  root.active_ = false;
  roots_.push_back(&root);
  return root;
}

void ObjectBuilder::Apply(SceneObject& object, const Node& json) {
  json.AllowOnly(
      {"name", "template", "active", "layer", "position", "rotation", "scale", "components", "children", "overrides"});
  // The template goes first, so that all the keys below override what it made.
  if (const auto source = json.Find("template")) {
    // Counts the templates whose Build is still running: a chain of 32 passes and the 33rd fails,
    // which ends a cycle before the stack runs out.
    if (++nesting_ > kMaxTemplateNesting) source->Fail("the template contains itself");
    core::Require(Read<TemplateRef>(*source, engine_.Content()), "template").Build(object, *this);
    --nesting_;
  }
  if (const auto name = json.Find("name")) object.SetName(name->AsText());
  if (const auto active = json.Find("active")) object.switched_on_ = active->AsBool();
  if (const auto layer = json.Find("layer")) {
    // The lowest bit set in the mask is the layer: layer 5 reads as 0x20, which has 5 trailing
    // zeros. Children from the template follow along, and those added further down inherit the
    // layer.
    object.SetLayerRecursively(std::countr_zero(Read<LayerMask>(*layer, engine_.Content()).Bits));
  }
  ApplyPose(object, json);
  if (const auto components = json.Find("components")) {
    for (const Node& component : components->Members()) ApplyComponent(object, component);
  }
  if (const auto children = json.Find("children")) {
    // These are added to the template's children, even where the names are equal; changing an
    // existing child takes an entry in overrides.
    for (const Node& child : children->Items()) Apply(object.AddChild({}), child);
  }
  // Comes last, so that a path can reach the template's children as well as those just added.
  if (const auto overrides = json.Find("overrides")) {
    const std::array scope{&object};
    for (const Node& change : overrides->Members()) {
      // FindObject takes a node, so the key is wrapped as a JSON string that keeps the location of
      // the change.
      const Node path = Node::Parse(core::QuoteJson(change.Key()), change.Where());
      Apply(*FieldContext{engine_.Content(), &object, scope}.FindObject(path), change);
    }
  }
}

void ObjectBuilder::ApplyPose(SceneObject& object, const Node& json) const {
  if (const auto position = json.Find("position")) object.SetLocalPosition(Read<Vec3>(*position, engine_.Content()));
  if (const auto rotation = json.Find("rotation")) object.SetLocalRotation(Read<Quat>(*rotation, engine_.Content()));
  if (const auto scale = json.Find("scale")) object.SetLocalScale(Read<Vec3>(*scale, engine_.Content()));
}

void ObjectBuilder::ApplyComponent(SceneObject& object, const Node& json) {
  if (engine_.Settings().SkipUnknownComponents && !engine_.FindComponentType(ClassName(json.Key()))) return;
  // Entries are told apart by object and full key, so "Text" and "Text#2" on one object gather
  // their JSON separately.
  auto authored = std::ranges::find_if(
      authored_, [&](const Authored& entry) { return entry.Target->object_ == &object && entry.Key == json.Key(); });
  if (authored == authored_.end()) {
    Component& component = FindOrAddComponent(object, json);
    authored = authored_.insert(authored_.end(), {&component, json.Key(), {}});
  }
  // Null removes the component, even one that came with a model. Its entry goes too, so ReadFields
  // doesn't touch the destroyed target, and a layer further out that names the key again starts
  // afresh.
  if (json.IsNull()) {
    authored->Target->DestroyNow();
    authored_.erase(authored);
  } else {
    authored->Layers.push_back(json);
  }
}

Component& ObjectBuilder::FindOrAddComponent(SceneObject& object, const Node& json) {
  const ComponentType* type = engine_.FindComponentType(ClassName(json.Key()));
  if (!type) json.Fail("no component class of this name is registered");
  // A model brings components that no JSON has described yet.
  const auto existing = std::ranges::find(object.components_, type, &Component::type_);
  // Only a plain key can adopt an existing component. "Text#2" is shortened to "Text", differs
  // from its key and so adds a new one.
  const bool first = ClassName(json.Key()) == json.Key();
  return first && existing != object.components_.end() ? **existing : object.Add(*type, nullptr);
}

void ObjectBuilder::ReadFields() {
  // The list is taken out before reading, so a second call would not read the same entries again.
  for (const Authored& authored : std::exchange(authored_, {})) {
    Component& component = *authored.Target;
    const FieldContext context{engine_.Content(), component.object_, roots_};
    AuthoredRecord record(authored.Layers, context);
    if (const auto enabled = record.Take("enabled")) component.enabled_ = enabled->AsBool();
    component.type_->Describe(component, &record, nullptr);
    // Has to follow Describe, which is what asks the record for the fields of the class.
    record.RefuseUnknownFields();
  }
}

std::vector<Component*> ObjectBuilder::AllComponents() const {
  std::vector<Component*> components;
  // Objects that are switched off are included, so that they are already injected when they are
  // switched on later.
  for (const SceneObject* root : roots_) root->CollectComponents(Search::IncludeInactive, components);
  return components;
}

void ObjectBuilder::Install(di::Container& container) {
  for (Component* component : AllComponents()) {
    auto* installer = dynamic_cast<Installer*>(component);
    if (!installer || !installer->IsEnabled()) continue;
    // Each installer is injected just before it binds, so it can use what earlier ones bound but
    // not what later ones will.
    component->Inject(container);
    installer->InstallBindings(container);
  }
}

void ObjectBuilder::Inject(di::Container& container) {
  for (Component* component : AllComponents()) component->Inject(container);
}

void ObjectBuilder::FinishBuilding(SceneObject& object) {
  object.building_ = false;
  for (SceneObject* child : object.children_) FinishBuilding(*child);
}

void ObjectBuilder::Activate() {
  std::vector<Component*> affected;
  for (SceneObject* root : std::exchange(roots_, {})) {
    // Has to clear the whole tree first, because PropagateActive counts an object that is still
    // building as inactive.
    FinishBuilding(*root);
    root->PropagateActive(affected);
  }
  // Two passes over all the trees: no component is matched to its object's state until CreateIfDue
  // has run for all of them.
  for (Component* component : affected) component->CreateIfDue();
  for (Component* component : affected) component->MatchObject();
}

SceneObject& Template::Instantiate(const Placement& placement) const {
  Engine& engine = Engine::Current();
  ObjectBuilder builder(engine);
  SceneObject& root =
      builder.AddRoot(placement.InScene ? *placement.InScene : engine.GetScenes().Active(), placement.Parent);
  Build(root, builder);
  // The placement is applied after Build, so it wins over the template's values. The root is still
  // building, so SetActive only records the switch and runs no hook.
  if (placement.Position) root.SetPosition(*placement.Position);
  if (placement.Rotation) root.SetRotation(*placement.Rotation);
  if (placement.Active) root.SetActive(*placement.Active);
  builder.ReadFields();
  builder.Inject(placement.Services ? *placement.Services : root.GetScene().Services());
  builder.Activate();
  return root;
}

di::Instance ProvideComponent(di::Container& container, const std::function<void*(SceneObject&)>& build,
                              const Template* from, std::string name) {
  Scene& scene = container.Resolve<Scene>();
  // Shared by the two callbacks returned below. If both are dropped before activation, the builder
  // goes with them and destroys the tree.
  const auto builder = std::make_shared<ObjectBuilder>(scene.GetEngine());
  SceneObject& root = builder->AddRoot(scene, nullptr, std::move(name));
  if (from) from->Build(root, *builder);
  builder->ReadFields();
  // Runs after ReadFields, so the callback finds the authored values in place.
  void* component = build(root);
  if (!component)
    throw core::ContentError(core::Format("The template \"{0}\" lacks the bound component.", root.Name()));
  return {component, nullptr, [builder](di::Container& services) { builder->Inject(services); },
          [builder] { builder->Activate(); }};
}

}  // namespace tandemere::engine
