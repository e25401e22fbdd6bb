/*
 * Checks the order in which the framework wakes, updates and frees its components, and the
 * behaviour of the event bus, the pools and the setting store. Most tests have components or
 * handlers write words into a `Journal` and then compare the whole sequence, so a step that is
 * missing, doubled or out of place shows up. Events made by `Note` come from a reference pool and
 * go to the bus either queued, by `Fire`, or at once, by `FireNow`. Time passes only when a test
 * runs frames.
 */
#include "core/file.h"
#include "platform/framework/base_component.h"
#include "platform/framework/network/web_client.h"
#include "platform/framework/object_pool.h"
#include "platform/framework/procedure_machine.h"
#include "platform/framework/resources/resource_manager.h"
#include "platform/framework/setting_store.h"
#include "support/client/framework_run.h"
#include "support/expectations.h"
#include "support/log_capture.h"
#include "support/test_files.h"

namespace tavro {
namespace {

using testing::ElementsAre;
using Journal = std::vector<std::string>;

struct NoteEvent : EventOf<NoteEvent> {
    std::string Text;
    // Lets a test see, through a weak pointer, when the event has let go of what it carries.
    std::shared_ptr<int> Cargo;
};

Pooled<NoteEvent> Note(std::string text, std::shared_ptr<int> cargo = nullptr) {
    auto event = NoteEvent::Acquire();
    event->Text = std::move(text);
    event->Cargo = std::move(cargo);
    return event;
}

// Writes down each stage of its life. Its destructor writes too, so the journal must outlive the
// framework that owns the component.
struct Diarist : AppComponent {
    Diarist(Journal& journal, std::string name) : Entries(journal), Name(std::move(name)) {}
    ~Diarist() override { Entries.push_back("free " + Name); }
    void OnAwake() override { Entries.push_back("wake " + Name); }
    void OnStart() override { Entries.push_back("start " + Name); }
    void OnUpdate(const FrameTime&) override { Entries.push_back("update " + Name); }
    void OnDestroy() override { Entries.push_back("end " + Name); }

    Journal& Entries;
    std::string Name;
};

struct Playing : Procedure {
    explicit Playing(Journal& journal) : Entries(journal) {}
    void OnEnter() override { Entries.push_back("enter playing"); }
    void OnLeave() override { Entries.push_back("leave playing"); }

    Journal& Entries;
};

struct Launching : Procedure {
    explicit Launching(Journal& journal) : Entries(journal) {}
    void OnEnter() override { Entries.push_back("enter launching"); }
    // Asks for the change on its first update, so one frame is enough to get from launching to
    // playing.
    void OnUpdate(const FrameTime&) override { ChangeState<Playing>(); }
    void OnLeave() override { Entries.push_back("leave launching"); }

