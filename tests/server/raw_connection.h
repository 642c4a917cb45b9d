#pragma once
// A plain TCP connection to a test server that writes exactly the bytes a test gives, to play
// clients the HTTP library would never be: slow, idle, with huge headers.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

namespace backend::testing {

class RawConnection {
public:
    explicit RawConnection(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) Close();
    }
    ~RawConnection() { Close(); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Open() const { return fd_ >= 0; }
    // False once the server has closed its side (or reset the connection).
    bool Send(const std::string& bytes) {
        if (fd_ < 0) return false;
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(bytes.size());
    }
    // Reads what arrives within `seconds`; stops early once the server closes or the text
    // holds a whole answer's head and `untilHead` is set.
    std::string Read(double seconds, bool untilHead = true) {
        std::string got;
        const auto end = std::chrono::steady_clock::now() +
                         std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                             std::chrono::duration<double>(seconds));
        while (fd_ >= 0 && std::chrono::steady_clock::now() < end) {
            pollfd p{fd_, POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                end - std::chrono::steady_clock::now());
            if (::poll(&p, 1, static_cast<int>(std::max<int64_t>(1, left.count()))) <= 0) {
                continue;
            }
            char buffer[4096];
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0) {
                closedByServer_ = true;
                break;
            }
            got.append(buffer, static_cast<size_t>(n));
            if (untilHead && got.find("\r\n\r\n") != std::string::npos) break;
        }
        return got;
    }
    // Waits up to `seconds` for the server to close the connection.
    bool ClosedByServerWithin(double seconds) {
        while (!closedByServer_) {
            const auto before = std::chrono::steady_clock::now();
            Read(seconds, false);
            seconds -=
                std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
            if (seconds <= 0) break;
        }
        return closedByServer_;
    }

private:
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }
    int fd_ = -1;
    bool closedByServer_ = false;
};

// "HTTP/1.1 431 ..." -> 431; 0 when the text is no answer.
inline int StatusOf(const std::string& answer) {
    if (answer.compare(0, 9, "HTTP/1.1 ") != 0 || answer.size() < 12) return 0;
    return std::stoi(answer.substr(9, 3));
}

}  // namespace backend::testing
