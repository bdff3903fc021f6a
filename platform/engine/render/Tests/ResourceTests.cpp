/*
 * Checks how images, meshes, materials and glTF models are built from data, and that damaged input
 * ends in an error. The Image and Mesh tests work on values in memory. The RenderAssets tests
 * write small files to a temporary folder, let an engine with that content folder load them, and
 * compare the resulting objects with known values. Expected x positions have the opposite sign
 * from the glTF text because loading mirrors x.
 */
#include "platform/engine/render/Image.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/Tests/Fixtures.h"
#include "platform/engine/scene/ObjectBuilder.h"
#include "tests/engine/TestEngine.h"
#include "tests/support/TestFiles.h"

namespace tandemere::engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

/// Red below, half-clear blue above.
Image TwoBands() {
  Image image(32, 32, Color32{255, 0, 0, 255});
  // Rows count from the bottom, so this covers rows 16 to 31, and a flipped picture would not
  // compare equal.
  image.Paste(Image(32, 16, Color32{0, 0, 255, 128}), 0, 16);
  return image;
}

TEST(Image, SurvivesBothFormatsTheRightWayUp) {
  const Image png = Image::Decode(TwoBands().EncodePng());
  EXPECT_TRUE(std::ranges::equal(png.Bytes(), TwoBands().Bytes()));

  // JPEG keeps no alpha, so the half-clear band is expected back opaque. It is also lossy, hence
  // single pixels and a tolerance instead of equal bytes.
  const Image jpeg = Image::Decode(TwoBands().EncodeJpeg());
  EXPECT_THAT(jpeg.GetPixel(5, 2), IsColor("#ff0000", 6));
  EXPECT_THAT(jpeg.GetPixel(5, 29), IsColor("#0000ff", 6));
}

TEST(Image, RefusesDamagedData) {
  EXPECT_THROW(Image::Decode({}), core::ContentError);
  for (std::vector<uint8_t> bytes : {TwoBands().EncodePng(), TwoBands().EncodeJpeg()}) {
    // The first half still has the format's signature, so the error has to come from the missing
    // rest.
    bytes.resize(bytes.size() / 2);
    EXPECT_THROW(Image::Decode(bytes), core::Error);
  }
  // A patch 2 wide at x = 31 needs columns 31 and 32, but the last column is 31.
  EXPECT_THROW(TwoBands().Paste(Image(2, 2), 31, 0), core::OutOfRangeError);
}

TEST(Mesh, RefusesDataThatWouldBeReadOutOfBounds) {
  // The square has vertices 0 to 3, six indices and one bind pose, so index 4, three colours and
  // bone 1 each miss by one.
  const std::vector<std::function<void(MeshData&)>> faults{[](MeshData& data) { data.Indices.back() = 4; },
                                                           [](MeshData& data) { data.Colors.resize(3); },
                                                           [](MeshData& data) {
                                                             // Six indices from position 3 would end at 9, past
                                                             // the six there are.
                                                             data.SubMeshes = {{3, 6}};
                                                           },
                                                           [](MeshData& data) { data.Skin[2].Bones[3] = 1; },
                                                           [](MeshData& data) {
                                                             data.BlendShapes = {{"Short", {kUp}}};
                                                           }};
  for (const auto& spoil : faults) {
    // A fresh square each round, so that the error can come from one fault alone.
    MeshData data = SkinnedSquare();
    spoil(data);
    // The braces matter: with parentheses the statement would declare a new variable called data.
    EXPECT_THROW(Mesh{data}, core::ArgumentError);
  }
}

/// A triangle on a bone that stands at x = 2 in the file's own space, with a blend shape that lifts its last corner.
constexpr std::string_view kFigure = R"({
  "asset": {"version": "2.0"}, "scenes": [{"nodes": [0, 1]}],
  "nodes": [{"name": "Body", "mesh": 0, "skin": 0}, {"name": "Arm", "translation": [2, 0, 0], "rotation": [0, 0.7071068, 0, 0.7071068]}],
  "skins": [{"joints": [1]}],
  "materials": [{"name": "Paint"}, {"name": "Other", "alphaMode": "BLEND", "pbrMetallicRoughness": {"baseColorFactor": [0.2140, 0, 1, 0.5]}}],
  "meshes": [{"name": "Fin", "extras": {"targetNames": ["Tall"]}, "primitives": [
    {"attributes": {"POSITION": 0}, "targets": [{"POSITION": 1}], "material": 0},
    {"attributes": {"POSITION": 0}, "targets": [{"POSITION": 1}], "material": 1}]}],
  "accessors": [
    {"bufferView": 0, "componentType": 5126, "type": "VEC3", "count": COUNT},
    {"componentType": 5126, "type": "VEC3", "count": 3, "sparse": {"count": 1,
     "indices": {"bufferView": 0, "byteOffset": 36, "componentType": 5121}, "values": {"bufferView": 0, "byteOffset": 24}}}],
  "bufferViews": [{"buffer": 0, "byteLength": 37}], "buffers": [{"uri": "figure.bin", "byteLength": 37}]})";

class RenderAssets : public testing::Test {
 protected:
  void WriteFigure(const std::string& name, const std::string& vertex_count) {
    const std::array<float, 9> corners{0, 0, 0, 1, 0, 0, 0, 1, 0};
    // Nine floats fill 36 bytes, and the last byte is the sparse index 2. The blend shape takes
    // its offset from byte 24, the third corner (0, 1, 0), so at full weight that corner rises
    // from y = 1 to 2.
    folder_.Write("figure.bin", std::string(reinterpret_cast<const char*>(corners.data()), sizeof corners) + '\2');
    std::string text(kFigure);
    folder_.Write(name, text.replace(text.find("COUNT"), 5, vertex_count));
  }

