#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tavro {

/// Sizes in bytes; 0 keeps the system's choice.
struct SocketBufferSizes {
    int32_t Receive = 0;
    int32_t Send = 0;
};

/// One outgoing TCP connection that never blocks. Failures are thrown as `IoError`.
class TcpSocket {
public:
    /// Starts connecting to a host name or a numeric address.
    TcpSocket(const std::string& host, uint16_t port, SocketBufferSizes bufferSizes);
    ~TcpSocket();

    /// Moves the connecting on; true once it is done.
    bool PollConnect();
    /// Answers how many of the bytes the system took.
    size_t Write(std::string_view bytes);
    /// Some of what has arrived, empty when nothing has. Valid until the next call.
    std::string_view Read();
    /// Whether a read has met the end of the stream.
    bool HasPeerClosed() const;

private:
    struct State;
    std::unique_ptr<State> m_State;
};

}  // namespace tavro
