// A frame of the whole client, up to the lists that SDL would draw.

#include <benchmark/benchmark.h>

#include "../tests/presentation/views/view_fixture.h"
#include "fight/systems/bullet_system.h"
#include "platform/engine/drawing/draw_list.h"
#include "platform/engine/engine.h"

namespace tavro {
namespace {

/// A thousand bullets cross the screen, each for fifty ticks, so that twenty views are replaced in every frame.
class BulletScreen : public ViewFixture {
public:
    // The image, the prefab and the bullet row are all in place before Start.
    BulletScreen() {
        app.WriteAsset("Assets/GameMain/TavroRes/Prefabs/Bullet/bolt.svg", "28x84");
        WritePrefab("Bullet", "bolt",
                    R"({"Behaviours": [{"Type": "Sprite", "Image": "./bolt.svg", "SortingLayer": "Bullet"}]})");
        BulletBoxInfo row = StillBolt();
        // Frame creates one box a tick, so 20 bullets that each last fifty ticks keep about 1,000
        // in flight.
        row.ComboNum = 20;
        row.ReleasePosition = {LFloat(60), LFloat(0)};
        row.PathInfoList[0].FlyDuration = 51 * TestFight::TickMs;
        row.PathInfoList[0].FlySpeed = {LFloat(0), LFloat(1000)};
        fight->AddBullet(BulletId, {row});
        Start();
    }

    void Frame() {
        fight->World().BulletSystem->CreateBulletBox(BulletId, fight->Hero(), {.CreatePos = {150, 400}});
        // Empties the fixture's record of calls, which would otherwise carry over from frame to
        // frame. Done before Tick, so what the tick itself records stays until the next frame.
        fight->Calls = {};
        Tick();
    }

    double CountViews() const {
        const auto& bullets = fight->Store().GetEntities<BulletEntity>();
        return static_cast<double>(std::count_if(
            bullets.begin(), bullets.end(), [](const BulletEntity* bullet) { return bullet->EntityView != nullptr; }));
    }

private:
    static constexpr int32_t BulletId = 1;

    // GoogleTest leaves this pure virtual, so a fixture that is created outside a TEST must define
    // it.
    void TestBody() override {}
};

void BulletViewsFrame(benchmark::State& state) {
    BulletScreen screen;
    // Twice a bullet's fifty ticks, so that by the first measured frame as many views go as come.
    for (int i = 0; i < 100; ++i) screen.Frame();
    for (auto _ : state) screen.Frame();
    state.counters["views"] = screen.CountViews();
    for (const RenderPass& pass : Engine::Current().DrawnPasses()) {
        // A counter starts at zero when first named, so this sums the quads over the passes of the
        // last frame.
        state.counters["quads"].value += static_cast<double>(pass.List.Quads().size());
    }
}
BENCHMARK(BulletViewsFrame)->Iterations(2000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tavro
