/*
 * Reads rows from JSON and checks what comes out: the kind and id of rows in a mixed list, the
 * defaults of fields left out, and the lookups and level formulas that work on the loaded data.
 * The "$type" entry picks the class of a row in InfoList, while nested records take their type
 * from the field that holds them.
 */
#include "core/json.h"
#include "fight/framework/records/bullet_info.h"
#include "fight/framework/records/enemy_info.h"
#include "fight/framework/records/fight_server_config.h"
#include "fight/framework/records/skill_info.h"
#include "support/expectations.h"
#include "support/log_capture.h"

namespace tavro {
namespace {

using ::testing::ElementsAre;

TEST(Rows, EveryClassIsReadFromAMixedListAndFiledUnderItsOwnKindAndId) {
    const auto config = FromJson<FightServerConfig>(R"({"InfoList": [
        {"$type": "BackgroundInfo", "BackgroundId": 1},
        {"$type": "BulletInfo", "BulletId": 2},
        {"$type": "CameraInfo", "CameraId": 3},
        {"$type": "EnemyInfo", "EnemyId": 4},
        {"$type": "HeroInfo", "HeroId": 5},
        {"$type": "LevelInfo", "LevelId": 6},
        {"$type": "PropInfo", "PropId": 7},
        {"$type": "SkillInfo", "SkillId": 8}]})");

    std::vector<int32_t> ids;
    for (const auto& row : config.InfoList) {
        ids.push_back(row->GetId());
        // Compares the kind a row reports with the name of its real class, so a row class that
        // returns another's kind is caught here.
        EXPECT_EQ(EnumName(row->GetKind()), RecordTypeOf<BaseInfo>().MostDerived(row.get()).Type->Name);
    }
    EXPECT_THAT(ids, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
}

TEST(Rows, NestedRecordsKeepTheDefaultsOfWhatIsLeftOut) {
    const auto bullet = FromJson<BulletInfo>(R"({"BoxInfoList": [{"ComboNum": 3, "DestroyPath": {"MoveType": 6}}]})");

    const BulletBoxInfo& box = bullet.BoxInfoList.at(0);
    EXPECT_EQ(box.ComboNum, 3);
    EXPECT_EQ(box.DestroyPath.MoveType, PathMoveType::Keep);
    // DestroyPath and the box are given in part, so these values come from the defaults.
    EXPECT_EQ(box.PrefabName, "bullet_empty");
    EXPECT_EQ(box.PrefabScale.y._val, 1000);
}

TEST(Rows, AbsentListReadsAsEmptyButAbsentPrefabStaysAbsent) {
    const auto enemy = FromJson<EnemyInfo>(R"({"ExtraBoundingBoxList": null,
        "AiTypeList": [{"AiStageList": [{"ActionList": null}]}]})");

    EXPECT_TRUE(enemy.ExtraBoundingBoxList.empty());
    EXPECT_TRUE(enemy.AiTypeList.at(0).AiStageList.at(0).ActionList.empty());
    // A list turns null into empty, but the optional name keeps "not given" apart from "given as
    // empty", as the next line shows.
    EXPECT_EQ(enemy.PrefabName, std::nullopt);
    EXPECT_EQ(FromJson<EnemyInfo>(R"({"PrefabName": ""})").PrefabName, "");
}

TEST(SkillPartInfo, EachValueGrowsByItsOwnStepAboveLevelOne) {
    const auto part = FromJson<SkillPartInfo>(R"({
        "ResultValue": 1500, "LvAddResultValue": 250, "ResultValue2": 200, "LvAddResultValue2": 2,
        "ResultValue3": 300, "LvAddResultValue3": 3, "ResultValue4": 400, "LvAddResultValue4": 4,
        "ResultValue5": 500, "LvAddResultValue5": -5, "ResultDuration": 3000, "LvAddResultDuration": 500})");
    const auto valuesAt = [&](int32_t lv) {
        return std::vector<int64_t>{part.GetResultValue(lv)._val,  part.GetResultValue2(lv)._val,
                                    part.GetResultValue3(lv)._val, part.GetResultValue4(lv)._val,
                                    part.GetResultValue5(lv)._val, part.GetResultDuration(lv)};
    };

    // Levels below one give the plain base values instead of subtracting steps.
    for (const int32_t lv : {-1, 0, 1}) EXPECT_THAT(valuesAt(lv), ElementsAre(1500, 200, 300, 400, 500, 3000));
    // Level 3 is two steps above level one: 1500 + 2 * 250 = 2000, 500 - 2 * 5 = 490 and 3000 + 2
    // * 500 = 4000.
    EXPECT_THAT(valuesAt(3), ElementsAre(2000, 204, 306, 408, 490, 4000));
}

TEST(SkillInfo, FindsTheFirstPartOfAnIdAndLogsAMiss) {
    const auto skill = FromJson<SkillInfo>(
        R"({"SkillId": 40, "SkillPartInfoList": [{"SkillPartId": 1}, {"SkillPartId": 2}, {"SkillPartId": 2}]})");
    const LogCapture log;

    // Two parts share id 2, and comparing addresses shows that the first is returned, as the
    // stored part and not a copy.
    EXPECT_EQ(skill.GetSkillPartInfoById(2), &skill.SkillPartInfoList[1]);
    EXPECT_EQ(skill.GetSkillPartInfoById(3), nullptr);
    // The single message also proves that the successful lookup logged nothing.
    EXPECT_THAT(log.Messages(LogLevel::Error), ElementsAre("获取技能组成部分失败, skill id:40 part id:3"));
}

}  // namespace
}  // namespace tavro
