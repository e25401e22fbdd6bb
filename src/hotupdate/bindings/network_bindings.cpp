/*
 * Registers what a script needs to talk to servers: protobuf streams, messages and packets, TCP
 * channels, web requests and downloads. A script's message crosses as an IMessage, and the free
 * functions and lambdas here unwrap it, copy packets or gather callbacks before the C++ class is
 * called. To send, a script fills a PacketBase, gets a channel from ChannelManager and calls Send
 * on it. Requests report through a table that holds a Success and a Failure function.
 */
#include "app/network/network_channel_helper.h"
#include "app/network/packet_base.h"
#include "app/network/protobuf_utility.h"
#include "app/server/download_handler.h"
#include "app/server/web_request_handler.h"
#include "hotupdate/adapters/coded_streams.h"
#include "hotupdate/bindings/bindings.h"
#include "hotupdate/script_assembly.h"
#include "platform/framework/network/channel_manager.h"
#include "platform/framework/network/tcp_channel.h"

namespace tavro {
namespace {

using Text = const std::string&;
using Message = std::shared_ptr<IMessage>;

// The reads have to follow the order and types of the writes. In the protobuf format a sint64 of
// -1 is stored as 1, so ReadInt64 on it gives 1 where ReadSInt64 gives -1. ReadMessage follows the
// pointer without a test, so a message must be given.
void BindInputStream(ScriptDomain& domain) {
    domain.Bind<CodedInputStream>("CodedInputStream")
        .Constructor<std::string_view>()
        .Property("IsAtEnd", &CodedInputStream::IsAtEnd)
        .Method("ReadTag", &CodedInputStream::ReadTag)
        .Method("SkipLastField", &CodedInputStream::SkipLastField)
        .Method("ReadInt32", &CodedInputStream::ReadInt32)
        .Method("ReadInt64", &CodedInputStream::ReadInt64)
        .Method("ReadUInt32", &CodedInputStream::ReadUInt32)
        .Method("ReadUInt64", &CodedInputStream::ReadUInt64)
        .Method("ReadSInt64", &CodedInputStream::ReadSInt64)
        .Method("ReadBool", &CodedInputStream::ReadBool)
        .Method("ReadFixed32", &CodedInputStream::ReadFixed32)
        .Method("ReadFixed64", &CodedInputStream::ReadFixed64)
        .Method("ReadFloat", &CodedInputStream::ReadFloat)
        .Method("ReadDouble", &CodedInputStream::ReadDouble)
        .Method("ReadString", &CodedInputStream::ReadString)
        .Method("ReadToEnd", &CodedInputStream::ReadToEnd)
        .Method("ReadMessage", [](CodedInputStream& input, Message message) { input.ReadMessage(*message); });
}

// Mirrors the input stream: a tag goes before its value, and WriteMessage needs a message that is
// not null.
void BindOutputStream(ScriptDomain& domain) {
    domain.Bind<CodedOutputStream>("CodedOutputStream")
        .Constructor<>()
        .Property("Bytes", &CodedOutputStream::Bytes)
        .Method("WriteTag", &CodedOutputStream::WriteTag)
        .Method("WriteInt32", &CodedOutputStream::WriteInt32)
        .Method("WriteInt64", &CodedOutputStream::WriteInt64)
        .Method("WriteUInt32", &CodedOutputStream::WriteUInt32)
        .Method("WriteUInt64", &CodedOutputStream::WriteUInt64)
        .Method("WriteSInt64", &CodedOutputStream::WriteSInt64)
        .Method("WriteBool", &CodedOutputStream::WriteBool)
        .Method("WriteFixed32", &CodedOutputStream::WriteFixed32)
        .Method("WriteFixed64", &CodedOutputStream::WriteFixed64)
        .Method("WriteFloat", &CodedOutputStream::WriteFloat)
        .Method("WriteDouble", &CodedOutputStream::WriteDouble)
        .Method("WriteString", &CodedOutputStream::WriteString)
        .Method("WriteMessage", [](CodedOutputStream& output, Message message) { output.WriteMessage(*message); });
    domain.BindEnums<WireType>();
}

void BindMessages(ScriptDomain& domain) {
    // Takes either a script class, of which it makes a new instance, or a message that already
    // exists and is then filled in place. The lambda keeps a reference to the domain, which must
    // therefore live as long as the function can be called.
    const auto fromStream = [&domain](const ScriptValue& typeOrMessage, CodedInputStream& stream) {
        IMessageAdapter message(IsScriptType(typeOrMessage) ? Instantiate(domain, typeOrMessage) : typeOrMessage);
        // Takes the whole rest of the stream, so nothing can be read after the message: with 10
        // bytes and 4 already read, the message gets the last 6.
        ProtobufUtility::FromStream(message, stream.ReadToEnd());
        return message.ILInstance;
    };
    domain.Bind<ProtobufUtility>("ProtobufUtility")
        .Static("FromStream", fromStream)
        .Static("ToBytes", [](Message message) { return ProtobufUtility::ToBytes(*message); });

    domain.Bind<PacketBase>("PacketBase")
        .Constructor<>()
        .Field("MessageId", &PacketBase::MessageId)
        .Field("ServiceType", &PacketBase::ServiceType)
        .Field("Sequence", &PacketBase::Sequence)
        .Field("Message", &PacketBase::Message);
    domain.BindEnums<ServiceType>();
}

/// The script keeps its own packet; the channel gets a pooled copy.
void Send(TcpChannel& channel, const PacketBase& packet) {
    // The assignment overwrites the pooled packet with the script's values, and the move below
    // hands it to the channel. The script may thus set new values in its own packet right after
    // Send.
    Pooled<PacketBase> copy = ReferencePool::Acquire<PacketBase>();
    *copy = packet;
    channel.Send(std::move(copy));
}

void BindChannels(ScriptDomain& domain) {
    domain.Bind<NetworkChannel>("NetworkChannel")
        .Constant("Logic", NetworkChannel::Logic)
        .Constant("Sync", NetworkChannel::Sync);
    // Names IPacketCodec as its base so that a script can pass one where a codec is expected.
    domain.Bind<NetworkChannelHelper>("NetworkChannelHelper").Base<IPacketCodec>().Constructor<>();

    domain.Bind<ChannelManager>("ChannelManager")
        .Method("CreateChannel", &ChannelManager::CreateChannel)
        .Method("GetChannel", &ChannelManager::GetChannel)
        .Method("DestroyChannel", &ChannelManager::DestroyChannel);

    // Send is the function above, which copies the packet, not the channel's own method.
    domain.Bind<TcpChannel>("TcpChannel")
        .Property("Name", &TcpChannel::Name)
        .Property("IsConnected", &TcpChannel::IsConnected)
        .Field("HeartBeatInterval", &TcpChannel::HeartBeatInterval)
        .Field("ConnectTimeout", &TcpChannel::ConnectTimeout)
        .Field("MaxPacketLength", &TcpChannel::MaxPacketLength)
        .Method("Connect", &TcpChannel::Connect)
        .Method("Close", &TcpChannel::Close)
        .Method("Send", &Send);
}

/// The pair in a table with Success and Failure, either of which may be missing, as may the table.
template <class Pair>
Pair ReadCallbacks(const ScriptValue& table) {
    // The braces fill the pair by position, so Pair must declare Success before Failure. With
    // decltype, Get is asked for the exact type of each member, so one template serves both web
    // requests and downloads.
    return {table.Get<decltype(Pair::Success)>("Success"), table.Get<decltype(Pair::Failure)>("Failure")};
}

void BindRequests(ScriptDomain& domain) {
    using Web = WebRequestHandler;
    using Callbacks = const ScriptValue&;
    // Static, so the lambdas below can use it without a capture.
    static constexpr auto webCallbacks = ReadCallbacks<Web::WebRequestCallback>;

    domain.Bind<WebForm>("WebForm").Constructor<>().Method("AddField", &WebForm::AddField);
    // The overloads differ in what follows the address: a WebForm, a text to post, or the
    // callbacks at once.
    domain.Bind<Web>("WebRequestHandler")
        .Method("AddWebRequest", [](Web& web, Text uri, const WebForm& form,
                                    Callbacks callbacks) { web.AddWebRequest(uri, form, webCallbacks(callbacks)); })
        .Method("AddWebRequest",
                [](Web& web, Text uri, Text postData, Callbacks callbacks) {
                    // The text is wrapped in PostData, which marks it as a body to post.
                    web.AddWebRequest(uri, Web::PostData{postData}, webCallbacks(callbacks));
                })
        .Method("AddWebRequest",
                [](Web& web, Text uri, Callbacks callbacks) { web.AddWebRequest(uri, webCallbacks(callbacks)); });

    domain.Bind<DownloadHandler>("DownloadHandler")
        .Method("AddDownload", [](DownloadHandler& downloads, Text path, Text uri, Callbacks callbacks) {
            // The empty braces pass a default-made third argument, which a script cannot set.
            downloads.AddDownload(path, uri, {}, ReadCallbacks<DownloadHandler::DownloadCallback>(callbacks));
        });
}

}  // namespace

void BindNetwork(ScriptDomain& domain) {
    BindInputStream(domain);
    BindOutputStream(domain);
    BindMessages(domain);
    BindChannels(domain);
    BindRequests(domain);
}

}  // namespace tavro
