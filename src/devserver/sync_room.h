#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "devserver/relay_messages.pb.h"
#include "fight/framework/records/fight_limits.h"

namespace tavro {

/// What a varint of Protocol Buffers takes for `value`.
constexpr size_t VarintBytes(uint64_t value) { return value < 0x80 ? 1 : 1 + VarintBytes(value >> 7); }

/// One fight for two: it gathers the players' inputs into a frame for every tick. It knows nothing of sockets, nor of
/// the fight's rules. A player who leaves frees a seat, and whoever asks for it next takes it and catches up; the last
/// to leave ends it. Those who ask for a seat while both are taken are told so and wait, and take the seats in the
/// order that they asked, once the fight has ended or before it begins, if they say that they wait. Whoever holds the
/// other seat is told when a player leaves, and whoever says that it waits is answered.
class SyncRoom {
public:
    using ClientId = int32_t;
    using Sender = std::function<void(ClientId client, RelayMessageId id, std::string body)>;

    /// Frames are made for the ticks of the longest fight, and no more, so that a client that never leaves cannot
    /// fill the memory, and missed frames are never more than the client takes.
    static constexpr int32_t MostFrames = FightLimits::Frames.Most;
    /// How often a player speaks when it has nothing else to say: while it waits, for a seat or for the other to load,
    /// it says so, and once its fight runs, it pings.
    static constexpr std::chrono::milliseconds PlayerSpeaksEvery{300};
    /// Ten times that, which no player that waits is silent for: seats go only to those who wait and have been heard
    /// from within it, so that those who ask and say nothing more never hold one while players wait.
    static constexpr std::chrono::milliseconds LongSilence = 10 * PlayerSpeaksEvery;
    /// The most that a message of missed frames can take: every frame, each a field of a tag and a length, with its
    /// tick and an input of each seat, each a field too: a tick and the seat's index, a move of any value (-1 for none
    /// takes the most), and both skills.
    static constexpr size_t MostMissedFramesBytes = [] {
        const size_t tick = 1 + VarintBytes(FightLimits::Ticks.Most);
        const size_t input = 2 + tick + (1 + VarintBytes(1)) + (1 + VarintBytes(UINT64_MAX)) + 2 * 2;
        return static_cast<size_t>(MostFrames) * (2 + tick + 2 * input);
    }();

    explicit SyncRoom(Sender send) : m_Send(std::move(send)) {}

    /// False when the client should be dropped: it spoke out of turn.
    [[nodiscard]] bool Receive(ClientId client, int32_t messageId, const std::string& body);
    void Leave(ClientId client);
    /// Gives the seats that have come free to those who wait, and sends the frames that have fallen due. Seats freed
    /// together go together: when the room has emptied, those who wait begin a fight of their own.
    void Advance(std::chrono::milliseconds elapsed);

    bool IsSeated(ClientId client) const { return FindSeat(client) != nullptr; }
    /// Whether the client has asked for a seat and waits for one.
    bool IsQueued(ClientId client) const;
    /// Whether the client holds a seat that someone waits on: a client for a seat, or, before the fight begins, a
    /// partner who has loaded while this one has not.
    bool IsWaitedFor(ClientId client) const;
    /// Whether the client holds a seat in a fight that has not begun, and has yet to load it.
    bool IsLoading(ClientId client) const;
    /// Whether the client has loaded a fight that has not begun: it may be silent while it waits for the other.
    bool IsWaitingToStart(ClientId client) const;
    /// Whether the client holds a seat in a fight that runs, and so is sent its frames.
    bool IsInFight(ClientId client) const;
    int32_t FramesSent() const { return static_cast<int32_t>(m_Frames.size()); }
    std::optional<ClientId> ClientInLastSeat() const { return m_Seats.back().Client; }

private:
    struct Seat {
        std::optional<ClientId> Client;
        bool HasLoaded = false;
        std::optional<PBFightInput> Input;  ///< For the next frame.
        int64_t FreedAfter = 0;             ///< The asks made before it was last freed.
    };
    struct Waiter {
        ClientId Client;
        int64_t Asked;  ///< Which ask it was.
        std::chrono::milliseconds LastHeard;
        bool IsTold = false;
    };

    /// With no client, the first empty seat.
    const Seat* FindSeat(std::optional<ClientId> client) const;
    Seat* FindSeat(std::optional<ClientId> client);
    void SeatWaiters();
    void Give(Seat& seat, ClientId client);
    void TakeProgress(Seat& seat, const CSLoadingProgress& message);
    void TakeInput(Seat& seat, const CSUploadFightInput& message);
    void AnswerPing(Seat& seat, const CSSyncPing& message);
    void ResendFrames(Seat& seat, const CSGetMissedFrames& message);
    void TellOfLeaving(const Seat& emptied);
    void SendNextFrame();
    void Broadcast(RelayMessageId id, const std::string& body);

    Sender m_Send;
    std::array<Seat, 2> m_Seats;
    std::deque<Waiter> m_Queue;  ///< The first to ask first.
    int64_t m_Asks = 0;
    std::chrono::milliseconds m_Now{0};                     ///< The sum of what `Advance` was given.
    std::optional<std::chrono::milliseconds> m_SinceStart;  ///< None until everyone has loaded.
    std::vector<PBServerFrame> m_Frames;
};

}  // namespace tavro
