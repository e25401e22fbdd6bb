#include "devserver/sync_room.h"

#include <algorithm>
#include <utility>

namespace tavro {
namespace {

constexpr std::chrono::milliseconds TickLength(30);
constexpr int64_t NoMove = -1;

}  // namespace

bool SyncRoom::Receive(ClientId client, int32_t messageId, const std::string& body) {
    Seat* seat = FindSeat(client);
    // Whoever waits, for a seat or for the fight to begin, hears that the relay is still there.
    if (messageId == WAITING) {
        const auto waiter = std::ranges::find(m_Queue, client, &Waiter::Client);
        if (!seat && waiter == m_Queue.end()) return false;
        if (waiter != m_Queue.end()) waiter->LastHeard = m_Now;
        m_Send(client, STILL_HERE, "");
        return true;
    }
    if (!seat) {
        // One that waits for a seat says only that it is still there; anything else before a seat is out of turn,
        // and so is asking twice.
        if (messageId != JOIN || IsQueued(client)) return false;
        // With nobody before it, it takes a free seat at once. Else it waits for its turn, at which it is told why if
        // it still waits.
        ++m_Asks;
        Seat* free = m_Queue.empty() ? FindSeat(std::nullopt) : nullptr;
        if (free) {
            Give(*free, client);
        } else {
            m_Queue.push_back({.Client = client, .Asked = m_Asks, .LastHeard = m_Now});
        }
        return true;
    }

    const auto handleWith = [&]<class Message>(void (SyncRoom::*handler)(Seat&, const Message&)) {
        Message message;
        if (!message.ParseFromString(body)) return false;
        (this->*handler)(*seat, message);
        return true;
    };
    switch (messageId) {
        case LOADING_PROGRESS: return handleWith(&SyncRoom::TakeProgress);
        case UPLOAD_INPUT: return handleWith(&SyncRoom::TakeInput);
        case PING: return handleWith(&SyncRoom::AnswerPing);
        case GET_MISSED_FRAMES: return handleWith(&SyncRoom::ResendFrames);
        default: return false;
    }
}

void SyncRoom::Leave(ClientId client) {
    std::erase_if(m_Queue, [client](const Waiter& waiter) { return waiter.Client == client; });
    if (Seat* seat = FindSeat(client)) {
        *seat = {.FreedAfter = m_Asks};
        TellOfLeaving(*seat);
    }
    if (std::ranges::any_of(m_Seats, [](const Seat& seat) { return seat.Client.has_value(); })) return;
    m_SinceStart.reset();
    m_Frames.clear();
}

bool SyncRoom::IsLoading(ClientId client) const {
    const Seat* seat = FindSeat(client);
    return !m_SinceStart && seat && !seat->HasLoaded;
}

bool SyncRoom::IsWaitingToStart(ClientId client) const {
    const Seat* seat = FindSeat(client);
    return !m_SinceStart && seat && seat->HasLoaded;
}

bool SyncRoom::IsInFight(ClientId client) const { return m_SinceStart && FindSeat(client); }

bool SyncRoom::IsQueued(ClientId client) const {
    return std::ranges::find(m_Queue, client, &Waiter::Client) != m_Queue.end();
}

bool SyncRoom::IsWaitedFor(ClientId client) const {
    const Seat* seat = FindSeat(client);
    if (!seat || IsWaitingToStart(client)) return false;
    const bool isPartnerWaiting = std::ranges::any_of(
        m_Seats, [&](const Seat& other) { return &other != seat && other.Client && IsWaitingToStart(*other.Client); });
    return !m_Queue.empty() || isPartnerWaiting;
}

void SyncRoom::Advance(std::chrono::milliseconds elapsed) {
    m_Now += elapsed;
    SeatWaiters();
    if (!m_SinceStart) return;
    *m_SinceStart += elapsed;
    while (FramesSent() <= *m_SinceStart / TickLength && FramesSent() < MostFrames) SendNextFrame();
}

const SyncRoom::Seat* SyncRoom::FindSeat(std::optional<ClientId> client) const {
    const auto found = std::ranges::find(m_Seats, client, &Seat::Client);
    return found != m_Seats.end() ? &*found : nullptr;
}

SyncRoom::Seat* SyncRoom::FindSeat(std::optional<ClientId> client) {
    return const_cast<Seat*>(std::as_const(*this).FindSeat(client));
}

/// A seat that frees in a fight that runs is kept for one that asks after, as a player whose connection dropped does:
/// those who asked before wait for the fight to end, and never play on from the middle of one, or its end, without
/// having played it. One that has said nothing for long is passed over: it would hold the seat while it seemed to load.
void SyncRoom::SeatWaiters() {
    for (Seat& seat : m_Seats) {
        if (seat.Client) continue;
        const auto mayTake = [&](const Waiter& waiter) {
            const bool isHeard = m_Now - waiter.LastHeard < LongSilence;
            return isHeard && (!m_SinceStart || waiter.Asked > seat.FreedAfter);
        };
        const auto first = std::ranges::find_if(m_Queue, mayTake);
        if (first == m_Queue.end()) continue;
        Give(seat, first->Client);
        m_Queue.erase(first);
    }
    for (Waiter& waiter : m_Queue) {
        if (!std::exchange(waiter.IsTold, true)) m_Send(waiter.Client, SEATS_TAKEN, "");
    }
}

void SyncRoom::Give(Seat& seat, ClientId client) {
    seat.Client = client;
    SCJoined joined;
    joined.set_playerindex(static_cast<int32_t>(&seat - m_Seats.data()));
    joined.set_isrunning(m_SinceStart.has_value());
    m_Send(client, JOINED, joined.SerializeAsString());
}

void SyncRoom::TakeProgress(Seat& seat, const CSLoadingProgress& message) {
    seat.HasLoaded = message.progress() >= 100;
    if (m_SinceStart || !std::ranges::all_of(m_Seats, &Seat::HasLoaded)) return;
    m_SinceStart.emplace(0);
    Broadcast(START, "");
}

/// Of several inputs within one tick, the last move counts and no skill is lost.
void SyncRoom::TakeInput(Seat& seat, const CSUploadFightInput& message) {
    if (!seat.Input) seat.Input.emplace().set_movepos(NoMove);
    const PBFightInput& input = message.input();
    if (input.movepos() != NoMove) seat.Input->set_movepos(input.movepos());
    if (input.assistskill()) seat.Input->set_assistskill(true);
    if (input.dragonskill()) seat.Input->set_dragonskill(true);
}

void SyncRoom::AnswerPing(Seat& seat, const CSSyncPing& message) {
    if (!m_SinceStart) return;
    SCPong pong;
    pong.set_sendmillisecond(message.sendmillisecond());
    pong.set_millisecondssincestart(m_SinceStart->count());
    m_Send(*seat.Client, PONG, pong.SerializeAsString());
}

void SyncRoom::ResendFrames(Seat& seat, const CSGetMissedFrames& message) {
    SCMissedFrames missed;
    missed.mutable_frames()->Add(m_Frames.begin() + std::clamp(message.starttick(), 0, FramesSent()), m_Frames.end());
    m_Send(*seat.Client, MISSED_FRAMES, missed.SerializeAsString());
}

/// So that the one left behind knows why its partner stands still, or why the fight does not begin.
void SyncRoom::TellOfLeaving(const Seat& emptied) {
    SCPartnerLeft left;
    left.set_playerindex(static_cast<int32_t>(&emptied - m_Seats.data()));
    left.set_tick(FramesSent());
    Broadcast(PARTNER_LEFT, left.SerializeAsString());
}

void SyncRoom::SendNextFrame() {
    PBServerFrame frame;
    frame.set_tick(FramesSent());
    for (Seat& seat : m_Seats) {
        if (!seat.Input) continue;
        // Whose input it is goes by the seat, whatever the client claimed.
        seat.Input->set_playerindex(static_cast<int32_t>(&seat - m_Seats.data()));
        seat.Input->set_tick(frame.tick());
        *frame.add_inputs() = *std::exchange(seat.Input, std::nullopt);
    }
    Broadcast(FRAME, frame.SerializeAsString());
    m_Frames.push_back(std::move(frame));
}

void SyncRoom::Broadcast(RelayMessageId id, const std::string& body) {
    for (const Seat& seat : m_Seats) {
        if (seat.Client) m_Send(*seat.Client, id, body);
    }
}

}  // namespace tavro
