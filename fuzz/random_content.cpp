#include "random_content.h"

#include <algorithm>
#include <random>
#include <span>

#include "core/json.h"
#include "fight/framework/pure/pure_services.h"
#include "fight/framework/records/bullet_info.h"
#include "fight/framework/records/enemy_info.h"
#include "fight/framework/records/fight_const_data.h"
#include "fight/framework/records/level_info.h"
#include "fight/framework/records/player_input.h"
#include "fight/framework/records/prop_info.h"
#include "fight/framework/records/skill_info.h"
#include "support/sample_fights.h"

namespace tavro {
namespace {

/// Rows, and the parts of a row that have an id, are numbered from 1 to this. So any small number names one.
constexpr int32_t LastId = 4;

/// More than the gauge of any dragon holds.
constexpr int32_t FullGauge = 1'000'000;

/// The values of the fields whose name contains `Word`: numbers, or the lengths of lists.
struct Range {
    std::string_view Word;
    int32_t Least = 0;
    int32_t Most = 0;
    int32_t ZeroPercent = 0;
};

// In each table the first match counts.
constexpr Range IntegerRanges[] = {
    {"BackgroundId", 1, 2},
    {"CameraId", 1, 2, 90},
    {"CreateBulletId", 1, LastId, 85},
    {"PilotBulletId", 1, LastId, 90},
    {"EffectBulletId", 1, LastId, 85},
    {"BulletId", 1, LastId, 50},
    {"Id", 1, LastId},
    {"List", 1, LastId},
    {"InstanceParameter", 1, LastId},
    {"PropSelector", 1, 2},
    {"TriggerSelector", 1, LastId, 75},
    {"Selector", 1, LastId, 10},
    {"CdTime", 100, 2000, 5},
    {"Time", 1, 1500, 15},
    {"Duration", 1, 2000, 5},
    {"Delay", 1, 600, 30},
    {"Gap", 1, 300, 30},
    {"BlockLength", 5, 30},
    {"", 1, 3, 10},
};
constexpr Range FixedRanges[] = {
    {"ReleasePosition", 0, 2000, 30},  // A spread: an offset is drawn from -x to x, and from -y to y.
    {"RandomTarget", 0, 2000, 30},     // A spread.
    {"RandomRange", 0, 2000, 30},      // A spread.
    {"StartDegRange", 180000, 360000},
    {"HalfSize", 200, 4000},
    {"LevelDefeatTime", 3000, 20000},
    {"BornPosition", 0, 5000},
    {"Deg", -180000, 180000, 30},
    {"Speed", -8000, 8000, 20},
    {"", -1000, 4000, 20},
};
constexpr Range ListLengths[] = {
    {"SkillPartInfoList", LastId, LastId},
    {"ActionInfoList", LastId, LastId},
    {"ActionChooseInfoList", LastId, LastId},
    {"EnemyEventInfoList", LastId, LastId},
    {"AiTypeList", LastId, LastId},
    {"SubEnemyList", 1, 1, 60},
    {"TriggerPartList", 1, 2, 80},
    {"CastConditionList", 1, 2, 60},
    {"BezierPoint", 3, 4},
    {"BlockList", 2, 4},
    {"", 1, 2},
};

/// Fills any record by its description, going by the names of the fields.
class RandomRecords {
public:
    explicit RandomRecords(uint32_t seed) : m_Random(seed) {}

    int32_t Between(int32_t least, int32_t most) {
        return least + static_cast<int32_t>(m_Random() % (most - least + 1));
    }
    bool Chance(int32_t percent) { return Between(0, 99) < percent; }

    template <class Record>
    Record Make() {
        Record record;
        Fill(TypeOf<Record>(), &record, "");
        return record;
    }

private:
    int32_t Draw(std::span<const Range> ranges, std::string_view name) {
        const Range& range =
            *std::ranges::find_if(ranges, [&](const Range& r) { return name.find(r.Word) != name.npos; });
        return Chance(range.ZeroPercent) ? 0 : Between(range.Least, range.Most);
    }

    int32_t DrawEnumerator(const EnumDescription& description) {
        return description.Enumerators[m_Random() % description.Enumerators.size()].Value;
    }

    void Fill(const Type& type, void* value, std::string_view name) {
        if (type.Id == typeid(LFloat)) {
            *static_cast<LFloat*>(value) = LFloat::Raw(Draw(FixedRanges, name));
        } else if (type.Kind == TypeKind::Bool) {
            if (Chance(25)) *static_cast<bool*>(value) ^= true;
        } else if (type.Kind == TypeKind::Integer || type.Kind == TypeKind::Enum) {
            const auto& integer = type.As<IntegerType>();
            integer.Set(value, integer.Enum ? DrawEnumerator(*integer.Enum) : Draw(IntegerRanges, name));
        } else if (type.Id == typeid(LVector2)) {
            // Its parts are the raw integers of fixed-point numbers, which the name alone would take for counts.
            auto& vector = *static_cast<LVector2*>(value);
            vector.x = LFloat::Raw(Draw(FixedRanges, name));
            vector.y = LFloat::Raw(Draw(FixedRanges, name));
        } else if (type.Kind == TypeKind::List) {
            const auto& list = type.As<ListType>();
            for (int32_t left = Draw(ListLengths, name); left > 0; --left)
                Fill(list.Element(), list.Append(value), name);
        } else if (type.Kind == TypeKind::Record) {
            for (const Field& field : type.As<RecordType>().Fields) Fill(field.Type(), field.In(value), field.Name);
        }
    }

