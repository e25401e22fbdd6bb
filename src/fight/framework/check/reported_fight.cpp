#include <nlohmann/json.hpp>

#include "core/checked.h"
#include "core/error.h"
#include "core/json.h"
#include "core/json_tokens.h"
#include "fight/framework/check/fight_server.h"
#include "fight/framework/records/fight_const_data.h"
#include "fight/framework/records/fight_limits.h"
#include "fight/framework/records/player_input.h"

// The set-up and the frames as a client reports them in JSON.

namespace tavro {

/// Unlike a ServerFrame, it shows whether the inputs were given.
struct ReportedFrame {
    int32_t Tick = 0;
    std::optional<std::vector<std::shared_ptr<PlayerInput>>> Inputs;
};
TAVRO_RECORD(ReportedFrame, Tick, Inputs);

// Only what the limits count, so that a set-up is refused at its first player, hero, skill or rule too many, before
// the rest is read. The set-up is then read as a whole.
/// An element of a counted list. Each list has a kind of element of its own, for the guard to tell the lists apart. A
/// record needs a field: `_` is in no set-up.
template <int List>
struct CountedItem {
    bool _ = false;
};
using CountedSkill = CountedItem<0>;
using CountedReportedSkill = CountedItem<1>;
using CountedDragonSkill = CountedItem<2>;
using CountedRule = CountedItem<3>;
TAVRO_RECORD(CountedSkill, _);
TAVRO_RECORD(CountedReportedSkill, _);
TAVRO_RECORD(CountedDragonSkill, _);
TAVRO_RECORD(CountedRule, _);

struct CountedHero {
    std::vector<CountedSkill> SkillList;
    std::optional<std::vector<CountedReportedSkill>> FightSkills;  ///< Takes the place of SkillList.
};
TAVRO_RECORD(CountedHero, SkillList, FightSkills);

struct CountedDragon {
    std::vector<CountedDragonSkill> SkillList;
};
TAVRO_RECORD(CountedDragon, SkillList);

struct CountedPlayer {
    std::vector<std::shared_ptr<CountedHero>> HeroList;
    std::shared_ptr<CountedDragon> Dragon;
    std::vector<CountedRule> RuleList;
};
TAVRO_RECORD(CountedPlayer, HeroList, Dragon, RuleList);

struct CountedTeam {
    std::vector<std::shared_ptr<CountedPlayer>> Players;
};
TAVRO_RECORD(CountedTeam, Players);

struct CountedSetUp {
    int64_t PlayerCount = 0;  ///< Wider than the set-up's, so that the reading that follows refuses what does not fit.
    std::vector<std::shared_ptr<CountedTeam>> TeamList;
};
TAVRO_RECORD(CountedSetUp, PlayerCount, TeamList);

/// The shape of a reported attribute, for what its reader looks at. A number of any kind counts there, and so does
/// any other scalar, which is kept as it came.
struct ReportedAttribute {
    int64_t Type = 0;
    int64_t Value = 0;
};
TAVRO_RECORD(ReportedAttribute, Type, Value);

namespace {

/// Counts as the lists of a set-up arrive. What is not a limit's to refuse is left to the reading that follows.
void CountTheLists(std::string_view text) {
    size_t players = 0;
    size_t teams = 0;
    bool isAboveALimit = false;
    const auto where = [&] { return Format("player {0}", players - 1); };
    const auto requireAtMost = [&](const FightLimit& limit, size_t count, const std::string& list) {
        if (count <= static_cast<size_t>(limit.Most)) return;
        isAboveALimit = true;
        RequireAtMost(limit, static_cast<int64_t>(count), list);
    };
    JsonGuard guard{
        .FieldRead =
            [&](const RecordType& record, const Field& field, void* value) {
                if (&record == &RecordTypeOf<CountedSetUp>() && field.Name == "PlayerCount") {
                    const int64_t count = *static_cast<const int64_t*>(value);
                    if (count <= INT32_MAX) requireAtMost(FightLimits::Players, std::max<int64_t>(count, 0), {});
                }
                if (&record != &RecordTypeOf<CountedPlayer>() || field.Name != "HeroList") return;
                // Only now is it known which of a hero's two lists counts.
                for (const auto& hero : *static_cast<const std::vector<std::shared_ptr<CountedHero>>*>(value)) {
                    const size_t skills = !hero               ? 0
                                          : hero->FightSkills ? hero->FightSkills->size()
                                                              : hero->SkillList.size();
                    requireAtMost(FightLimits::SkillsPerFighter, skills, where());
                }
            },
        .ElementAdded =
            [&](const ListType& list, size_t count) {
                if (&list == &TypeOf<std::vector<std::shared_ptr<CountedTeam>>>()) {
                    requireAtMost(FightLimits::Teams, ++teams, {});
                } else if (&list == &TypeOf<std::vector<std::shared_ptr<CountedPlayer>>>()) {
                    requireAtMost(FightLimits::Players, ++players, {});
                } else if (&list == &TypeOf<std::vector<std::shared_ptr<CountedHero>>>()) {
                    requireAtMost(FightLimits::HeroesPerPlayer, count + 1, where());
                } else if (&list == &TypeOf<std::vector<CountedReportedSkill>>()) {
                    requireAtMost(FightLimits::SkillsPerFighter, count + 1, where());
                } else if (&list == &TypeOf<std::vector<CountedDragonSkill>>()) {
                    requireAtMost(FightLimits::SkillsPerFighter, count + 1, where());
                } else if (&list == &TypeOf<std::vector<CountedRule>>()) {
                    requireAtMost(FightLimits::RulesPerPlayer, count + 1, where());
                }
            },
        // Else a value out of place ahead of the lists would end the count, and the reading that follows would
        // build them all before it refused it.
        .PassesOverMismatches = true,
    };
    CountedSetUp counted;
    try {
        ReadJsonText(text, TypeOf<CountedSetUp>(), &counted, guard);
    } catch (const DataError&) {
        if (isAboveALimit) throw;
    }
}

/// A hero's reported values, which its record lacks.
std::optional<const Type*> ReportedKeys(const RecordType& record, std::string_view key) {
    if (&record != &RecordTypeOf<FightHeroData>()) return std::nullopt;
    if (key == "FightSkills") return &TypeOf<std::vector<FightSkill>>();
    if (key == "FightAttrs") return &TypeOf<std::vector<ReportedAttribute>>();
    return std::nullopt;
}

/// Attributes and skill values are reported at a thousand times their raw value.
constexpr int32_t ReportedScale = 1000;

/// A value of the set-up together with where it lies.
class Element {
public:
    explicit Element(const Json& json, std::string path = "") : m_Json(json), m_Path(std::move(path)) {}