  // Declared before the engine, which needs its path, and therefore destroyed after it.
  testing_support::TemporaryFolder folder_;
  testing_support::TestEngine engine_{{.ContentFolder = folder_.Path()}};
};

TEST_F(RenderAssets, AModelBecomesObjectsInTheEnginesSpace) {
  WriteFigure("figure.gltf", "3");
  folder_.Write("materials/Paint.json", R"({"shader": "Lit"})");
  Scene& scene = engine_.Load(R"({"template": "figure.gltf",
      "overrides": {"Body": {"components": {"SkinnedMeshRenderer": {"blendShapes": {"Tall": 50}}}}}})");

  SceneObject& arm = *scene.Find("Arm");
  EXPECT_THAT(arm.Position(), IsAt(-2, 0, 0));
  // In the file a quarter turn about y takes +z to +x, which is mirrored to -x.
  EXPECT_THAT(arm.Forward(), IsAt(-1, 0, 0));

  const auto& body = scene.Find("Body")->Require<SkinnedMeshRenderer>();
  const MeshData& data = body.GetMesh()->Data();
  EXPECT_THAT(data.Positions[1], IsAt(-1, 0, 0));
  // The file has no normals, so this one follows from the corner order. Mirroring x without
  // reversing that order would give (0, 0, -1).
  EXPECT_THAT(data.Normals[0], IsAt(0, 0, 1)) << "the front must stay the front when x is mirrored";
  EXPECT_THAT(body.Bones(), ElementsAre(&arm));
  // In the file's space the bone takes the corners to (2, 0, 0), (2, 0, -1) and (2, 1.5, 0), the
  // last one lifted by half because the weight is 50. Mirroring x gives this box.
  EXPECT_THAT(body.WorldBounds()->Min(), IsAt(-2, 0, -1));
  EXPECT_THAT(body.WorldBounds()->Max(), IsAt(-2, 1.5f, 0));

  ASSERT_EQ(body.Materials().size(), 2u);
  // A material file with the glTF material's name takes its place. Other has no such file, so its
  // values come from the glTF text.
  EXPECT_EQ(body.Materials()[0], engine_->Content().Load<Material>("materials/Paint.json"));
  EXPECT_EQ(body.Materials()[1]->State.Pass, RenderPass::Transparent);
  // glTF colour factors are linear: 0.2140 is about 0.5 in sRGB, or 80 in hex. Alpha is not
  // converted, so 0.5 gives 80 too.
  EXPECT_THAT(body.Materials()[1]->GetColor("_Color").ToBytes(), IsColor("#8000ff80"));
}

// This Arm belongs to the scene and not to the glTF file, so its name is what ties it to the
// mesh's joint.
TEST_F(RenderAssets, ASwappedMeshFindsItsBonesByName) {
  WriteFigure("figure.gltf", "3");
  Scene& scene = engine_.Load(R"({"children": [{"name": "Rig", "children": [{"name": "Arm"}]},
      {"components": {"SkinnedMeshRenderer": {"skeleton": "Rig"}}}]})");
  auto& renderer = *scene.FindComponent<SkinnedMeshRenderer>();
  renderer.SetMesh(engine_->Content().Load<Mesh>("figure.gltf#Fin"));
  EXPECT_THAT(renderer.Bones(), ElementsAre(scene.Find("Arm")));
}

TEST_F(RenderAssets, AMaterialStartsFromItsBaseAndItsShadersDefaults) {
  TwoBands().SavePng(folder_.Path() + "/bands.png");
  folder_.Write("base.json", R"({"shader": "Lit", "pass": "Ghost", "properties": {"_RimMin": 0.25}})");
  folder_.Write(
      "own.json",
      R"({"base": "base.json", "properties": {"_Color": "#ff0000", "_RimDir": [1, 2, 3], "_MainTex": "bands.png"}})");

  const auto material = engine_->Content().Load<Material>("own.json");
  EXPECT_EQ(material->State.Pass, RenderPass::Ghost);
  EXPECT_EQ(material->GetFloat("_RimMin"), 0.25f);
  // Neither file sets this, so it is the shader's own default.
  EXPECT_EQ(material->GetFloat("_RimMax"), 1.05f);
  EXPECT_EQ(material->GetVector("_RimDir"), Vec4(1, 2, 3, 0));
  EXPECT_EQ(material->GetTexture("_MainTex"), engine_->Content().Load<Sprite>("bands.png")->Texture);
  // The red in own.json must not reach the base it started from.
  EXPECT_EQ(engine_->Content().Load<Material>("base.json")->GetColor("_Color"), kWhite);
}

TEST_F(RenderAssets, BadContentNamesItsFile) {
  Assets& content = engine_->Content();
  // Four corners of 12 bytes need 48 bytes, and the buffer view has 37.
  WriteFigure("long.gltf", "4");
  WriteFigure("figure.gltf", "3");
  folder_.Write("typo.json", R"({"shader": "Lit", "properties": {"_Colour": "#ff0000"}})");
  folder_.Write("text.png", "not an image");
  EXPECT_THAT([&] { content.Load<Template>("long.gltf"); },
              ThrowsMessage<core::ContentError>(HasSubstr("long.gltf: an accessor reaches")));
  EXPECT_THAT([&] { content.Load<Mesh>("figure.gltf#Tail"); },
              ThrowsMessage<core::ContentError>(HasSubstr("figure.gltf#Tail")));
  EXPECT_THAT([&] { content.Load<Material>("typo.json"); },
              ThrowsMessage<core::ContentError>(HasSubstr("properties._Colour")));
  EXPECT_THAT([&] { content.Load<Texture>("text.png"); }, ThrowsMessage<core::ContentError>(HasSubstr("text.png")));
}

}  // namespace
}  // namespace tandemere::engine
