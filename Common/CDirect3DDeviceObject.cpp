/*
 * Keeps device objects in one singly linked list threaded through m_pNext, appended at the tail so
 * that both reset walks visit them in registration order.
 */
#include "Common/CDirect3DDeviceObject.h"

CDirect3DDeviceObject* g_DeviceObjectList = nullptr;

void CDirect3DDeviceObject::Register()
{
    if (!g_DeviceObjectList) {
        g_DeviceObjectList = this;
        return;
    }
    CDirect3DDeviceObject* last = g_DeviceObjectList;
    while (last->m_pNext)
        last = last->m_pNext;
    last->m_pNext = this;
}

void CDirect3DDeviceObject::Unregister()
{
    CDirect3DDeviceObject* previous = nullptr;
    for (CDirect3DDeviceObject* o = g_DeviceObjectList; o; o = o->m_pNext) {
        if (o == this) {
            if (previous)
                previous->m_pNext = m_pNext;
            else
                g_DeviceObjectList = m_pNext;
            return;
        }
        previous = o;
    }
}

void DeviceObjectsOnLostDevice()
{
    // The next link is read after the call, so an object must still exist and stay linked when its
    // OnLostDevice returns.
    for (CDirect3DDeviceObject* o = g_DeviceObjectList; o; o = o->m_pNext)
        o->OnLostDevice();
}

void DeviceObjectsOnResetDevice()
{
    for (CDirect3DDeviceObject* o = g_DeviceObjectList; o; o = o->m_pNext)
        o->OnResetDevice();
}
