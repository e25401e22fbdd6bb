/*
 * Builds a small client around a test fight and gives tests short ways from an entity to what is
 * drawn for it. The constructor makes a fight and writes default prefabs; tests may then change
 * tuning, players or prefabs until Start launches the client and runs the fight. One client serves
 * all fights of a test, while NextFight replaces the fight itself. The lookup helpers build on
 * each other, from entity to view, node, and then skeleton or panel, and each step reports what it
 * could not find.
 */
#include "presentation/views/view_fixture.h"

#include "app/utility/asset_utility.h"
#include "core/checked.h"
#include "core/text.h"
#include "fight/combat/buffs/counter_buffs.h"
#include "fight/framework/records/fight_config.h"
#include "fight/systems/bullet_system.h"
#include "fight/systems/prop_system.h"
#include "platform/ui/world_panel.h"
#include "presentation/game_view/shake_presets.h"
#include "presentation/services/view_service.h"
#include "support/client/fight_launch.h"

namespace tavro {
namespace {

constexpr std::string_view CommonPackage = R"({"Fonts": {"EmitFontWhite": {}, "EmitFontYellow": {}, "EmitFontBlue": {},
    "EmitFontGreen": {}, "EmitFontRed": {}}})";

// The tests depend on details in here. "c1" needs three pages for the three bar styles, and
// "BuffIcon" starts hidden, with a looping transition whose mark at 0.3 s sets the pace at which
// icons change.
constexpr std::string_view FightPackage = R"({"Widgets": {
    "State": {"Controllers": {"BuffPos": [{}, {}], "ShowEnergy": [{}, {}]}, "Children": [
        {"Name": "BloodBar", "Type": "ProgressBar", "Controllers": {"c1": [{}, {}, {}]},
         "Children": [{"Name": "n3", "Type": "ProgressBar"}, {"Name": "n2", "Type": "Loader"}]},
        {"Name": "BloodBar2", "Type": "ProgressBar"}, {"Name": "EnergyBar", "Type": "ProgressBar"},
        {"Name": "ScoreMatchBg", "Type": "Shape"}, {"Name": "ScoreMatchScore", "Type": "Text"},
        {"Name": "BuffIcon", "Type": "Label", "Visible": false, "Children": [{"Name": "icon", "Type": "Loader"}],
         "Transitions": {"Cycle": {"Loops": true, "AutoPlay": true, "Marks": {"Change": 0.3}}}}]},
    "Bare": {},
    "PlayerLabel": {"Controllers": {"PlayerIndex": [{}, {}]}},
    "PropState": {"Children": [{"Name": "ProgressBar", "Type": "ProgressBar"}]},
    "EmitNumber": {"Children": [{"Name": "text", "Type": "Text"}], "Transitions": {
        "Normal": {"Duration": 0.3}, "Crit": {"Duration": 0.3}, "Parry": {"Duration": 0.3}, "Heal": {"Duration": 0.3},
        "Dot": {"Duration": 0.3}, "NormalS": {"Duration": 0.3}, "CritS": {"Duration": 0.3}, "ParryS": {"Duration": 0.3}}},
    "EmitDebuff": {"Type": "Label", "Children": [{"Name": "icon", "Type": "Loader"}],
                   "Transitions": {"Rise": {"Duration": 0.3}}}}})";

}  // namespace

const std::string ViewFixture::SkeletonEntry = R"({"Type": "Skeleton", "SortingOrder": 3,
    "Skins": {"normal": {}, "angry": {}}, "Bones": {"muzzle": {"y": 60}},
    "Clips": {"idle": {}, "idle_1": {}, "left": {}, "right": {}, "wait": {}, "skill": {},
              "fire": {"Duration": 0.2, "Events": [{"Time": 0.05, "Name": "shot"}]}}})";

const std::string ViewFixture::StateChild =
    R"({"Name": "State", "Position": {"y": 80}, "Behaviours": [{"Type": "UiPanel", "Url": "ui://Fight/State"}]})";

