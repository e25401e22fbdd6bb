/*
 * Binds C++ types into a Lua domain, runs short scripts against them and checks results, error
 * texts and lifetimes. Each test starts with a fresh domain that knows a number type, two counters
 * related by inheritance and the sample records. Objects reach scripts by value, by reference or
 * through a shared_ptr, and several tests ask how long a handle or callback stays usable after the
 * call, coroutine or domain it came from.
 */
#include "platform/script/script_domain.h"

#include "core/deep_copy.h"
#include "support/expectations.h"
#include "support/sample_records.h"

namespace tavro {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

struct Counter {
    // Makes the type polymorphic, so a Tally passed as shared_ptr<Counter> can be recognised as a
    // Tally and a script can read its Label.
    virtual ~Counter() = default;
    // The narrow parameter gives the binding a range to enforce: 32768 is refused rather than
    // wrapped to -32768.
    int32_t Add(int16_t amount) { return Total += amount; }

    int32_t Total = 0;
    std::function<void(int32_t)> OnChange;
};

struct Tally : Counter {
    std::string Label = "tally";
    Counter Inner;
};

class Script : public ::testing::Test {
protected:
    Script() {
        Domain->Bind<LFloat>("LFloat")
            .ByValue()
            .ConvertFrom<int32_t>([](int32_t units) { return LFloat(units); })
            .Method("__mul", [](LFloat a, int32_t n) { return a * n; })
            .Method("__mul", [](LFloat a, LFloat b) { return a * b; })
            .Method("__eq", [](LFloat a, LFloat b) { return a == b; })
            .Method("ToString", &LFloat::ToString)
            .Constant("half", LFloat::half);
        Domain->Bind<Counter>("Counter")
            .Constructor<>()
            .Method("Add", &Counter::Add)
            .Field("Total", &Counter::Total)
            .Field("OnChange", &Counter::OnChange);
        Domain->Bind<Tally>("Tally")
            .Base<Counter>()
            .Constructor<>()
            .Property("Label", &Tally::Label)
            .Property("Inner", &Tally::Inner);
        Domain->BindRecords<Zoo>();
    }

