/*
 * Keeps a program to one copy per user with two things in one folder: a lock that decides which
 * copy came first, and a Unix socket that later copies knock on. Acquire comes first; its answer
 * leads to Listen when true and to SignalRunningCopy when false. A knock is just a connection: no
 * bytes pass, and Listener turns it into a call queued on the application's event loop.
 */
#include "configtool/SingleInstance.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/evtloopsrc.h>
#include <wx/snglinst.h>
#include <wx/utils.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

bool IsOwnFolder(const std::string& path)
{
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid();
}

// The runtime folder is private to the user and emptied at log-out: the
// right place for a lock and a socket. Without one the cache folder serves.
std::string InstanceFolder()
{
    // Each copy must arrive at the same folder here, since copies that settle on different ones
    // find neither the lock nor the socket of the other.
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && IsOwnFolder(runtime))
        return runtime;
    std::string cache;
    if (const char* xdgCache = std::getenv("XDG_CACHE_HOME"); xdgCache && *xdgCache)
        cache = xdgCache;
    else
        cache = std::string(wxGetHomeDir().utf8_str()) + "/.cache";
    ::mkdir(cache.c_str(), 0700);
    if (IsOwnFolder(cache))
        return cache;
    return std::string(wxGetHomeDir().utf8_str());
}

bool MakeAddress(const std::string& path, sockaddr_un* address)
{
    std::memset(address, 0, sizeof *address);
    address->sun_family = AF_UNIX;
    // The path must leave room for a closing zero, which the memset has already put there: with a
    // 108-byte sun_path, 107 bytes is the longest path taken.
    if (path.size() >= sizeof address->sun_path)
        return false;
    std::memcpy(address->sun_path, path.data(), path.size());
    return true;
}

} // namespace

// The listening socket, watched by the event loop.
class CSingleInstance::Listener : public wxEventLoopSourceHandler {
public:
    Listener(int fd, std::string path, std::function<void()> onSecondStart)
        : m_Fd(fd), m_Path(std::move(path)), m_OnSecondStart(std::move(onSecondStart))
    {
        m_Source = wxEventLoopBase::AddSourceForFD(m_Fd, this, wxEVENT_SOURCE_INPUT);
    }
    ~Listener() override
    {
        // The event loop must stop watching the descriptor before it is closed, as the system may
        // give the same number to another file.
        delete m_Source;
        ::close(m_Fd);
        ::unlink(m_Path.c_str());
    }
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    bool Watched() const { return m_Source != nullptr; }

    void OnReadWaiting() override
    {
        for (;;) {
            // The listening socket does not block, so the loop takes each waiting knock and ends
            // when accept4 finds none left.
            const int client = ::accept4(m_Fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (client < 0)
                return;
            // A knock only counts from the same user.
            ucred peer{};
            socklen_t size = sizeof peer;
            const bool sameUser =
                ::getsockopt(client, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
            ::close(client);
            if (sameUser && wxTheApp)
                wxTheApp->CallAfter(m_OnSecondStart);
        }
    }
    void OnWriteWaiting() override {}
    void OnExceptionWaiting() override {}

private:
    int m_Fd;
    std::string m_Path;
    std::function<void()> m_OnSecondStart;
    wxEventLoopSource* m_Source = nullptr;
};

CSingleInstance::CSingleInstance(const std::string& name)
    : m_Name(name), m_Folder(InstanceFolder()), m_SocketPath(m_Folder + "/" + name + ".sock")
{
}

// Defined here, where both held types are complete. Members go in reverse order, so the listener
// removes its socket while the lock is still held.
CSingleInstance::~CSingleInstance() = default;

bool CSingleInstance::Acquire()
{
    m_Checker = std::make_unique<wxSingleInstanceChecker>();
    if (!m_Checker->Create(wxString::FromUTF8(m_Name), wxString::FromUTF8(m_Folder))) {
        // No lock can be made here: run as the only copy.
        m_Checker.reset();
        return true;
    }
    return !m_Checker->IsAnotherRunning();
}

bool CSingleInstance::SignalRunningCopy(int waitMs)
{
    sockaddr_un address;
    if (!MakeAddress(m_SocketPath, &address))
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0)
            return false;
        // Connecting succeeds once the system queues it, even before the other copy accepts. The
        // deadline is tested after the attempt, so a waitMs of 0 still gives one try.
        const bool heard = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        if (heard)
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        // The running copy may still be starting: its socket comes soon.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

bool CSingleInstance::Listen(std::function<void()> onSecondStart)
{
    sockaddr_un address;
    if (!MakeAddress(m_SocketPath, &address))
        return false;
    // This copy holds the lock, so a socket left at the path is a dead copy's.
    struct stat st;
    // lstat does not follow a link, and whatever is not this user's socket stays in place; bind
    // then fails on it.
    if (::lstat(m_SocketPath.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_uid == ::getuid())
        ::unlink(m_SocketPath.c_str());

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    // The mask gives the socket file owner-only rights from the moment bind creates it. It holds
    // for the whole process, so it is put back at once.
    const mode_t previous = ::umask(077);
    const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::umask(previous);
    if (!bound || ::listen(fd, 4) != 0) {
        ::close(fd);
        // Without a successful bind the path belongs to something else and must stay.
        if (bound)
            ::unlink(m_SocketPath.c_str());
        return false;
    }
    m_Listener = std::make_unique<Listener>(fd, m_SocketPath, std::move(onSecondStart));
    if (!m_Listener->Watched()) {
        m_Listener.reset();
        return false;
    }
    return true;
}