// The defaults are written before any launch, so a test can add prefabs or overwrite these before
// its first Start. "empty" is the ship without a wing and "v_1" the one that GiveWing selects.
ViewFixture::ViewFixture() {
    MakeFight();
    WritePrefab("Player", "empty", "{}");
    WritePrefab("Player", "v_1", R"({"Children": [
        {"Name": "wing", "Behaviours": [$Skeleton]}, {"Name": "main", "Children": [{"Name": "shadow"}]},
        {"Name": "PlayerLabel", "Behaviours": [{"Type": "UiPanel", "Url": "ui://Fight/PlayerLabel"}]}]})");
    for (const char* name : {"hero_0", "hero_0_front", "hero_1", "hero_1_front"}) {
        WritePrefab("Hero", name, R"({"Behaviours": [$Skeleton], "Children": [{"Name": "shadow"}, $State]})");
    }
    WritePrefab("Enemy", "enemy", R"({"Behaviours": [$Skeleton, {"Type": "BoneFollower"}],
                                      "Children": [{"Name": "gun"}, $State]})");
    WritePrefab("Bullet", "bolt", R"({"Behaviours": [{"Type": "Sprite", "SortingLayer": "Bullet"}]})");
    WritePrefab("Prop", "prop_empty", "{}");
    for (const char* icon : {"fire", "ice"}) app.WriteAsset(AssetUtility::GetImage("FightBuff", icon), "8x8");
    app.WriteAsset(AssetUtility::GetImage("FightEmit", "stun"), "8x8");
    app.WriteAsset(ShakePresetsAsset, R"({"light": {"Duration": 5}})");
}

// Comparing whole lists makes a failure print the messages. A test that expects errors has to call
// TakeErrors itself, or they fail it here.
void ViewFixture::TearDown() { EXPECT_EQ(TakeErrors(), std::vector<std::string>()); }

std::vector<std::string> ViewFixture::TakeErrors() {
    std::vector<std::string> errors = app.Errors();
    // This drops the lines of every level, not just the errors that were copied above.
    app.Logs.Lines.clear();
    return errors;
}

void ViewFixture::WritePrefab(std::string_view folder, std::string_view name, std::string json) {
    // The replacement is plain text and inserts a whole JSON object, so a placeholder stands
    // unquoted, as an element of an array.
    json = ReplaceAll(json, "$Skeleton", SkeletonEntry);
    json = ReplaceAll(json, "$State", StateChild);
    app.WriteAsset(Format("Assets/GameMain/TavroRes/Prefabs/{0}/{1}.prefab", folder, name), json);
}

void ViewFixture::MakeFight() {
    fight = std::make_shared<TestFight>();
    // Each fight gets a view service of its own, registered before the fight is loaded.
    fight->Services->RegisterService(std::make_shared<UnityViewService>());
    fight->Tuning.LevelStartCameraBoundary = {10, 1430};
    fight->Tuning.LevelNormalCameraBoundary = {20, 1420};
}

void ViewFixture::Launch() {
    // The overviews are written from the tuning of the first fight and only once, as Launch runs
    // once per test. Tuning that they depend on must therefore be set before the first Start.
    WriteOverviews(app, fight->Tuning);
    LaunchForFights(app);
    Ui::Current().Packages.Add("Common", CommonPackage);
    Ui::Current().Packages.Add("Fight", FightPackage);
    Settle();
}

void ViewFixture::Start() {
    if (!app.App) Launch();
    fight->Load();
    // This pointer leads to the logic but shares ownership of the whole TestFight, so the fight
    // stays alive for as long as the client holds its logic.
    GameEntry::Fight->StartFight(std::shared_ptr<GameLogic>(fight, &fight->Logic), /*realFight=*/true);
    fight->Simulator().StartSimulate();
    Settle();
}

void ViewFixture::NextFight() {
    // The client lets go of the old fight before MakeFight drops the fixture's own pointer to it.
    // Entity references from the old fight must not be used after this; nodes live on in the
    // pools.
    GameEntry::Fight->ShutdownFight();
    MakeFight();
    Settle();
}

// Half a millisecond short, since the driver rounds up.
void ViewFixture::Tick(int32_t count) { app.RunFrames(count, (TestFight::TickMs - 0.5f) / 1000); }

void ViewFixture::Settle() { app.RunFrames(3, 0); }

void ViewFixture::Redraw() {
    // The flag is set for one frame only. Left on, it would keep views from gliding in later calls
    // of Tick. A fight must be in place, as View() dereferences its game view.
    View().EntityNoLerp = true;
    app.RunFrames(1, 0);
    View().EntityNoLerp = false;
}