    bool Has(const char* key) const { return Object().contains(key); }
    bool IsNull() const { return m_Json.is_null(); }

    /// Null when the key is missing.
    Element operator[](const char* key) const {
        static const Json null;
        return Element(Has(key) ? m_Json[key] : null, m_Path.empty() ? key : Format("{0}.{1}", m_Path, key));
    }

    /// Null has none.
    std::vector<Element> Items() const {
        if (!m_Json.is_array() && !IsNull()) Refuse("an array");
        std::vector<Element> items;
        for (const Json& item : m_Json) items.emplace_back(item, Format("{0}[{1}]", m_Path, items.size()));
        return items;
    }

    /// By the JSON conventions, which also take numbers and flags as texts.
    template <class T>
    T As() const {
        return FromJsonValue<T>(m_Json, m_Path);
    }

    /// Leaves `target` as it is when the key is missing, and takes no text.
    template <class T>
    void Read(const char* key, T& target) const {
        if (!Has(key)) return;
        const Element value = (*this)[key];
        if (value.m_Json.is_string()) value.Refuse("no text");
        target = value.As<T>();
    }

    /// Any number, truncated; anything else counts as 0.
    template <class Integer>
    Integer Truncated() const {
        if (m_Json.is_number_float()) return SaturatingCast<Integer>(m_Json.get<double>());
        return m_Json.is_number_integer() ? static_cast<Integer>(m_Json.get<int64_t>()) : 0;
    }

    const Json& Object() const {
        if (!m_Json.is_object()) Refuse("an object");
        return m_Json;
    }

private:
    [[noreturn]] void Refuse(std::string_view expected) const {
        throw DataError("{0}: expected {1}, found {2}", m_Path.empty() ? "the set-up" : m_Path, expected,
                        m_Json.type_name());
    }

