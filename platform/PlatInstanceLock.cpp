/*
 * Makes a named lock out of a Unix stream socket: binding succeeds for one holder, and keeping the
 * descriptor open keeps the name taken. The socket never listens and carries no data.
 * PlatInstanceLockName builds a text from title, user id and folder, Acquire turns such a text
 * into an address and binds it, and Release closes the descriptor, which frees the name.
 */
#include "platform/PlatInstanceLock.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// 64-bit FNV-1a, for names too long for a socket address.
uint64_t HashName(const std::string& text)
{
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

} // namespace

bool PlatInstanceLock::Acquire(const std::string& name)
{
    if (m_Socket >= 0)
        return true;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Abstract names begin with a zero byte; the rest need not end in one.
    constexpr size_t room = sizeof(address.sun_path) - 1;
    std::string key = name;
    // A long name keeps its start and ends in a hash of the whole, so names that differ only past
    // the cut still get different addresses. With a 108-byte sun_path the room is 107: 90 bytes of
    // the name, then "#" and 16 hex digits.
    if (key.size() > room) {
        char hash[24];
        std::snprintf(hash, sizeof hash, "#%016llx", static_cast<unsigned long long>(HashName(name)));
        key = name.substr(0, room - std::strlen(hash)) + hash;
    }
    std::memcpy(address.sun_path + 1, key.data(), key.size());
    // Every byte within the length counts as part of an abstract name, zeros included, so the
    // length must stop right after the key.
    const socklen_t length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + key.size());

    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return false;
    if (::bind(s, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
        ::close(s);
        return false;
    }
    m_Socket = s;
    return true;
}

void PlatInstanceLock::Release()
{
    if (m_Socket >= 0) {
        ::close(m_Socket);
        m_Socket = -1;
    }
}

std::string PlatInstanceLockName(const std::string& title)
{
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::current_path(ec);
    // When canonical fails the plain current path is kept; otherwise links are resolved, so one
    // folder gives one name.
    if (!ec) {
        std::filesystem::path canonical = std::filesystem::canonical(folder, ec);
        if (!ec)
            folder = canonical;
    }
    return title + ":" + std::to_string(::getuid()) + ":" + folder.string();
}
