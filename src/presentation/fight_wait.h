#pragma once

#include <chrono>
#include <optional>

namespace tavro {

class FightComponent;

/// For a client without a display, which nobody may be watching: whether it waits for a fight, and for how long. A
/// wait counts from the start, and again from each fight that is lost before one has ended, so that a client seated
/// again after losing its fight, even one that was stopped in it for a while, waits no longer than one that has just
/// come.
class FightWait {
public:
    using Clock = std::chrono::steady_clock;

    /// What a client may wait for a fight, and a fight for two for its second player within that.
    static constexpr std::chrono::seconds Longest{30};
    /// What a fight for two that has loaded waits for its second player before the player is told how to start one:
    /// one who is there would have begun it by then.
    static constexpr std::chrono::seconds BeforeTellingHowToJoin{1};

    explicit FightWait(Clock::time_point start) : m_Since(start), m_Now(start) {}

    /// Once a frame. Once a fight has ended, with its result, nothing is waited for.
    void Watch(const FightComponent* fight, bool hasFightEnded, Clock::time_point now);

    bool IsFighting() const { return m_IsFighting; }
    /// A fight for two that has loaded, and waits for its second player to begin.
    bool IsWaitingForAPartner() const { return m_PartnerSince.has_value(); }
    /// Has waited longer than `Longest` since the start, or since it found its fight lost.
    bool IsOverdue() const { return !m_IsFighting && !m_HasFightEnded && m_Now - m_Since > Longest; }
    /// True once, when the first wait for a second player has lasted `BeforeTellingHowToJoin`.
    bool ShouldTellHowToJoin();

private:
    Clock::time_point m_Since;
    Clock::time_point m_Now;
    std::optional<Clock::time_point> m_PartnerSince;
    bool m_IsFighting = false;
    bool m_HasFightEnded = false;
    bool m_HasToldHowToJoin = false;
};

}  // namespace tavro