    // Optional so that a test can destroy the domain while a script or a callback is still around.
    std::optional<ScriptDomain> Domain{std::in_place};
};

TEST_F(Script, CallsMembersOverloadsAndOperators) {
    // Adding 3 to 4 gives 7 from c, and the Counter inside it gives 1, since Inner is changed in
    // place and not as a copy.
    EXPECT_EQ(Domain->Run<int>("local c = Tally.new(); c.Total = 4; c.Inner:Add(1); return c:Add(3) + c.Inner.Total"),
              8);
    EXPECT_EQ(Domain->Run<std::string>("return tostring(3 * LFloat.half * LFloat.half * 2)"), "1.5");
    EXPECT_TRUE(Domain->Run<bool>("return LFloat.half * 2 == 2 * LFloat.half and LFloat.half ~= Counter.new()"));

    const std::shared_ptr<Counter> asBase = std::make_shared<Tally>();
    EXPECT_EQ(Domain->Run("return function(c) return c.Label end").Call<std::string>(asBase), "tally");
}

TEST_F(Script, MisuseIsAnErrorWithATraceback) {
    // Text is not taken for a number, as Lua's own arithmetic would. 1 << 31 is 2147483648, one
    // more than an int32_t holds. A plain table does not say which kind of Animal it means, and
    // one that contains itself is stopped by a limit on depth. The + 1 keeps the recursion from
    // being a tail call, which would never fill the stack.
    const std::pair<std::string, std::string> cases[] = {
        {"Counter.new():Add('1')", "Counter.Add: expected an integer, got string"},
        {"Counter.new():Add(32768)", "32768 lies outside -32768 .. 32767"},
        {"Counter.new():Add()", "got nil"},
        {"Counter.new():Add(1, 2)", "too many arguments"},
        {"Counter.new().Add(Zoo.new(), 1)", "expected Counter, got Zoo"},
        {"Tally.new().Label = 'x'", "Tally.Label cannot be written"},
        {"return Counter.new().Totl", "Counter has no member 'Totl'"},
        {"return Mood.Happy", "Mood has no member 'Happy'"},
        {"return LFloat.half * 'x'", "no form of it takes these arguments"},
        {"LFloat.half._val = 1", "this LFloat cannot be changed"},
        {"Zoo.new{Paths = {{1 << 31}}}", "does not fit in 32 bits"},
        {"Zoo.new{Animals = {{}}}", "expected Animal, got table"},
        {"Zoo.new{Animals = {Wolf.new()}}.Animals[1].Mood = 1", "this Wolf cannot be changed"},
        {"local w = {}; w.Cubs = {w}; Wolf.new(w)", "nested more than"},
        {"getmetatable(Counter.new()).__gc = nil", "attempt to index a boolean"},
        {"io.open('x')", "attempt to index a nil value"},
        {"assert(load('\\27Lua'))", "attempt to load a binary chunk"},
        {"local function f() return f() + 1 end f()", "stack overflow"},
    };
    for (const auto& [source, message] : cases) {
        SCOPED_TRACE(source);
        // Each source runs twice in the same domain, once for its message and once for its
        // traceback, so an error, even a stack overflow, must leave the domain usable.
        EXPECT_ERROR(Domain->Run(source), ScriptError, message);
        EXPECT_ERROR(Domain->Run(source), ScriptError, "stack traceback:");
    }
}

TEST_F(Script, BuildsRecordsFromTablesAndLiveViews) {
    // Prices[8] goes in as a converted integer and out again with nil, and _val sets the raw
    // value, where 1 means 0.001. An empty place among the animals is written as false, since nil
    // would end the list. The handle first must still reach its list after growth has moved it, so
    // that path ends as 1, 2.
    const Zoo zoo = Domain->Run<Zoo>(R"(
        local zoo = Zoo.new{Seed = -1, Gate = {_x = 1500, _y = -2}, Moods = {Mood.Furious, 9}, Mascot = {}}
        zoo.Open = true
        zoo.Prices[7] = LFloat.half * 5
        zoo.Prices[8] = 1
        zoo.Prices[-3] = {_val = 1}
        zoo.Prices[8] = nil
        zoo.Animals = {Wolf.new{Mood = Mood.Angry, Cubs = {{}}}, false}
        zoo.Animals:Add(Parrot.new{Words = {"嗨"}})
        zoo.Paths:Add{1}
        local first = zoo.Paths[1]
        for i = 2, 50 do zoo.Paths[i] = {} end  -- Moves the first.
        first:Add(2)
        while #zoo.Paths > 2 do zoo.Paths:RemoveAt(3) end
        zoo.Mascot.Words:Add("hello")
        return zoo
    )");
    EXPECT_TRUE(DeepEquals(zoo, MakeZoo()));

    const ScriptValue walk = Domain->Run(R"(return function(zoo)
        local seen = {}
        for key, price in pairs(zoo.Prices) do seen[#seen + 1] = key .. "=" .. tostring(price) end
        for _, animal in ipairs(zoo.Animals) do seen[#seen + 1] = tostring(animal) end
        return seen
    end)");
    EXPECT_THAT(walk.Call<std::vector<std::string>>(zoo), ElementsAre("7=2.5", "-3=0.001", "Wolf", "false", "Parrot"));
}

TEST_F(Script, AHandleOutlivesItsObjectOnlyAsAnError) {
    const ScriptValue keep = Domain->Run("return function(tally) kept = tally.Inner; return kept.Total end");
    Tally lent;
    EXPECT_EQ(keep.Call<int>(lent), 0);
    // A plain reference is lent for one call; the handle kept from it turns into an error once the
    // call has returned.
    EXPECT_ERROR(Domain->Run("return kept.Total"), ScriptError, "this Counter is gone");

    // With shared ownership the handle to Inner keeps the whole Tally alive, though C++ holds no
    // other pointer to it.
    keep.Call(std::make_shared<Tally>());
    EXPECT_EQ(Domain->Run<int>("collectgarbage(); return kept:Add(2)"), 2);

    bool isUsable = true;
    // Binding the name again adds to the type. With a hold, IsUsable decides instead of the end of
    // the call, so lent stays reachable until the flag falls.
    Domain->Bind<Counter>("Counter").Hold([&](Counter&) { return ScriptHold{.IsUsable = [&] { return isUsable; }}; });
    keep.Call(lent);
    EXPECT_EQ(Domain->Run<int>("return kept:Add(2)"), 2);
    isUsable = false;
    EXPECT_ERROR(Domain->Run("kept:Add(2)"), ScriptError, "is gone");

    EXPECT_ERROR(Domain->Run("local z = Zoo.new{Paths = {{}}}; local p = z.Paths[1]; z.Paths:Clear(); p:Add(1)"),
                 ScriptError, "this list is gone");
}

TEST_F(Script, CallbacksSurviveTheirCoroutineAndGoQuietWithTheirDomain) {
    // The callback is made in a coroutine that has ended before C++ calls it, so it must not
    // depend on that coroutine's state.
    const auto counter = Domain->Run<std::shared_ptr<Counter>>(R"(
        local counter = Counter.new()
        coroutine.wrap(function() counter.OnChange = function(n) counter:Add(n) end end)()
        collectgarbage()
        return counter
    )");
    counter->OnChange(5);
    EXPECT_EQ(counter->Total, 5);

    const std::function<void()> close = [&] { Domain.reset(); };
    // The domain is reset from within its own script, which must still finish and return 1. After
    // that the callback does nothing, and Total stays 5.
    EXPECT_EQ(Domain->Run("return function(close) close(); return Counter.new():Add(1) end").Call<int>(close), 1);
    counter->OnChange(5);
    EXPECT_EQ(counter->Total, 5);
}

TEST_F(Script, FindsFunctionsByNameAndParameterCount) {
    const ScriptValue type = Domain->Run("return {Two = function(a, b) end, Any = function(...) end, Text = 'x'}");
    EXPECT_TRUE(type.FindFunction("Two", 2) == type.Get("Two"));
    EXPECT_FALSE(type.FindFunction("Two", 1));
    EXPECT_TRUE(type.FindFunction("Any", 3));
    EXPECT_FALSE(type.FindFunction("Text"));
    EXPECT_EQ(type.Get("Two").Call<std::shared_ptr<Zoo>>(), nullptr);
    EXPECT_ERROR(type.Get("Two").Call<bool>(), ScriptError, "expected true or false, got nil");
}

TEST_F(Script, FreesNothingWhileABoundFunctionRuns) {
    std::weak_ptr<Zoo> watched;
    Domain->Globals().Set("make", std::function([&] {
                              const auto zoo = std::make_shared<Zoo>();
                              watched = zoo;
                              return zoo;
                          }));
    // The collection runs inside a bound function, which may still be using objects that the
    // script has dropped, so the Zoo must outlast that function.
    Domain->Globals().Set("survives", std::function([&](std::function<void()> action) {
                              action();
                              return !watched.expired();
                          }));
    EXPECT_TRUE(Domain->Run<bool>("Made = make() return survives(function() Made = nil collectgarbage() end)"));
    EXPECT_TRUE(watched.expired());
}

TEST_F(Script, TellsWhereTheRunningScriptIs) {
    const std::function<std::string()> where = [&] { return Domain->Traceback(); };
    Domain->Globals().Set("where", where);
    EXPECT_THAT(Domain->Run<std::string>("\nlocal text = where() return text", "game"), HasSubstr("\n\tgame:2:"));
    // The parentheses prevent a tail call, which would take the calling line out of the traceback.
    // The position has to come from the running coroutine, not from the main thread.
    EXPECT_THAT(Domain->Run<std::string>("return coroutine.wrap(function()\n\nreturn (where()) end)()", "game"),
                HasSubstr("game:3:"));
}

}  // namespace
}  // namespace tavro