    std::mt19937 m_Random;
};

template <class Part>
void Number(std::vector<Part>& parts, int32_t Part::* id) {
    int32_t next = 1;
    for (Part& part : parts) part.*id = next++;
}

SkillInfo MakeSkill(RandomRecords& random, int32_t id) {
    auto skill = random.Make<SkillInfo>();
    skill.SkillId = id;
    Number(skill.SkillPartInfoList, &SkillPartInfo::SkillPartId);
    // Most triggers wait for something rare, so some parts must set things going.
    for (SkillPartInfo& part : skill.SkillPartInfoList) {
        if (random.Chance(35)) part.TriggerType = SkillTriggerType::Auto;
        if (random.Chance(25)) part.ResultType = SkillResultType::Damage;
        if (random.Chance(25)) part.ResultType = SkillResultType::AddBuff;
        // Of the owner's hit points: a weak point of a share drawn like other values would never break.
        if (part.ResultType == SkillResultType::WeakPoint) part.ResultValue2 = LFloat::Raw(random.Between(1, 30));
        // Rings of follow-ups only end in an error.
        if (random.Chance(95))
            std::erase_if(part.TriggerPartList, [&](int32_t next) { return next <= part.SkillPartId; });
    }
    return skill;
}

EnemyInfo MakeEnemy(RandomRecords& random, int32_t id) {
    auto enemy = random.Make<EnemyInfo>();
    enemy.EnemyId = id;
    Number(enemy.ActionInfoList, &ActionInfo::ActionId);
    Number(enemy.ActionChooseInfoList, &ActionChooseInfo::ChooseId);
    Number(enemy.EnemyEventInfoList, &EnemyEventInfo::Id);
    Number(enemy.AiTypeList, &AiTypeInfo::AiTypeId);
    for (AiTypeInfo& ai : enemy.AiTypeList) {
        std::erase_if(ai.SubEnemyList, [id](const SubEnemyInfo& sub) { return sub.EnemyId <= id; });
        for (AiStageInfo& stage : ai.AiStageList) {
            if (random.Chance(30)) stage.ActionList.back() += FirstChooseActionId;
        }
    }
    return enemy;
}

/// Takes the place of the sample's row of that id, if it has one.
template <class Row>
void PutRow(FightServerConfig& content, Row row) {
    std::erase_if(content.InfoList,
                  [&](const auto& other) { return other->GetKind() == Row::Kind && other->GetId() == row.GetId(); });
    content.InfoList.push_back(std::make_shared<Row>(std::move(row)));
}

std::shared_ptr<FightServerConfig> MakeContent(RandomRecords& random, int32_t levelId) {
    const auto content = std::make_shared<FightServerConfig>(SampleContent()->Data());
    const auto assistHero = content->AssistHeroDic.begin()->second;
    const auto attributes = content->EnemyAttributeDataDic.begin()->second;
    content->AssistHeroDic.Set(0, assistHero);  // What a dropped prop names.
    for (int32_t id = 1; id <= LastId; ++id) {
        content->AssistHeroDic.Set(id, assistHero);
        content->EnemyAttributeDataDic.Set(id, attributes);
        PutRow(*content, MakeSkill(random, id));
        PutRow(*content, MakeEnemy(random, id));

        auto bullet = random.Make<BulletInfo>();
        bullet.BulletId = id;
        PutRow(*content, std::move(bullet));

        auto prop = random.Make<PropInfo>();
        prop.PropId = id;
        PutRow(*content, std::move(prop));
    }

    auto level = random.Make<LevelInfo>();
    level.LevelId = levelId;
    for (const auto& row : content->InfoList) {
        const auto* sample = dynamic_cast<const LevelInfo*>(row.get());
        if (sample && sample->LevelId == levelId) level.LevelSpecialMode = sample->LevelSpecialMode;
    }
    PutRow(*content, std::move(level));
    return content;
}

void Equip(RandomRecords& random, FightPlayer& player) {
    for (const auto& hero : player.HeroList) hero->SkillList.push_back(random.Make<FightSkill>());
    if (player.Dragon && random.Chance(30)) player.Dragon->SkillList.push_back(random.Make<FightSkill>());
    if (random.Chance(30)) player.RuleList->push_back(random.Make<FightAdditionalRule>());
    // A dragon fills its gauge more slowly than a random fight lasts, so it starts full.
    if (player.Dragon && random.Chance(50)) player.RuleList->push_back({AdditionRuleType::DragonStartPoint, FullGauge});
}

/// The sample's moves, with skills pressed at random.
FightServer::Frames MakeFrames(RandomRecords& random, const SampleFight& sample, int32_t tickCount) {
    FightServer::Frames frames = sample.LoadFrames();
    std::erase_if(frames, [tickCount](const auto& frame) { return frame->Tick > tickCount; });
    for (const auto& frame : frames) {
        PlayerInput& input = *frame->Inputs.front();
        if (random.Chance(5)) input.AssistSkill = true;
        if (random.Chance(5)) input.DragonSkill = true;
    }
    return frames;
}

}  // namespace

RandomFight MakeRandomFight(uint32_t seed, int32_t tickCount) {
    RandomRecords random(seed);
    const SampleFight& sample = SampleFights[seed % SampleFights.size()];
    const auto setUp = sample.LoadSetUp();
    setUp->RandomSeed = seed;
    for (const auto& team : setUp->TeamList) {
        for (const auto& player : team->Players) Equip(random, *player);
    }
    return {.Content = MakeContent(random, setUp->LevelId),
            .SetUp = ToJson(setUp),
            .Frames = ToJson(MakeFrames(random, sample, tickCount))};
}

}  // namespace tavro
