#pragma once

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace ruckus::test {

/// A one-answer HTTP server on 127.0.0.1 for download tests. Each connection gets `response`
/// after its request head; with an empty `response` connections are accepted and never answered.
class LoopbackHttpServer {
public:
    explicit LoopbackHttpServer(std::string response) : response(std::move(response)) {
        listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        listen(listener, 8);
        socklen_t length = sizeof(address);
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        server = std::thread([this] { Serve(); });
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;
    ~LoopbackHttpServer() {
        shutdown(listener, SHUT_RDWR);
        server.join();
        close(listener);
        for (const int connection : silent) {
            close(connection);
        }
    }

    std::string Url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    /// True once a connection has been accepted and is being held unanswered.
    bool HoldsConnection() const { return held.load(); }

    /// True when the held connection has been closed by the other side (after its unread request).
    bool HeldConnectionClosed() const {
        char buffer[1024];
        ssize_t got = 0;
        while (!silent.empty() && (got = recv(silent.front(), buffer, sizeof(buffer), MSG_DONTWAIT)) > 0) {
        }
        return !silent.empty() && got == 0;
    }

private:
    void Serve() {
        for (;;) {
            const int connection = accept(listener, nullptr, nullptr);
            if (connection < 0) {
                return;
            }
            if (response.empty()) {
                silent.push_back(connection);
                held = true;
                continue;
            }
            std::string request;
            char buffer[1024];
            ssize_t got = 0;
            while (request.find("\r\n\r\n") == std::string::npos &&
                   (got = recv(connection, buffer, sizeof(buffer), 0)) > 0) {
                request.append(buffer, static_cast<size_t>(got));
            }
            send(connection, response.data(), response.size(), MSG_NOSIGNAL);
            close(connection);
        }
    }

    const std::string response;
    int listener = -1;
    int port = 0;
    std::vector<int> silent;
    std::atomic<bool> held = false;
    std::thread server;
};

} // namespace ruckus::test
