#pragma once
#include <string>

// A lock that one process at a time can hold, named by a text: an abstract
// local socket bound to the name. The kernel lets go of it when the process
// ends, however it ends, and it leaves nothing behind in any folder.
class PlatInstanceLock {
public:
    PlatInstanceLock() = default;
    ~PlatInstanceLock() { Release(); }
    PlatInstanceLock(const PlatInstanceLock&) = delete;
    PlatInstanceLock& operator=(const PlatInstanceLock&) = delete;

    // True when this object now holds the lock of the name; false when
    // another holder has it, or when no lock can be made.
    bool Acquire(const std::string& name);
    void Release();
    bool IsHeld() const { return m_Socket >= 0; }

private:
    int m_Socket = -1;
};

// The name under which a program of a title locks its run folder (the
// current directory) for the user: one copy per user and folder.
std::string PlatInstanceLockName(const std::string& title);
