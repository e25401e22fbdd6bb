#include <algorithm>

#include "core/checked.h"
#include "core/error.h"
#include "core/integer.h"
#include "core/json.h"
#include "fight/framework/check/fight_server.h"
#include "fight/framework/records/fight_const_data.h"
#include "fight/framework/records/fight_limits.h"
#include "fight/framework/records/player_input.h"

// The set-up and the frames as a client reports them in JSON, each read in one pass straight into its records, with
// every list held to its limit as it arrives.

namespace tavro {

/// Unlike a ServerFrame, it shows whether the inputs were given.
struct ReportedFrame {
    int32_t Tick = 0;
    std::optional<std::vector<std::shared_ptr<PlayerInput>>> Inputs;
};
TAVRO_RECORD(ReportedFrame, Tick, Inputs);

/// A value that a report scales: a number of any kind, or anything else, which counts as 0.
struct ReportedNumber {
    /// Truncated toward zero when it has a fraction, else cut to the width of `Integer`.
    template <class Integer>
    Integer Truncated() const {
        if (!IsNumber) return 0;
        return IsFloat ? SaturatingCast<Integer>(Float) : static_cast<Integer>(Whole);
    }

    bool IsGiven = false;  ///< Null and what is not a number are given too.
    bool IsNumber = false;
    bool IsFloat = false;
    int64_t Whole = 0;
    double Float = 0;
};
TAVRO_RECORD(ReportedNumber, IsGiven, IsNumber, IsFloat, Whole, Float);

/// An element of a hero's "FightAttrs".
struct ReportedAttribute {
    int32_t Type = 0;
    ReportedNumber Value;
    bool HasType = false;  ///< Set as the key arrives: an element that lacks either key is passed over.
};
TAVRO_RECORD(ReportedAttribute, Type, Value);

/// An element of a hero's "FightSkills". A missing or null id or level is 0.
struct ReportedSkill {
    std::optional<int32_t> SkillId;
    std::optional<int32_t> SkillLevel;
    ReportedNumber SkillEffect;
    ReportedNumber SkillExtraValue;
};
TAVRO_RECORD(ReportedSkill, SkillId, SkillLevel, SkillEffect, SkillExtraValue);

namespace {

/// Attributes and skill values are reported at a thousand times their raw value.
constexpr int32_t ReportedScale = 1000;

/// Divided first and then cut to 32 bits; a skill's values are cut first.
LFloat AttributeOf(const ReportedNumber& value) {
    return LFloat::Raw(Low32(value.Truncated<int64_t>() / ReportedScale));
}

FightSkill SkillOf(const ReportedSkill& reported) {
    return {
        .SkillId = reported.SkillId.value_or(0),
        .SkillLevel = reported.SkillLevel.value_or(0),
        .SkillEffect = LFloat::Raw(reported.SkillEffect.Truncated<int32_t>() / ReportedScale),
        .SkillExtraValue = LFloat::Raw(reported.SkillExtraValue.Truncated<int32_t>() / ReportedScale),
    };
}

template <class Record>
bool Is(const ListType& list) {
    return &list == &TypeOf<std::vector<Record>>();
}

/// Fills a set-up from a report as its tokens arrive. What a hero's object carries beside its record, "FightAttrs"
/// and "FightSkills", is kept aside and takes the place of its attributes and skills as the hero ends.
class SetUpReader {
public:
    std::shared_ptr<FightConstData> Read(std::string_view text) {
        const JsonGuard guard{
            .FieldRead = [this](const RecordType& record, const Field& field,
                                void* value) { FieldRead(record, field, value); },
            .ElementAdded = [this](const ListType& list, size_t count) { ElementAdded(list, count); },
            .KeyAdded = [this](const MapType& map, size_t count) { KeyAdded(map, count); },
            .ElementRead = [this](const ListType& list, const void* target, const void* element,
                                  size_t kept) { return ElementRead(list, target, element, kept); },
            .KeySlot = [this](const RecordType& record, void* target,
                              std::string_view key) { return KeySlot(record, target, key); },
            .TakesAnyKind = &TakeAnyKind,
        };
        auto setUp = std::make_shared<FightConstData>();
        ReadJsonText(text, TypeOf<FightConstData>(), setUp.get(), guard);
        return setUp;
    }

private:
    /// What a hero's object carries beside its record.
    struct HeroExtras {
        /// Each element is taken out as soon as it is read, into `Attributes`.
        std::optional<std::vector<ReportedAttribute>> FightAttrs;
        OrderedMap<int32_t, LFloat> Attributes;
        std::optional<std::vector<ReportedSkill>> FightSkills;
        /// The hero's own list, which counts only when no reported one takes its place. What lies beyond its limit
        /// is counted and passed over, until the end of the hero tells which list counts.
        const std::vector<FightSkill>* OwnSkills = nullptr;
        size_t OwnSkillsPassedOver = 0;
    };

