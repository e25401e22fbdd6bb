/*
 * Lets scripts subscribe to the event bus, read the events that arrive and fire a few of their
 * own. Subscriptions go through one ScriptSubscriptions list, which the bound functions share and
 * which finds a handler by its event id and function. An event that a script creates travels as an
 * UnfiredEvent until Fire or FireNow takes it out and hands it to the bus. The remaining functions
 * bind the event classes by theme, each with its EventId and the properties that a handler may
 * read.
 */
#include <algorithm>

#include "fight/entities/enemy_entity.h"
#include "hotupdate/bindings/bindings.h"
#include "platform/framework/event_bus.h"
#include "platform/framework/network/downloader.h"
#include "platform/framework/network/tcp_channel.h"
#include "platform/framework/network/web_client.h"
#include "presentation/fight_events.h"

namespace tavro {
namespace {

/// A script's handlers, which it names by event id and function. They end with its domain.
class ScriptSubscriptions {
public:
    bool Has(int32_t eventId, const ScriptValue& handler) { return Find(eventId, handler) != m_Entries.end(); }

    void Add(EventBus& bus, int32_t eventId, const ScriptValue& handler) {
        // Both checks come before Subscribe, so a refused call leaves the bus and the list as they
        // were.
        if (handler.Kind() != ScriptKind::Function) throw ArgumentError("a handler must be a function");
        // A pair of id and function stands for one entry at most, so a single Remove is enough to
        // end it. The same function may still handle several events: added for ids 5 and 6 it
        // makes two entries, but added twice for 5 it raises.
        if (Has(eventId, handler)) throw InvalidOperationError("this function handles that event already");
        // The entry keeps the script's own function beside the converted one that the bus calls,
        // because Find compares against the former.
        m_Entries.push_back({eventId, handler, bus.Subscribe(eventId, handler.As<EventBus::Handler>())});
    }

    void Remove(int32_t eventId, const ScriptValue& handler) {
        // The bus is not called here: erasing the entry destroys its Subscription, and that ends
        // the handling. A pair that was never added is ignored.
        if (const auto entry = Find(eventId, handler); entry != m_Entries.end()) m_Entries.erase(entry);
    }

private:
    struct Entry {
        int32_t EventId;
        ScriptValue Handler;
        // Owns the link to the bus, so the handler stays subscribed for as long as the entry is in
        // the list.
        Subscription Connection;
    };

    std::vector<Entry>::iterator Find(int32_t eventId, const ScriptValue& handler) {
        return std::ranges::find_if(
            m_Entries, [&](const Entry& entry) { return entry.EventId == eventId && entry.Handler == handler; });
    }

    std::vector<Entry> m_Entries;
};

/// An event that a script has created, until it is fired.
struct UnfiredEvent {
    // Moving the event out leaves this object empty, and that emptiness is what marks it as fired.
    // A second Take therefore raises instead of handing the bus an empty event.
    Pooled<EventArgs> Take() {
        if (!Event) throw InvalidOperationError("this event has been fired already");
        return std::move(Event);
    }