    Journal& Entries;
};

TEST(Framework, RunsComponentsAndProceduresInOrder) {
    Journal journal;
    {
        FrameworkRun run;
        EXPECT_EQ(run.Framework.Find<Diarist>(), nullptr);
        run.Framework.Add<Diarist>(journal, "a");
        run.Framework.Add<Diarist>(journal, "b");
        run.Get<ProcedureMachine>().Add<Launching>(journal);
        run.Get<ProcedureMachine>().Add<Playing>(journal);
        run.Framework.Start();
        run.RunFrames(1);
        EXPECT_TRUE(run.Get<ProcedureMachine>().IsIn<Playing>());
    }
    // Up to the first update all goes in the order of adding, and the procedure changes before the
    // components update. The end runs backwards: the procedure leaves, b ends before a, and
    // neither is freed until both have ended.
    EXPECT_THAT(journal, ElementsAre("wake a", "wake b", "start a", "start b", "enter launching", "leave launching",
                                     "enter playing", "update a", "update b", "leave playing", "end b", "end a",
                                     "free b", "free a"));
}

TEST(Framework, FinishesTheFrameBeforeARestart) {
    Journal journal;
    FrameworkRun run;
    run.Framework.Add<Diarist>(journal, "a");
    run.Framework.Start();
    // Runs inside a frame, before the components update. That "update a" is still written shows
    // that the restart waits for the frame to end.
    run.Engine.Scheduler.NextFrame([&] { run.Framework.Restart(); });

    EXPECT_EQ(run.Engine.Run(), RunState::Restarting);
    EXPECT_THAT(journal, ElementsAre("wake a", "start a", "update a"));
}

TEST(Framework, LetsGoOfEverythingBeforeAnyComponentIsFreed) {
    struct Witness : AppComponent {
        explicit Witness(std::weak_ptr<int> cargo) : Cargo(std::move(cargo)) {}
        // Checked in the destructor, the last moment at which the framework could still hold the
        // cargo.
        ~Witness() override { EXPECT_TRUE(Cargo.expired()); }
        std::weak_ptr<int> Cargo;
    };
    {
        FrameworkRun run;
        // Declared after `run`, so this local reference goes first. What is left when the
        // components are freed can only be held by the framework.
        const auto cargo = std::make_shared<int>();
        run.Framework.Add<Witness>(cargo);
        run.Framework.Start();
        // The handler, the queued event, the request and the load each hold the cargo. No frame is
        // run, so none of them gets to finish, and the handlers must be dropped without being
        // called.
        run.Get<EventBus>().Subscribe<NoteEvent>([cargo](const NoteEvent&) { FAIL(); }).Detach();
        run.Get<EventBus>().Fire(nullptr, Note("late", cargo));
        run.Get<WebClient>().Get("http://127.0.0.1:1/", cargo);
        run.Get<ResourceManager>().LoadBinary("a", [cargo](const std::string&) { FAIL(); });
    }
    EXPECT_EQ(Framework::Current(), nullptr);
    // A second framework can be made once the first is gone, and becomes the current one.
    FrameworkRun next;
    EXPECT_EQ(Framework::Current(), &next.Framework);
}

TEST(Framework, GivesTheLogBackWhenTheRunEnds) {
    struct Prefixer : ILogHelper {
        void Log(LogLevel level, std::string_view message) override {
            Framework::Current()->Get<BaseComponent>().WriteToOuterLog(level, Format("> {0}", message));
        }
    };
    // Made before the run, so that it is the outer log to which the helper passes its messages,
    // and the one that must be back in place afterwards.
    const LogCapture log;
    {
        FrameworkRun run;
        run.Get<BaseComponent>().SetLogHelper(std::make_shared<Prefixer>());
        Log::Info("during");
    }
    Log::Info("after");
    EXPECT_THAT(log.Messages(LogLevel::Info), ElementsAre("> during", "after"));
}

TEST(EventBus, QueuedEventsWaitForTheFrameAndThoseTheyFireForTheNext) {
    FrameworkRun run;
    auto& events = run.Get<EventBus>();
    Journal journal;
    const Subscription listening = events.Subscribe<NoteEvent>([&](const NoteEvent& event) {
        journal.push_back(event.Text);
        // Fired while the queue is being delivered, so it waits for the next frame. Delivered in
        // the same one, an event that fires another could keep the frame from ending.
        if (event.Text == "first") events.Fire(nullptr, Note("echo"));
    });

    events.Fire(nullptr, Note("first"));
    events.Fire(nullptr, Note("second"));
    events.FireNow(nullptr, Note("now"));
    EXPECT_THAT(journal, ElementsAre("now"));
    run.RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("now", "first", "second"));
    run.RunFrames(1);
    EXPECT_EQ(journal.back(), "echo");
}

TEST(EventBus, SurvivesHandlersThatUnsubscribeSubscribeAndThrow) {
    const LogCapture log;
    FrameworkRun run;
    auto& events = run.Get<EventBus>();
    Journal journal;
    const auto writes = [&](std::string name) {
        // Takes the name by value, because the handler outlives this call; the journal lives as
        // long as the test.
        return [&journal, name](const NoteEvent&) { journal.push_back(name); };
    };
    // Declared ahead of the handler, which refers to all three, its own subscription included.
    Subscription meddler, victim, newcomer;
    meddler = events.Subscribe<NoteEvent>([&](const NoteEvent&) {
        meddler.Cancel();
        victim.Cancel();
        newcomer = events.Subscribe<NoteEvent>(writes("newcomer"));
        throw DataError("meddled");
    });
    victim = events.Subscribe<NoteEvent>(writes("victim"));
    const Subscription bystander = events.Subscribe<NoteEvent>(writes("bystander"));

    events.FireNow(nullptr, Note(""));
    events.FireNow(nullptr, Note(""));
    // The first event reaches the meddler and the bystander: the victim was cancelled before its
    // turn, and the newcomer joined too late. The second reaches the bystander and then the
    // newcomer. The exception cost one logged error and stopped no other handler.
    EXPECT_THAT(journal, ElementsAre("bystander", "bystander", "newcomer"));
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);
}

