#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace tavro {

class FightComponent;

/// For a client without a display, which nobody may be watching: what it waits for, and whether it has waited too long.
/// A fight for one waits for its fight; a fight for two waits for a seat and then, once seated, for its second player,
/// as long as a first player does however long it waited for the seat. A wait for a fight or a seat counts from the
/// start, and again from each fight that is lost before one has ended, so that a client seated again after losing its
/// fight, even one that was stopped in it for a while, waits no longer than one that has just come.
class FightWait {
public:
    using Clock = std::chrono::steady_clock;

    /// Where the client's fight stands in a frame.
    enum class Stage : int32_t { Before, WaitsForAPartner, Runs, Ended };
    /// What a client that has waited too long has waited for.
    enum class Wait : int32_t { Nothing, Fight, Seat, Partner };

    /// What a client may wait for a fight for one.
    static constexpr std::chrono::seconds LongestForAFight{30};
    /// What a client may wait for a seat in a fight for two: long enough for the fight of two others to end, which
    /// takes about half a minute here, even one that has just begun.
    static constexpr std::chrono::seconds LongestForASeat{90};
    /// What a fight for two waits for its second player from the moment its client is seated.
    static constexpr std::chrono::seconds LongestForAPartner{30};
    /// What a fight for two that has loaded waits for its second player before the player is told how to start one:
    /// one who is there would have begun it by then.
    static constexpr std::chrono::seconds BeforeTellingHowToJoin{1};

    FightWait(Clock::time_point start, bool isForTwo) : m_IsForTwo(isForTwo), m_Since(start), m_Now(start) {}

    /// The stage of the fight that the client shows, if any. Once a fight has ended, with its result, it stays ended.
    static Stage StageOf(const FightComponent* fight, bool hasFightEnded);

    /// Once a frame.
    void Watch(Stage stage, Clock::time_point now);

    bool IsFighting() const { return m_Stage == Stage::Runs; }
    bool IsWaitingForAPartner() const { return m_Stage == Stage::WaitsForAPartner; }
    /// What it has waited for longer than that wait's bound, or nothing.
    Wait Overdue() const;
    /// True once, when the first wait for a second player has lasted `BeforeTellingHowToJoin`.
    bool ShouldTellHowToJoin();

private:
    bool m_IsForTwo;
    Stage m_Stage = Stage::Before;
    Clock::time_point m_Since;
    Clock::time_point m_Now;
    std::optional<Clock::time_point> m_PartnerSince;
    bool m_HasToldHowToJoin = false;
};

}  // namespace tavro
