/*
 * Opens a regular file, remembers its descriptor and size, and maps the whole of it read-only on
 * request. Open has to succeed before MapView can return a view.
 */
#include "platform/PlatFileMapping.h"

#include "platform/PlatPath.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

bool PlatFileMapping::Open(std::string_view path)
{
    // Reopening drops the earlier file first, so after a failed Open the object is closed.
    Close();
    const std::string resolved = PlatResolvePath(path);
    const int fd = ::open(resolved.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0) {
        ::close(fd);
        return false;
    }
    // Members are set only after all checks, so an open descriptor comes with a nonzero size.
    m_Descriptor = fd;
    m_Size = static_cast<size_t>(info.st_size);
    return true;
}

void PlatFileMapping::Close()
{
    if (m_Descriptor >= 0)
        ::close(m_Descriptor);
    m_Descriptor = -1;
    m_Size = 0;
}

const unsigned char* PlatFileMapping::MapView()
{
    if (m_Descriptor < 0)
        return nullptr;
    void* view = ::mmap(nullptr, m_Size, PROT_READ, MAP_PRIVATE, m_Descriptor, 0);
    return view == MAP_FAILED ? nullptr : static_cast<const unsigned char*>(view);
}

void PlatFileMapping::UnmapView(const unsigned char* view)
{
    if (view)
        ::munmap(const_cast<unsigned char*>(view), m_Size);
}
