/*
 * Runs Lua scripts against the types and services that the client exposes, and checks results,
 * errors and lifetimes from both sides. Start() brings up the client, optionally with a script;
 * Lua() runs a further chunk and Eval() brings a value back to C++. Chunks share state through Lua
 * globals such as Seen, because a local ends with its chunk. Anything that waits for the event
 * queue, a tween or the network needs frames to be run before it is checked.
 */
#include "platform/engine/drawing/camera.h"
#include "platform/engine/scene/node.h"
#include "platform/framework/event_bus.h"
#include "presentation/fight_events.h"
#include "script_test_fixture.h"
#include "support/client/tcp_peer.h"

namespace tavro {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using Texts = std::vector<std::string>;

using Bindings = ScriptTest;

TEST_F(Bindings, ValuesComputeAsTheProgramsOwn) {
    Start();
    // Some of these pin down rounding and order. LFloat counts thousandths and division truncates
    // towards zero, so half of -0.001 is 0. Quaternion.Euler(90, 0, 90) turns about z before x:
    // the x axis goes to y and then to z. Angles come back between 0 and 360, so -20 reads as 340.
    // Dates are taken as UTC, and 29 February 2023 gives nil.
    for (const char* truth : {
             "(LFloat.new(-7) / 2)._val == -3500 and (LFloat.Raw(-1) / 2)._val == 0",
             "LFloat.new(1.5) * 2 == LFloat.new(3) and 1 - LFloat.half == LFloat.half and LFloat.one < 2",
             "LFloat.new(true, 1999):ToInt() == 1 and tostring(LFloat.new(2)) == '2'",
             "(LVector2.new(3, 4) - LVector2.one).y == LFloat.new(3) and 2 * LVector2.one == LVector2.new(2, 2)",
             "LVector2.new(3, 4):ToVector3() == Vector3.new(3, 4)",
             "Vector3.new(1, 2).z == 0 and Vector3.Cross(Vector3.new(1, 0), Vector2.new(0, 1)) == Vector3.new(0, 0, 1)",
             "Vector2.new(3, 4).magnitude == 5 and Vector2.new(1e-6, 0).normalized.x == 0",
             "Vector2.Dot(Vector3.new(1, 2, 9), Vector2.one) == 3 and -Vector2.one / 2 == 0.5 * Vector2.new(-1, -1)",
             "Quaternion.Euler(0, 0, 90) * Vector3.new(1, 0) == Vector3.new(0, 1)",
             "Quaternion.Euler(90, 0, 90) * Vector3.new(1, 0) == Vector3.new(0, 0, 1)",
             "Vector3.Distance(Quaternion.Euler(10, -20, 30).eulerAngles, Vector3.new(10, 340, 30)) < 0.001",
             "math.abs(Quaternion.Angle(Quaternion.identity, Quaternion.Euler(0, 60, 0)) - 60) < 0.001",
             "DateTime.Parse('2024/02/29 13:05').Timestamp == 1709211900 and DateTime.Parse('2023-02-29') == nil",
             "tostring(DateTime.Parse('12/31/1999 23:59:58')) == '12/31/1999 23:59:58'",
         }) {
        EXPECT_TRUE(Eval(truth)) << truth;
    }
}

TEST_F(Bindings, MisuseRaisesAnErrorWithATraceback) {
    Start();
    // Pairs of a script and a part of its error. The numbers sit just past a limit: 1 << 31
    // exceeds a signed 32-bit integer by one, and 65536 an unsigned 16-bit one. The coded stream
    // announces five bytes and holds two.
    const std::pair<const char*, const char*> cases[] = {
        {"Vector2.one.x = 5", "cannot be written"},
        {"GameEntry.Audio:PlaySound('loud')", "expected an integer, got string"},
        {"GameEntry.Audio:PlaySound(1 << 31)", "lies outside"},
        {"GameEntry.Audio.PlaySound(nil, 1)", "got nil"},
        {"PacketBase.new().MessageId = 65536", "lies outside"},
        {"Input.WentDown(1000)", "there is no key"},
        {"GameEntry.Camera.FightCamera.Node:Destroy()", "not below Engine.Root"},
        {"local node = Engine.Root:AddChild('a') node:Destroy() node:Find('')", "this Node is gone"},
        {"GameEntry.GameConfig:HasInfo(Vector2, 1)", "no class of the fight's rows"},
        {"local loop = {} loop[1] = loop JsonMapper.ToJson(loop)", "nested more than"},
        {"CodedInputStream.new('\\5ab'):ReadString()", "ends in the middle"},
        {"GameLogic.new():DoUpdate(0)", "no services"},
        {"DateTime.FromTimestamp(math.maxinteger)", "is no date"},
    };
    // One call raises one error, so each script runs twice to check both the message and the
    // traceback. A script added here must therefore fail in the same way the second time.
    for (const auto& [source, error] : cases) {
        EXPECT_ERROR(Lua(source), ScriptError, error) << source;
        EXPECT_ERROR(Lua(source), ScriptError, "stack traceback") << source;
    }
}

TEST_F(Bindings, JsonCrossesAsTablesOrRecords) {
    Start();
    // A null inside an array becomes false, since nil would leave a hole in the Lua list; a null
    // member simply disappears. On the way back the keys are sorted, and "7" is still a string.
    Lua(R"(Data = JsonMapper.ToObject('{"b": [1, null, 2.5], "a": {"7": true}, "gone": null}'))");
    EXPECT_EQ(Eval<std::string>("JsonMapper.ToJson(Data)"), R"({"a":{"7":true},"b":[1,false,2.5]})");
    // With a class as first argument the result is a record of that type, built from JSON text
    // here and from a plain table in the next check. The raw _x of 1500 stands for 1.5.
    EXPECT_TRUE(Eval(R"(JsonMapper.ToObject(ReplayInfo, '{"data": {"version": 4}}').data.version == 4)"));
    EXPECT_TRUE(Eval("JsonMapper.ToObject(LVector2, {_x = 1500}).x == LFloat.Raw(1500)"));
    EXPECT_EQ(Eval<std::string>("JsonMapper.ToJson{ping = PlayerPing.new{SendTimestamp = 3}}"),
              R"({"ping":{"SendTimestamp":3,"TimeSinceServerStart":0}})");
}

TEST_F(Bindings, HandlersAreSubscribedAndUnsubscribedByIdentity) {
    // Second unsubscribes itself while the event is being delivered, which must not disturb the
    // delivery. It hears 10 and misses 20.
    Start(R"(
        Seen = {}
        Id = LevelLoadProgressEventArgs.EventId
        function First(event) Seen[#Seen + 1] = "first " .. event.Progress; Kept = event end
        function Second(event) Seen[#Seen + 1] = "second " .. event.Progress; GameEntry.Event:Unsubscribe(Id, Second) end
        GameEntry.Event:Subscribe(Id, First)
        GameEntry.Event:Subscribe(Id, Second)
    )");
    // FireNow delivers before it returns, whereas Fire queues the event until a frame runs.
    GameEntry::Event->FireNow(nullptr, LevelLoadProgressEventArgs::Create(10));
    Lua("Event = LevelLoadProgressEventArgs.Create(20) GameEntry.Event:Fire(Event)");
    app.RunFrames(1);

    EXPECT_THAT(Eval<Texts>("Seen"), ElementsAre("first 10", "second 10", "first 20"));
    // An event ends with its delivery. A script that kept it gets an error on access instead of
    // reading a dead object.
    EXPECT_ERROR(Lua("return Kept.Progress"), ScriptError, "is gone");
    EXPECT_ERROR(Lua("GameEntry.Event:Fire(Event)"), ScriptError, "fired already");
    // First is still subscribed, and the same function is recognised when it comes in again.
    EXPECT_ERROR(Lua("GameEntry.Event:Subscribe(Id, First)"), ScriptError, "already");
}

// A message class written in Lua: field 1 is a varint number, field 2 a text. A tag is the field
// number shifted by 3 plus the wire type, so these are 8 and 18. Unlike in C++, Lua's == binds
// more loosely than << and |, so the tag comparisons need no brackets. The iterator returns nil at
// the end of the input, which ends the loop. WriteTo leaves out the text.
constexpr const char* GreetingMessage = R"(
    Greeting = {__name = "Greeting"}
    Greeting.__index = Greeting
    function Greeting:MergeFrom(input)
        for tag in function() return not input.IsAtEnd and input:ReadTag() or nil end do
            if tag == 1 << 3 | WireType.Varint then self.number = input:ReadInt32()
            elseif tag == 2 << 3 | WireType.LengthDelimited then self.text = input:ReadString()
            else input:SkipLastField() end
        end
    end
    function Greeting:WriteTo(output)
        output:WriteTag(1, WireType.Varint)
        output:WriteInt32(self.number)
    end
)";

TEST_F(Bindings, AScriptSendsAndDecodesPacketsWithItsOwnMessages) {
    // DeserializeMessage returns nil for ids other than 7, so packet 8 reaches the handler without
    // a message. The suffix s makes the literal a std::string, as two character pointers cannot be
    // added.
    Start(GreetingMessage + R"(
        Seen = {}
        function Bridge.DeserializeMessage(id, stream) return id == 7 and ProtobufUtility.FromStream(Greeting, stream) or nil end
        GameEntry.Event:Subscribe(HandlePacketEventArgs.EventId, function(event)
            local message = event.Message
            Seen[#Seen + 1] = event.Channel .. " " .. event.MessageId .. (message and " " .. message.number .. message.text or "")
        end)
    )"s);
    TcpPeer server;
    // Format turns doubled braces into single ones and {0} into the port. The packet is handed
    // over right after Connect, so the channel has to keep it until the connection stands.
    Lua(Format(R"(
        Channel = GameEntry.Network:CreateChannel(NetworkChannel.Sync, NetworkChannelHelper.new())
        Channel:Connect("127.0.0.1", {0})
        local packet = PacketBase.new()
        packet.MessageId, packet.ServiceType = 7, ServiceType.Sync
        packet.Message = setmetatable({{number = 300}}, Greeting)
        Channel:Send(packet)
    )",
               server.Port()));
    ASSERT_TRUE(app.RunUntil([] { return Eval("Channel.IsConnected"); }));
    server.Accept();
    // The 25 bytes are a header of 22 and a body of 3.
    ASSERT_TRUE(app.RunUntil([&] { return server.Received().size() == 25; }));
    // Tag 8 is followed by 300 as a varint: the low seven bits, 44, with the continuation bit give
    // AC, and the remaining 2 follows.
    EXPECT_EQ(server.Received().substr(22), "\x08\xAC\x02");

    // Builds a packet as the server sends it: byte 3 holds the total length, byte 4 the header's
    // length and byte 17 the message id. One byte for the total limits such a packet to 127 bytes
    // with a signed char, or 255 in any case. In the body below, the literal is split before
    // "abcd" because those letters would otherwise be read as part of the hex escape.
    const auto packet = [](char id, const std::string& body) {
        std::string header(22, '\0');
        header[3] = static_cast<char>(22 + body.size());
        header[4] = 22;
        header[7] = 6;
        header[17] = id;
        return header + body;
    };
    // Field 3, a fixed 32-bit value, is unknown to the script.
    server.Send(packet(7,
                       "\x08\x05\x1D"
                       "abcd\x12\x02hi") +
                packet(8, ""));
    // Both packets went out in one write, so the channel must separate them by their lengths.
    ASSERT_TRUE(app.RunUntil([] { return Eval("#Seen == 2"); }));
    EXPECT_THAT(Eval<Texts>("Seen"), ElementsAre("Sync 7 5hi", "Sync 8"));
    EXPECT_THAT(app.Errors(), IsEmpty());
}

TEST_F(Bindings, CodedStreamsUseTheStandardEncoding) {
    Start();
    Lua(R"(
        Output = CodedOutputStream.new()
        Output:WriteInt32(-1) Output:WriteSInt64(-2) Output:WriteFloat(1) Output:WriteDouble(-2)
        Input = CodedInputStream.new(Output.Bytes)
    )");
    // A negative Int32 is extended to 64 bits and takes ten bytes, nine FF and 01. SInt64 uses
    // zigzag, which turns -2 into 3. The float and the double are little-endian. The suffix s
    // keeps the zero bytes, at which a plain literal would end.
    EXPECT_EQ(Eval<std::string>("Output.Bytes"), std::string(9, '\xFF') + "\x01\x03\0\0\x80\x3F\0\0\0\0\0\0\0\xC0"s);
    EXPECT_TRUE(Eval("Input:ReadInt32() == -1 and Input:ReadSInt64() == -2 and Input:ReadFloat() == 1"));
    // A tag of 0 marks the end of the input.
    EXPECT_TRUE(Eval("Input:ReadDouble() == -2 and Input:ReadTag() == 0"));
}

TEST_F(Bindings, AdaptersForwardWhatTheScriptHasAndFallBackOnTheRest) {
    Start(GreetingMessage);
    const IMessageAdapter message(Eval<ScriptValue>("setmetatable({}, Greeting)"));
    // A missing method without a fallback is an error that names the script's class and the
    // method.
    EXPECT_ERROR(message.CalculateSize(), ScriptError,
                 "can't find the method: Greeting.CalculateSize:IMessage, paramCount=0");

    // The method is found under its full interface name. MoveNext is absent and falls back to
    // false, so the enumeration counts as finished.
    CoroutineAdapter enumerator(
        Eval<ScriptValue>("{['System.Collections.IEnumerator.get_Current'] = function(self) return 4 end}"));
    EXPECT_EQ(enumerator.Current().As<int>(), 4);
    EXPECT_FALSE(enumerator.MoveNext());

    const ScriptableObjectAdapter asset(
        Eval<ScriptValue>("setmetatable({}, {__name = 'Sheet', __tostring = function() return 'my ' .. Base() end})"));
    // Base calls ToString again from within the script's own __tostring. The inner call must fall
    // back to the class name, or the two would call each other without end; the result is "my "
    // and then "Sheet".
    Domain().Globals().Set("Base", std::function([&] { return asset.ToString(); }));
    EXPECT_EQ(asset.ToString(), "my Sheet");
}

TEST_F(Bindings, APoolKeepsAScriptsObjects) {
    Start();
    // Unspawn hands the pool an object it has not seen and thereby registers it, without calling
    // OnSpawn. Spawning "menu" returns that same table, while "shop" finds nothing. The form has
    // to be given back before ReleaseAllUnused, which skips objects in use. The false that Release
    // receives tells this apart from a shutdown.
    Lua(R"(
        Seen = {}
        local form = {
            OnSpawn = function(self) Seen[#Seen + 1] = "spawn" end,
            Release = function(self, isShutdown) Seen[#Seen + 1] = "release " .. tostring(isShutdown) end,
        }
        local pool = GameEntry.ObjectPool:CreatePool("Forms", 60, GameEntry.FGUI.InstanceCapacity, 60, 0)
        pool:Unspawn("menu", form)
        assert(pool:Spawn("shop") == nil and pool:Spawn("menu") == form)
        pool:Unspawn("menu", form)
        GameEntry.ObjectPool:GetPools(function(other) return other.Name == "Forms" end)[1]:ReleaseAllUnused()
    )");
    EXPECT_THAT(Eval<Texts>("Seen"), ElementsAre("spawn", "release false"));
}

TEST_F(Bindings, AScriptBuildsAScreenAndHearsItsButton) {
    Start();
    // The second click handler is removed at once; had it stayed, its error would appear in
    // app.Errors(). The collection at the end shows that the click handler and the tween's
    // functions stay alive although the script keeps no variable for them.
    Lua(R"(
        GameEntry.FGUI.Background:Dispose()
        UiPackages.Add("Menu", JsonMapper.ToJson{Widgets = {Main = {Children = {
            {Type = "Button", Name = "play", Width = 200, Height = 100, Opaque = true},
            {Type = "ProgressBar", Name = "bar"}}}}})
        local menu = UiPackages.Create("Menu", "Main")
        Ui.Root:AddChild(menu)
        Play, Bar = menu:GetChild("play"), menu:GetChild("bar")
        Play:Set("X", 50)
        Play:OnClick(function() Bar.Value = Bar.Value + 10 end)
        Play:OnClick(function() error("removed") end):Remove()
        Tweens.To(Play.Position, Vector2.new(70, 80), 0.1, function(at) Play.Position = at end,
                  {Target = Play, OnComplete = function() Arrived = true end})
        collectgarbage()
    )");
    // Lets the tween of 0.1 s finish, so that the click meets the button at its final place.
    app.RunFrames(10);
    app.Click(*Eval<Widget*>("Play"));
    EXPECT_TRUE(Eval("Bar.Value == 10 and Arrived and Play.Position == Vector2.new(70, 80)"));
    EXPECT_THAT(app.Errors(), IsEmpty());
}

TEST_F(Bindings, RefuseWhatCouldBringTheProgramDown) {
    Start();
    // FromStream is tried as well because it makes the given class the metatable of the new
    // message, a second way to set __gc. The node chain grows downwards, but the widget chain is
    // wrapped in new parents from outside, so the depth of the added subtree must count too, not
    // just the number of ancestors.
    const std::pair<const char*, const char*> cases[] = {
        {"setmetatable({}, {__gc = print})", "__gc is not allowed"},
        {"local class = {__gc = print} class.__index = class "
         "ProtobufUtility.FromStream(class, CodedInputStream.new(''))",
         "__gc is not allowed"},
        {"local node = Engine.Root for i = 1, 300 do node = node:AddChild('x') end", "200 deep"},
        {"local top = WidgetGroup.new() for i = 1, 300 do local next = WidgetGroup.new() next:AddChild(top) top = next "
         "end",
         "200 deep"},
    };
    for (const auto& [source, message] : cases) EXPECT_ERROR(Lua(source), ScriptError, message) << source;
    // A path of a million steps that stay in place must still be resolved.
    EXPECT_TRUE(Eval("Engine.Root:Find(('./'):rep(1000000)) == Engine.Root"));
}

TEST_F(Bindings, LetAScriptReplaceTheCameras) {
    Start();
    Lua("Cameras = GameEntry.Camera Stage = Cameras.StageCamera Cameras.StageCamera = Cameras.FightCamera");
    // Stage still refers to the former camera, which shows that the property was exchanged and not
    // the camera's content.
    EXPECT_TRUE(Eval("Cameras.StageCamera == Cameras.FightCamera and Stage ~= Cameras.StageCamera"));

    // The camera is added from C++ to a node that the script made, and given back to it as Own.
    Domain().Globals().Set("Own", &Eval<Node*>("Engine.Root:AddChild('own')")->Add<Camera>());
    Lua("Cameras.StageCamera = Own");
    // Once Own serves as the stage camera its node is protected like those of the built-in
    // cameras; destroying it would leave StageCamera without an object.
    EXPECT_ERROR(Lua("Own.Node:Destroy()"), ScriptError, "not below Engine.Root");
}

}  // namespace
}  // namespace tavro
