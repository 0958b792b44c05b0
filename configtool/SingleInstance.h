#pragma once
#include <functional>
#include <memory>
#include <string>

class wxEventLoopSource;
class wxSingleInstanceChecker;

// One running copy of a program per user. The first copy takes a lock named
// after the program and listens on a local socket beside it; a later copy
// finds the lock, knocks on the socket (the first copy then comes to the
// front) and ends. Only connections of the same user are heard.
//
// Lock and socket live in the user's runtime folder ($XDG_RUNTIME_DIR), or
// in the user's cache folder when there is none.
class CSingleInstance {
public:
    explicit CSingleInstance(const std::string& name);
    ~CSingleInstance();
    CSingleInstance(const CSingleInstance&) = delete;
    CSingleInstance& operator=(const CSingleInstance&) = delete;

    // Takes the lock. False when another copy holds it.
    bool Acquire();

    // For a later copy: asks the running copy to come to the front, trying
    // for up to `waitMs` while it is still starting. True when it was heard.
    bool SignalRunningCopy(int waitMs = 2000);

    // For the running copy: calls `onSecondStart` (on the main thread, from
    // the event loop) each time a later copy knocks. False when the socket
    // cannot be made; the program still runs as the only copy.
    bool Listen(std::function<void()> onSecondStart);

    const std::string& SocketPath() const { return m_SocketPath; }

private:
    class Listener;

    std::string m_Name;
    std::string m_Folder;
    std::string m_SocketPath;
    std::unique_ptr<wxSingleInstanceChecker> m_Checker;
    std::unique_ptr<Listener> m_Listener;
};
