/*
 * Keeps one replaceable factory for the adapter enumeration object behind a mutex.
 */
#include "platform/DisplayAdapters.h"

#include <mutex>

namespace {
std::mutex g_FactoryLock;
DisplayAdaptersFactory g_Factory;
} // namespace

std::unique_ptr<IDisplayAdapters> CreateDisplayAdapters()
{
    DisplayAdaptersFactory factory;
    {
        // Only the copy is made under the lock; the factory runs after it is released, so it may
        // itself call SetDisplayAdaptersFactory.
        std::lock_guard<std::mutex> lock(g_FactoryLock);
        factory = g_Factory;
    }
    return factory ? factory() : nullptr;
}

DisplayAdaptersFactory SetDisplayAdaptersFactory(DisplayAdaptersFactory factory)
{
    std::lock_guard<std::mutex> lock(g_FactoryLock);
    DisplayAdaptersFactory previous = std::move(g_Factory);
    g_Factory = std::move(factory);
    return previous;
}
