/*
 * Checks how assets are found, shared, released and refused. The fixture's Files stand in for the
 * disk, so a case can remove or replace a file between two loads. What is still in use is served
 * again without its file, and what nobody holds has to be read anew. A sprite may also name an
 * atlas that is handed over later through a callback.
 */
#include "platform/engine/assets/sprite_atlas.h"
#include "platform/engine/drawing/sprite_renderer.h"
#include "support/client/engine_fixture.h"
#include "support/expectations.h"

namespace tavro {
namespace {

class Assets : public EngineFixture {
protected:
    Assets() {
        // The content of an image is just its size, which the atlas case needs to work out its
        // coordinates.
        Files["Art/ship.png"] = "64x32";
        Files["Art/all.spriteatlas"] =
            R"({"Image": "./ship.png", "Sprites": {"nose": {"X": 48, "Width": 16, "Height": 32}}})";
    }
};

TEST_F(Assets, AreSharedWhileHeldAndACopyOfAPrefabHoldsWhatItUses) {
    Files["Prefabs/ship.prefab"] = R"({"Behaviours": [{"Type": "Sprite", "Image": "../Art/ship.png"}]})";
    Node& ship = Engine.Assets.Load<Prefab>("Prefabs/ship.prefab")->Instantiate(Engine.Root());
    // From here on a load can succeed only for something still held. The sprite keeps its texture;
    // the prefab was held just for the statement above.
    Files.clear();

    // A weak pointer, so that the test itself does not keep the texture alive.
    const std::weak_ptr texture = Engine.Assets.Load<Texture>("Art/ship.png");
    EXPECT_EQ(ship.Get<SpriteRenderer>()->Sprite.Texture, texture.lock());
    EXPECT_THROW(Engine.Assets.Load("Prefabs/ship.prefab"), IoError);

    ship.Destroy();
    RunFrames(1);
    EXPECT_TRUE(texture.expired());
}

TEST_F(Assets, ABadPrefabSaysWhatIsWrongAndWhere) {
    const std::pair<const char*, const char*> cases[] = {
        {"{", "bad.prefab"},
        {R"({"Children": {}})", "Children must be a list"},
        {R"({"Children": [{}, {"Position": {"x": []}}]})", "Children[1].Position.x"},
        {R"({"Behaviours": [{"Type": "Teapot"}]})", "Teapot"},
        {R"({"Behaviours": [{"Type": "Sprite", "Image": "lost.png"}]})", "lost.png"},
        {R"({"Behaviours": [{"Type": "Sprite", "Image": "Art/all.spriteatlas"}]})", "another kind"},
        {R"({"Behaviours": [{"Type": "Sprite", "Image": "Art/all.spriteatlas#tail"}]})", "no sprite 'tail'"},
        {R"({"Behaviours": [{"Type": "Sprite", "Image": "./bad.prefab"}]})", "refers to itself"},
        {R"({"Behaviours": [{"Type": "Skeleton", "Clips": {"idle": {"Duration": 0}}}]})", "'idle' has no duration"},
        {R"({"Behaviours": [{"Type": "Particles", "Count": 1000000}]})", "1 to 256 particles"},
    };
    for (const auto& [json, complaint] : cases) {
        // The name stays the same, so this also relies on a failed load leaving nothing behind for
        // the next one.
        Files["bad.prefab"] = json;
        EXPECT_ERROR(Engine.Assets.Load("bad.prefab"), DataError, complaint);
    }
}

TEST_F(Assets, ASpriteWaitsForTheAtlasThatItAsksForByName) {
    std::vector<Engine::AtlasCallback> waiting;
    const auto requests = Engine.AtlasRequested.Connect([&](const std::string& name, const auto& callback) {
        EXPECT_EQ(name, "all");
        waiting.push_back(callback);
    });
    const std::string prefab = R"({"Behaviours": [{"Type": "Sprite", "Atlas": "all", "Image": "nose"}]})";
    // This sprite is gone before its atlas arrives, yet its callback is still called below and
    // must cope with that.
    Spawn(prefab).Destroy();
    const SpriteRenderer& renderer = *Spawn(prefab).Get<SpriteRenderer>();
    RunFrames(1);

    ASSERT_EQ(waiting.size(), 2u);
    for (const auto& callback : waiting) callback(Engine.Assets.Load<SpriteAtlas>("Art/all.spriteatlas"));
    // The image is 64 x 32: 48 / 64 = 0.75, 16 / 64 = 0.25 and 32 / 32 = 1.
    EXPECT_EQ(renderer.Sprite.Uv(), (Rect{0.75f, 0, 0.25f, 1}));
}

}  // namespace
}  // namespace tavro