    static bool TakeAnyKind(const Type& type, void* target, const JsonNumber& value) {
        if (&type != &TypeOf<ReportedNumber>()) return false;
        *static_cast<ReportedNumber*>(target) = {
            .IsGiven = true,
            .IsNumber = value.IsNumber,
            .IsFloat = value.IsFloat,
            .Whole = value.Integer,
            .Float = value.Float,
        };
        return true;
    }

    std::optional<JsonSlot> KeySlot(const RecordType& record, void* target, std::string_view key) {
        // The check sets a difficulty of its own.
        if (&record == &RecordTypeOf<FightConstData>() && key == "Difficulty") return JsonSlot{};
        // A repeated key counts as though the earlier ones were absent, and so do the players they listed.
        if (&record == &RecordTypeOf<FightConstData>() && key == "TeamList") m_PlayersOfEndedTeams = 0;
        if (&record == &RecordTypeOf<ReportedAttribute>() && key == "Type")
            static_cast<ReportedAttribute*>(target)->HasType = true;
        if (&record != &RecordTypeOf<FightHeroData>()) return std::nullopt;

        // A repeated key counts as though the earlier ones were absent.
        if (key == "FightAttrs") {
            m_Hero.Attributes = {};
            return JsonSlot{&TypeOf<decltype(m_Hero.FightAttrs)>(), &m_Hero.FightAttrs};
        }
        if (key == "FightSkills") return JsonSlot{&TypeOf<decltype(m_Hero.FightSkills)>(), &m_Hero.FightSkills};
        if (key == "SkillList") {
            m_Hero.OwnSkills = &static_cast<FightHeroData*>(target)->SkillList;
            m_Hero.OwnSkillsPassedOver = 0;
        }
        return std::nullopt;
    }

    void FieldRead(const RecordType& record, const Field& field, void* value) {
        if (&record == &RecordTypeOf<FightConstData>() && field.Name == "PlayerCount")
            RequireAtMost(FightLimits::Players, *static_cast<const int32_t*>(value));
    }

    void ElementAdded(const ListType& list, size_t count) {
        const auto next = static_cast<int64_t>(count) + 1;
        if (Is<std::shared_ptr<FightTeamData>>(list)) RequireAtMost(FightLimits::Teams, next);
        if (Is<std::shared_ptr<FightPlayer>>(list)) {
            m_Player = m_PlayersOfEndedTeams + count;
            RequireAtMost(FightLimits::Players, static_cast<int64_t>(m_Player) + 1);
        }
        if (Is<std::shared_ptr<FightHeroData>>(list)) RequireAtMost(FightLimits::HeroesPerPlayer, next, Player());
        if (Is<ReportedSkill>(list)) RequireAtMost(FightLimits::SkillsPerFighter, next, Player());
        if (Is<FightAdditionalRule>(list)) RequireAtMost(FightLimits::RulesPerPlayer, next, Player());
    }

    void KeyAdded(const MapType& map, size_t count) {
        if (&map == &TypeOf<decltype(FightHeroData::AttrDic)>())
            RequireAtMost(FightLimits::AttributesPerHero, static_cast<int64_t>(count) + 1, Player());
    }

    /// Answers whether the list keeps the element.
    bool ElementRead(const ListType& list, const void* target, const void* element, size_t kept) {
        if (Is<std::shared_ptr<FightTeamData>>(list))
            m_PlayersOfEndedTeams += RequireObject<FightTeamData>(element).Players.size();
        if (Is<std::shared_ptr<FightPlayer>>(list)) RequireObject<FightPlayer>(element);
        if (Is<std::shared_ptr<FightHeroData>>(list)) EndHero(RequireObject<FightHeroData>(element));
        if (Is<FightSkill>(list)) return KeepsSkill(target, kept);
        if (Is<ReportedAttribute>(list)) {
            ReadAttribute(*static_cast<const ReportedAttribute*>(element));
            return false;
        }
        return true;
    }

    /// A list of a set-up's parts holds no null.
    template <class Record>
    static Record& RequireObject(const void* element) {
        const std::shared_ptr<Record>& read = *static_cast<const std::shared_ptr<Record>*>(element);
        if (!read) throw DataError("expected a {0} object, found null", TypeOf<Record>().Name);
        return *read;
    }