    const Json& m_Json;
    std::string m_Path;
};

OrderedMap<int32_t, LFloat> ReadAttributes(const Element& list) {
    OrderedMap<int32_t, LFloat> attributes;
    for (const Element& attribute : list.Items()) {
        if (!attribute.Has("Type") || !attribute.Has("Value")) continue;
        int32_t type = 0;
        attribute.Read("Type", type);
        // Divided first and then cut to 32 bits; a skill's values are cut first.
        attributes.Set(type, LFloat::Raw(Low32(attribute["Value"].Truncated<int64_t>() / ReportedScale)));
    }
    return attributes;
}

FightSkill ReadSkill(const Element& element) {
    FightSkill skill;
    if (!element["SkillId"].IsNull()) element.Read("SkillId", skill.SkillId);
    if (!element["SkillLevel"].IsNull()) element.Read("SkillLevel", skill.SkillLevel);
    skill.SkillEffect = LFloat::Raw(element["SkillEffect"].Truncated<int32_t>() / ReportedScale);
    skill.SkillExtraValue = LFloat::Raw(element["SkillExtraValue"].Truncated<int32_t>() / ReportedScale);
    return skill;
}

void ApplyReportedValues(const Element& element, FightHeroData& hero) {
    if (!element["FightAttrs"].IsNull()) hero.AttrDic = ReadAttributes(element["FightAttrs"]);
    if (element["FightSkills"].IsNull()) return;

    hero.SkillList.clear();
    for (const Element& skill : element["FightSkills"].Items()) hero.SkillList.push_back(ReadSkill(skill));
}

std::shared_ptr<FightPlayer> ReadPlayer(const Element& element) {
    const auto player = std::make_shared<FightPlayer>(element.As<FightPlayer>());
    const std::vector<Element> heroes = element["HeroList"].Items();
    for (size_t i = 0; i < heroes.size(); ++i) {
        heroes[i].Object();  // A null hero was read as an absent one.
        ApplyReportedValues(heroes[i], *player->HeroList[i]);
    }
    return player;
}

/// Players are numbered anew over all teams. Their heroes keep the owner that was reported.
std::vector<std::shared_ptr<FightTeamData>> ReadTeams(const Element& list) {
    std::vector<std::shared_ptr<FightTeamData>> teams;
    int32_t nextIndex = 0;
    for (const Element& element : list.Items()) {
        FightTeamData& team = *teams.emplace_back(std::make_shared<FightTeamData>());
        for (const Element& player : element["Players"].Items()) {
            team.Players.emplace_back(ReadPlayer(player))->PlayerIndex = nextIndex++;
        }
    }
    return teams;
}

}  // namespace

std::shared_ptr<FightConstData> FightServer::ConvertJsonToFightConstData(std::string_view jsonData) {
    CountTheLists(jsonData);
    const Json json = ParseShapedJson(jsonData, TypeOf<FightConstData>(), ReportedKeys);
    const Element root(json);
    const auto setUp = std::make_shared<FightConstData>();

    root.Read("MissionId", setUp->MissionId);
    root.Read("LevelId", setUp->LevelId);
    root.Read("RandomSeed", setUp->RandomSeed);
    root.Read("PlayerCount", setUp->PlayerCount);
    root.Read("BossMaxHp", setUp->BossMaxHp);
    root.Read("BossCurHp", setUp->BossCurHp);
    root.Read("LevelDefeatTime", setUp->LevelDefeatTime);
    root.Read("OnlyVictory", setUp->OnlyVictory);
    root.Read("EnableLoot", setUp->EnableLoot);
    root.Read("Background", setUp->Background);
    root.Read("LootData", setUp->LootData);
    setUp->TeamList = ReadTeams(root["TeamList"]);
    RequireWithinLimits(*setUp);

    // All zero, whatever the client played: the enemies' templates then apply unchanged.
    setUp->Difficulty = std::make_shared<LevelDifficultyData>();
    return setUp;
}

namespace {

using Inputs = std::vector<std::shared_ptr<PlayerInput>>;

/// Keeps the first input of each of `playerIds`, which is all that a fight reads of a frame, and the nulls, which are
/// refused once the frame is read.
void DropUnreadInputs(Inputs& inputs, std::span<const int32_t> playerIds) {
    std::vector<bool> given(playerIds.size());
    std::erase_if(inputs, [&](const std::shared_ptr<PlayerInput>& input) {
        if (!input) return false;
        const auto player = std::ranges::lower_bound(playerIds, input->PlayerIndex);
        if (player == playerIds.end() || *player != input->PlayerIndex) return true;
        const auto place = static_cast<size_t>(player - playerIds.begin());
        const bool isGiven = given[place];
        given[place] = true;
        return isGiven;
    });
    // Else each frame would keep room for as many inputs as it came with.
    inputs.shrink_to_fit();
}

FightServer::Frames ReadFrames(std::string_view jsonData, const std::optional<std::span<const int32_t>>& playerIds) {
    if (Trim(jsonData) == "null") throw DataError("expected an array, found null");

    const JsonGuard guard{
        .FieldRead =
            [&](const RecordType& record, const Field& field, void* value) {
                if (!playerIds || &record != &RecordTypeOf<ReportedFrame>() || field.Name != "Inputs") return;
                if (auto& inputs = *static_cast<std::optional<Inputs>*>(value)) DropUnreadInputs(*inputs, *playerIds);
            },
        // No fight has more players than that, so no frame has more inputs; a replay of the check is held to the
        // same.
        .ElementAdded =
            [](const ListType& list, size_t count) {
                if (&list == &TypeOf<Inputs>())
                    RequireAtMost(FightLimits::InputsPerFrame, static_cast<int64_t>(count) + 1);
            },
    };
    std::vector<ReportedFrame> reported;
    ReadJsonText(jsonData, TypeOf<std::vector<ReportedFrame>>(), &reported, guard);

    FightServer::Frames frames;
    for (auto& [tick, inputs] : reported) {
        if (!inputs) throw DataError("[{0}].Inputs is missing", frames.size());
        if (std::ranges::count(*inputs, nullptr) > 0) throw DataError("[{0}].Inputs holds a null", frames.size());
        frames.push_back(std::make_shared<ServerFrame>(ServerFrame{tick, std::move(*inputs)}));
    }
    return frames;
}

}  // namespace

FightServer::Frames FightServer::ConvertJsonToFrames(std::string_view jsonData) {
    return ReadFrames(jsonData, std::nullopt);
}

FightServer::Frames FightServer::ConvertJsonToFramesFor(std::string_view jsonData, std::span<const int32_t> playerIds) {
    return ReadFrames(jsonData, playerIds);
}

}  // namespace tavro