void ViewFixture::GiveWing(FightPlayer& player) {
    player.AssistSkill = std::make_shared<FightAssistSkill>();
    player.AssistSkill->WingId = 1;
}

EnemyEntity& ViewFixture::ShowEnemy(LVector2 pos, int32_t enemyId) {
    EnemyEntity& enemy = fight->SpawnEnemy(pos, enemyId);
    Settle();
    return enemy;
}

PropEntity& ViewFixture::ShowProp(int32_t propId) {
    PropEntity& prop = fight->Pinned(*fight->World().PropSystem->CreateProp(propId, 0, {100, 2000}, -1));
    Settle();
    return prop;
}

BulletBoxInfo ViewFixture::StillBolt() {
    BulletBoxInfo box;
    box.PrefabName = "bolt";
    // One path entry without a speed keeps the bullet in place, and the duration of -1 keeps it
    // from ending.
    box.PathInfoList.emplace_back().FlyDuration = -1;
    return box;
}

BulletEntity& ViewFixture::ShowBullet(const BulletBoxInfo& box, BaseEntity& owner, LVector2 pos) {
    // Bullets and skills draw their row ids from the same counter, which starts with 101, so no
    // two rows made here share an id.
    const int32_t bulletId = fight->AddBullet(++m_LastRowId, {box}).BulletId;
    fight->World().BulletSystem->CreateBulletBox(bulletId, owner, {.CreatePos = pos});
    Settle();
    const auto bullets = fight->All<BulletEntity>();
    // CreateBulletBox is not asked for its bullet, so the last one in the list is taken to be new.
    // For a box that creates several bullets, this is only the last of them.
    return *At(bullets, Count(bullets) - 1, "bullet");
}

void ViewFixture::Remove(BaseEntity& entity) {
    entity.DoDestroy();
    Settle();
}

std::shared_ptr<EnergyBuff> ViewFixture::Buff(BaseEntity& entity, const std::string& icon) {
    SkillPartInfo part;
    part.ResultType = SkillResultType::AddBuff;
    part.BuffType = BuffType::Energy;
    part.BuffIcon = icon;
    part.ResultDurationType = DurationType::Infinite;
    const SkillInfo& skill = fight->AddSkill(++m_LastRowId, {part});

    CAttribute& attribute = *entity.GetAttribute();
    // The context points into the skill row that the fight stores, not at the local `part`, so the
    // pointers stay good after this function returns. The entity's attribute acts as both giver
    // and receiver.
    const SkillContext context{.Info = &skill, .PartInfo = &skill.SkillPartInfoList[0]};
    // The cast is unchecked and relies on BuffType::Energy above: with another type it would be
    // wrong without any notice.
    return std::static_pointer_cast<EnergyBuff>(attribute.SetBuff(attribute, attribute, context, 0).Buff);
}

EntityLogicView& ViewFixture::ViewOf(const BaseEntity& entity) {
    // The cast gives null for an entity without a view as well as for a view of another class, so
    // both end in the same failure.
    return Require(dynamic_cast<EntityLogicView*>(entity.EntityView), "The entity's view");
}

Node& ViewFixture::NodeOf(const BaseEntity& entity, std::string_view path) {
    return Require(ViewOf(entity).GetNode().Find(path), path);
}

Skeleton& ViewFixture::SkeletonOf(const BaseEntity& entity) {
    // Inactive nodes are searched too, since the skeleton of a ship sits on its "wing" child,
    // which may be switched off.
    return Require(NodeOf(entity).GetInChildren<Skeleton>(Search::IncludeInactive), "The skeleton");
}

WidgetGroup& ViewFixture::PanelOf(const BaseEntity& entity, std::string_view child) {
    return Require(NodeOf(entity, child).Get<WorldPanel>(), "The panel").Content();
}

double ViewFixture::BarOf(const BaseEntity& entity, std::string_view bar) {
    return PanelOf(entity).GetChild<ProgressBar>(bar).Value();
}

float ViewFixture::FlashOf(const BaseEntity& entity) {
    const std::optional<Material>& flash = SkeletonOf(entity).Override;
    // Intensities run from 0 to 1, so -1 cannot be mistaken for a flash that is just starting.
    return flash ? flash->Floats.At("_Intensity", "The flash") : -1;
}

}  // namespace tavro