TEST(ReferencePool, HandsAReleasedObjectOutAgainCleared) {
    auto used = Note("used");
    // Kept only to compare addresses; after the reset the object belongs to the pool.
    const NoteEvent* const released = used.get();
    used.reset();

    const auto reused = NoteEvent::Acquire();
    EXPECT_EQ(reused.get(), released);
    EXPECT_EQ(reused->Text, "");
    EXPECT_NE(NoteEvent::EventId(), WebRequestFailedEvent::EventId());
}

TEST(ObjectPool, TrimsTheOldestByCapacityAndThenByAge) {
    struct Thing : PooledObject {
        Thing(Journal& released, std::string name) : Released(released) { Name = std::move(name); }
        void Release() override { Released.push_back(Name); }
        Journal& Released;
    };
    Journal released;
    FrameworkRun run;
    run.Framework.Start();
    ObjectPool& pool =
        run.Get<ObjectPools>().CreatePool("things", {.AutoReleaseInterval = 4, .Capacity = 2, .ExpireTime = 6});
    for (const char* name : {"z", "y", "x", "w"}) {
        pool.Unspawn(std::make_shared<Thing>(released, name));
        // Puts z, y, x and w back at times 0, 1, 2 and 3, one time unit a frame. No frame follows
        // w, so the first trim, due at 4, has not happened yet.
        if (pool.UnusedCount() < 4) run.RunFrames(1, 1);
    }
    // The only w is now in use, so a second request finds none, and trimming must leave it alone.
    EXPECT_NE(pool.Spawn("w"), nullptr);
    EXPECT_EQ(pool.Spawn("w"), nullptr);

    run.RunFrames(1, 1);
    // At time 4 three objects are unused and two may stay, so the oldest goes. None has reached
    // the age of 6.
    EXPECT_THAT(released, ElementsAre("z"));
    run.RunFrames(3, 1);
    // At time 7 y is 6 old, but the next trim is not due before 8.
    EXPECT_THAT(released, ElementsAre("z"));
    run.RunFrames(1, 1);
    // At time 8 y is 7 old and x is 6, which is enough to expire.
    EXPECT_THAT(released, ElementsAre("z", "y", "x"));
}

TEST(SettingStore, KeepsValuesFromOneRunToTheNext) {
    const TemporaryFolder folder;
    const FrameworkSettings settings{.SettingsFile = folder / "settings.json"};
    {
        FrameworkRun run(settings);
        auto& store = run.Get<SettingStore>();
        store.SetBool("flag", false);
        store.SetFloat("ratio", 0.1f);
        store.SetString("name", "勇者 \"one\"");
        store.SetInt("gone", 1);
        EXPECT_FALSE(std::filesystem::exists(settings.SettingsFile));
        EXPECT_TRUE(store.Save());
        // Changed after the save, so these two reach the file only if the store saves again when
        // the run ends.
        store.RemoveSetting("gone");
        store.SetInt("count", -7);
    }
    const SettingStore store(settings.SettingsFile);
    EXPECT_FALSE(store.GetBool("flag", true));
    EXPECT_EQ(store.GetFloat("ratio"), 0.1f);
    EXPECT_EQ(store.GetString("name"), "勇者 \"one\"");
    EXPECT_EQ(store.GetInt("count"), -7);
    // A value of another type gives the caller's default, not a conversion or an error.
    EXPECT_EQ(store.GetInt("name", 5), 5);
    EXPECT_FALSE(store.HasSetting("gone"));
}

TEST(SettingStore, WarnsOfAFileThatItCannotReadOrWrite) {
    const LogCapture log;
    const TemporaryFolder folder;
    // Cut off inside the second name. The file is refused as a whole, so even the complete `count`
    // before the cut is not taken.
    WriteFile(folder / "settings.json", R"({"count": "3", "na)");

    EXPECT_FALSE(SettingStore(folder / "settings.json").HasSetting("count"));
    // No file can be made below a path that is itself a plain file.
    EXPECT_FALSE(SettingStore(folder / "settings.json/below").Save());
    EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 2u);
}

}  // namespace
}  // namespace tavro
