#include "render/DrawBucket.h"

// Taking the pool here makes sure it is built before, and so destroyed after,
// every bucket.
DrawBucket::DrawBucket() : m_Pool(GetListNodePool()) {}

DrawBucket::~DrawBucket()
{
    RemoveAll();
}

bool DrawBucket::AddTail(tagMODEL* item)
{
    ListNode* node = static_cast<ListNode*>(m_Pool.TakeNode());
    if (node == nullptr)
        return false;
    node->Data = item;
    node->Next = nullptr;
    node->Prev = m_Tail;
    if (m_Tail != nullptr)
        m_Tail->Next = node;
    else
        m_Head = node;
    m_Tail = node;
    ++m_Count;
    ++m_Stamp;
    return true;
}

void DrawBucket::RemoveAll()
{
    ListNode* node = m_Head;
    while (node != nullptr) {
        ListNode* next = node->Next;
        m_Pool.ReturnNode(node);
        node = next;
    }
    m_Head = m_Tail = nullptr;
    m_Count = 0;
    ++m_Stamp;
}
