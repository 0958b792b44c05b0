#pragma once
// The base of every object that owns device resources of the default pool
// (which a device reset destroys) or effects. Each registers once in one
// program-wide list, in the order of registration; when the device must be
// reset, every object is told OnLostDevice in list order, the device is
// reset, and every object is told OnResetDevice in list order.
class CDirect3DDeviceObject {
public:
    CDirect3DDeviceObject() = default;
    CDirect3DDeviceObject(const CDirect3DDeviceObject&) = delete;
    CDirect3DDeviceObject& operator=(const CDirect3DDeviceObject&) = delete;
    // Unlinks nothing: the owner unregisters before destroying.
    virtual ~CDirect3DDeviceObject() {}

    // Appends the object to the list (each object is registered once).
    virtual void Register();
    // Unlinks the object; one that is not in the list leaves it unchanged.
    virtual void Unregister();
    virtual const char* GetClassName() const { return "CDirect3DDeviceObject"; }
    virtual void OnLostDevice() = 0;
    virtual void OnResetDevice() = 0;

    CDirect3DDeviceObject* m_pNext = nullptr;
};

// The first registered object, or null.
extern CDirect3DDeviceObject* g_DeviceObjectList;

// The two walks of a device reset: every object in registration order.
void DeviceObjectsOnLostDevice();
void DeviceObjectsOnResetDevice();
