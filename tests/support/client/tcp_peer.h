#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tavro {

/// The far end of a TCP connection, listening on a free loopback port. The test drives it from its own thread.
class TcpPeer {
public:
    TcpPeer();
    ~TcpPeer();
    TcpPeer(const TcpPeer&) = delete;
    TcpPeer& operator=(const TcpPeer&) = delete;

    uint16_t Port() const { return m_Port; }

    /// Takes up a connection that the client has made, in place of the present one.
    void Accept();
    void Send(std::string_view bytes);
    /// Everything that has arrived on this connection so far.
    const std::string& Received();
    bool HasClientClosed();
    void Disconnect();

private:
    void ReadAvailable();

    int m_Listener = -1;
    int m_Connection = -1;
    uint16_t m_Port = 0;
    std::string m_Received;
    bool m_HasClientClosed = false;
};

}  // namespace tavro
