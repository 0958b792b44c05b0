/*
 * Provides one process-wide mutex, constructed once even if first calls race.
 */
#include "core/SectionReadLock.h"

std::mutex& SectionReadLock()
{
    static std::mutex lock;
    return lock;
}