    Pooled<EventArgs> Event;
};

// Event and Parameters are deduced from the Create function that is passed in, so the lambda has
// the same parameter list and the binder can convert a script's arguments by it. The result is
// wrapped, so the script holds an UnfiredEvent and not the event itself.
template <class Event, class... Parameters>
auto Creator(Pooled<Event> (*create)(Parameters...)) {
    return [create](Parameters... arguments) { return UnfiredEvent{create(arguments...)}; };
}

// Returns the binder so that callers can chain their properties. The EventId constant is the id
// that a script passes to Subscribe, Unsubscribe and Check.
template <class Event>
ClassBinder<Event> BindEvent(ScriptDomain& domain, std::string_view name) {
    return domain.Bind<Event>(name).template Base<EventArgs>().Constant("EventId", Event::EventId());
}

void BindBus(ScriptDomain& domain) {
    using Handler = const ScriptValue&;
    // Each lambda that captures the list shares its ownership, so it lives until the last of those
    // bound functions is gone. It is one list for the domain: Unsubscribe and Check look only at
    // the id and the function, not at the bus they are called on.
    const auto handlers = std::make_shared<ScriptSubscriptions>();
    domain.Bind<EventBus>("EventBus")
        .Method("Subscribe", [=](EventBus& bus, int32_t id, Handler handler) { handlers->Add(bus, id, handler); })
        .Method("Unsubscribe", [=](EventBus&, int32_t id, Handler handler) { handlers->Remove(id, handler); })
        .Method("Check", [=](EventBus&, int32_t id, Handler handler) { return handlers->Has(id, handler); })
        .Method("Fire", [](EventBus& bus, UnfiredEvent& event) { bus.Fire(nullptr, event.Take()); })
        .Method("FireNow", [](EventBus& bus, UnfiredEvent& event) { bus.FireNow(nullptr, event.Take()); });

    domain.Bind<EventArgs>("EventArgs").Property("Id", &EventArgs::Id);
    // Bound without members: a script can only hold such an event and pass it to Fire or FireNow.
    domain.Bind<UnfiredEvent>("UnfiredEvent");
}

// These events have no Create, so scripts can receive them but not make them.
void BindChannelEvents(ScriptDomain& domain) {
    BindEvent<ChannelConnectedEvent>(domain, "ChannelConnectedEvent")
        .Property("Channel", &ChannelConnectedEvent::Channel);
    BindEvent<ChannelClosedEvent>(domain, "ChannelClosedEvent").Property("Channel", &ChannelClosedEvent::Channel);
    BindEvent<ChannelCustomErrorEvent>(domain, "ChannelCustomErrorEvent")
        .Property("Channel", &ChannelCustomErrorEvent::Channel);
    BindEvent<ChannelMissedHeartBeatEvent>(domain, "ChannelMissedHeartBeatEvent")
        .Property("Channel", &ChannelMissedHeartBeatEvent::Channel)
        .Property("MissCount", &ChannelMissedHeartBeatEvent::MissCount);
    BindEvent<ChannelErrorEvent>(domain, "ChannelErrorEvent")
        .Property("Channel", &ChannelErrorEvent::Channel)
        .Property("ErrorCode", &ChannelErrorEvent::ErrorCode)
        .Property("ErrorMessage", &ChannelErrorEvent::ErrorMessage);
    domain.BindEnums<ChannelError>();
}

// The success and the failure of a request carry the same address property, Uri for web requests
// and DownloadUri for downloads, so a handler can match either outcome to what was asked for.
void BindRequestEvents(ScriptDomain& domain) {
    BindEvent<WebRequestSucceededEvent>(domain, "WebRequestSucceededEvent")
        .Property("Uri", &WebRequestSucceededEvent::Uri)
        .Property("ResponseBytes", &WebRequestSucceededEvent::ResponseBytes);
    BindEvent<WebRequestFailedEvent>(domain, "WebRequestFailedEvent")
        .Property("Uri", &WebRequestFailedEvent::Uri)
        .Property("ErrorMessage", &WebRequestFailedEvent::ErrorMessage);
    BindEvent<DownloadSucceededEvent>(domain, "DownloadSucceededEvent")
        .Property("DownloadPath", &DownloadSucceededEvent::DownloadPath)
        .Property("DownloadUri", &DownloadSucceededEvent::DownloadUri);
    BindEvent<DownloadFailedEvent>(domain, "DownloadFailedEvent")
        .Property("DownloadUri", &DownloadFailedEvent::DownloadUri)
        .Property("ErrorMessage", &DownloadFailedEvent::ErrorMessage);
}

void BindShellEvents(ScriptDomain& domain) {
    // This event and the next have no properties of their own; a handler learns only that they
    // happened.
    BindEvent<CustomGLoaderSuccessEventArgs>(domain, "CustomGLoaderSuccessEventArgs");
    BindEvent<LoadGameConfigFinishEventArgs>(domain, "LoadGameConfigFinishEventArgs");
    BindEvent<HandlePacketEventArgs>(domain, "HandlePacketEventArgs")
        .Property("Channel", &HandlePacketEventArgs::Channel)
        .Property("MessageId", &HandlePacketEventArgs::MessageId)
        .Property("Sequence", &HandlePacketEventArgs::Sequence)
        .Property("Message", &HandlePacketEventArgs::Message);
    // Create gives an UnfiredEvent, which lacks the properties bound here. Message can be read
    // only from the event that a handler receives.
    BindEvent<ReceiveLogoutEventArgs>(domain, "ReceiveLogoutEventArgs")
        .Static("Create", Creator(&ReceiveLogoutEventArgs::Create))
        .Property("Message", &ReceiveLogoutEventArgs::Message);
}

void BindFightCourseEvents(ScriptDomain& domain) {
    // One of the events that a script may fire itself, with Create taking the same arguments as
    // the native function.
    BindEvent<LevelLoadProgressEventArgs>(domain, "LevelLoadProgressEventArgs")
        .Static("Create", Creator(&LevelLoadProgressEventArgs::Create))
        .Property("Progress", &LevelLoadProgressEventArgs::Progress);
    BindEvent<LevelStartSimulateEventArgs>(domain, "LevelStartSimulateEventArgs");
    BindEvent<LevelReconnectFinishEventArgs>(domain, "LevelReconnectFinishEventArgs");
    BindEvent<FightVictoryEventArgs>(domain, "FightVictoryEventArgs")
        .Property("ChangeSpeed", &FightVictoryEventArgs::ChangeSpeed)
        .Property("ShowVictory", &FightVictoryEventArgs::ShowVictory);
    BindEvent<FightEndEventArgs>(domain, "FightEndEventArgs").Property("VictoryTeam", &FightEndEventArgs::VictoryTeam);
}

void BindActorEvents(ScriptDomain& domain) {
    BindEvent<BossActiveEventArgs>(domain, "BossActiveEventArgs")
        .Property("BossEntity", &BossActiveEventArgs::BossEntity)
        .Property("BossViewId", &BossActiveEventArgs::BossViewId);
    BindEvent<BossBerserkEventArgs>(domain, "BossBerserkEventArgs").Property("Delay", &BossBerserkEventArgs::Delay);
    BindEvent<BossDieEventArgs>(domain, "BossDieEventArgs").Property("EnemyEntity", &BossDieEventArgs::EnemyEntity);
    BindEvent<HeroDieEventArgs>(domain, "HeroDieEventArgs")
        .Property("Source", &HeroDieEventArgs::Source)
        .Property("Target", &HeroDieEventArgs::Target);
    BindEvent<ReleaseAssistSkillEventArgs>(domain, "ReleaseAssistSkillEventArgs")
        .Property("SkillId", &ReleaseAssistSkillEventArgs::SkillId)
        .Property("EntityTeam", &ReleaseAssistSkillEventArgs::EntityTeam);
    BindEvent<ReleaseUltraSkillEventArgs>(domain, "ReleaseUltraSkillEventArgs")
        .Property("Entity", &ReleaseUltraSkillEventArgs::Entity);
    BindEvent<ScoreMatchGetScoreEventArgs>(domain, "ScoreMatchGetScoreEventArgs")
        .Property("EnemyEntity", &ScoreMatchGetScoreEventArgs::EnemyEntity)
        .Property("PlayerId", &ScoreMatchGetScoreEventArgs::PlayerId);
}

void BindShowEvents(ScriptDomain& domain) {
    BindEvent<PlayLootAnimEventArgs>(domain, "PlayLootAnimEventArgs")
        .Property("PropId", &PlayLootAnimEventArgs::PropId)
        .Property("LootPos", &PlayLootAnimEventArgs::LootPos);
    BindEvent<ShowFightTalkEventArgs>(domain, "ShowFightTalkEventArgs")
        .Property("Key", &ShowFightTalkEventArgs::Key)
        .Property("Entity", &ShowFightTalkEventArgs::Entity);
    BindEvent<ShowFightTipEventArgs>(domain, "ShowFightTipEventArgs").Property("TipId", &ShowFightTipEventArgs::TipId);
    BindEvent<ShowSpineAnimEventArgs>(domain, "ShowSpineAnimEventArgs")
        .Property("SpineId", &ShowSpineAnimEventArgs::SpineId);
    BindEvent<ShowWarningEventArgs>(domain, "ShowWarningEventArgs");
    BindEvent<UpdateSlideSkewPosEventArgs>(domain, "UpdateSlideSkewPosEventArgs")
        .Property("Pos", &UpdateSlideSkewPosEventArgs::Pos);
}

}  // namespace

// BindBus binds EventArgs, the base that BindEvent names for every event in the functions after
// it.
void BindEvents(ScriptDomain& domain) {
    BindBus(domain);
    BindChannelEvents(domain);
    BindRequestEvents(domain);
    BindShellEvents(domain);
    BindFightCourseEvents(domain);
    BindActorEvents(domain);
    BindShowEvents(domain);
}

}  // namespace tavro