    bool KeepsSkill(const void* skills, size_t kept) {
        const auto count = static_cast<int64_t>(kept);
        if (skills != m_Hero.OwnSkills) {
            RequireAtMost(FightLimits::SkillsPerFighter, count, Player());
            return true;
        }
        if (count <= FightLimits::SkillsPerFighter.Most) return true;
        ++m_Hero.OwnSkillsPassedOver;
        return false;
    }

    /// Taken into the hero's attributes, and out of the list.
    void ReadAttribute(const ReportedAttribute& attribute) {
        // A repeated type keeps its first place and takes the last value.
        if (!attribute.HasType || !attribute.Value.IsGiven) return;
        if (!m_Hero.Attributes.Find(attribute.Type))
            RequireAtMost(FightLimits::AttributesPerHero, Count(m_Hero.Attributes) + 1, Player());
        m_Hero.Attributes.Set(attribute.Type, AttributeOf(attribute.Value));
    }

    void EndHero(FightHeroData& hero) {
        HeroExtras extras = std::exchange(m_Hero, {});
        if (extras.FightAttrs) hero.AttrDic = std::move(extras.Attributes);
        if (extras.FightSkills) {
            hero.SkillList.clear();
            for (const ReportedSkill& skill : *extras.FightSkills) hero.SkillList.push_back(SkillOf(skill));
            return;
        }
        RequireAtMost(FightLimits::SkillsPerFighter,
                      Count(hero.SkillList) + static_cast<int64_t>(extras.OwnSkillsPassedOver), Player());
    }

    /// The player being read, numbered over all teams.
    std::string Player() const { return Format("player {0}", m_Player); }

    /// Of the list of teams that counts so far: the players of a team count once it ends, in the list it kept.
    size_t m_PlayersOfEndedTeams = 0;
    size_t m_Player = 0;
    HeroExtras m_Hero;
};

/// Players are numbered anew over all teams. Their heroes keep the owner that was reported.
void Renumber(FightConstData& setUp) {
    int32_t nextIndex = 0;
    for (const auto& team : setUp.TeamList) {
        for (const auto& player : team->Players) player->PlayerIndex = nextIndex++;
    }
}

}  // namespace

std::shared_ptr<FightConstData> FightServer::ConvertJsonToFightConstData(std::string_view jsonData) {
    const std::shared_ptr<FightConstData> setUp = SetUpReader().Read(jsonData);
    Renumber(*setUp);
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

/// A frame that the fight could not play is refused as it ends, before the next is read.
void RequireWhole(const ReportedFrame& frame) {
    if (!frame.Inputs) throw DataError("Inputs is missing");
    if (std::ranges::count(*frame.Inputs, nullptr) > 0) throw DataError("Inputs holds a null");
}

FightServer::Frames ReadFrames(std::string_view jsonData, const std::optional<std::span<const int32_t>>& playerIds) {
    if (Trim(jsonData) == "null") throw DataError("expected an array, found null");

    const JsonGuard guard{
        .FieldRead =
            [&](const RecordType& record, const Field& field, void* value) {
                if (!playerIds || &record != &RecordTypeOf<ReportedFrame>() || field.Name != "Inputs") return;
                if (auto& inputs = *static_cast<std::optional<Inputs>*>(value)) DropUnreadInputs(*inputs, *playerIds);
            },
        // No fight has more players than that, so no frame has more inputs, nor more frames than ticks; a replay of
        // the check is held to the same.
        .ElementAdded =
            [](const ListType& list, size_t count) {
                const auto next = static_cast<int64_t>(count) + 1;
                if (&list == &TypeOf<Inputs>()) RequireAtMost(FightLimits::InputsPerFrame, next);
                if (&list == &TypeOf<std::vector<ReportedFrame>>()) RequireAtMost(FightLimits::Frames, next);
            },
        .ElementRead =
            [](const ListType& list, const void*, const void* element, size_t) {
                if (&list == &TypeOf<std::vector<ReportedFrame>>())
                    RequireWhole(*static_cast<const ReportedFrame*>(element));
                return true;
            },
    };
    std::vector<ReportedFrame> reported;
    ReadJsonText(jsonData, TypeOf<std::vector<ReportedFrame>>(), &reported, guard);

    FightServer::Frames frames;
    frames.reserve(reported.size());
    for (auto& [tick, inputs] : reported)
        frames.push_back(std::make_shared<ServerFrame>(ServerFrame{tick, std::move(*inputs)}));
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
