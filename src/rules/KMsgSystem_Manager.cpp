/*
 * Passes messages on in the order they were posted, using three arrays: the pool holds the
 * records, freeStack the indices not in use, and ring the pointers to waiting records. A post pops
 * an index, fills that record and stores its pointer at head; a pop takes the pointer at tail,
 * copies the record out and pushes its index back. Posts are dropped until Init or Reset has
 * allocated the arrays.
 */
#include "rules/KMsgSystem_Manager.h"

constinit KMsgSystem_Manager g_MsgManager;

void KMsgSystem_Manager::Allocate() {
    pool = std::make_unique<tagLogicMsg[]>(kCapacity);
    freeStack = std::make_unique<uint16_t[]>(kCapacity);
    ring = std::make_unique<tagLogicMsg*[]>(kCapacity);
    poolSize = kCapacity;
    freeCapacity = kCapacity;
    ringCapacity = kCapacity;
    head = tail = 0;
    RefillFreeStack();
    initialised = 1;
}

// Entry i holds 2047 - i, so the first post after a refill takes pool entry 0.
void KMsgSystem_Manager::RefillFreeStack() {
    for (int i = 0; i < freeCapacity; ++i) {
        freeStack[i] = static_cast<uint16_t>(freeCapacity - 1 - i);
    }
    freeCount = static_cast<uint16_t>(poolSize);
}

void KMsgSystem_Manager::Init() {
    if (!initialised) {
        Allocate();
        return;
    }
    while (tagLogicMsg* entry = TakeFromRing()) {
        const bool end = entry->id == LogicMsgId::MSG_NONE;
        Release(entry);
        if (end) {
            break;
        }
    }
}

void KMsgSystem_Manager::Reset() {
    if (!initialised) {
        Allocate();
        return;
    }
    // Waiting entries need no release of their own, because the refill makes every index free
    // again.
    head = tail = 0;
    RefillFreeStack();
}

void KMsgSystem_Manager::PostLogicMsg(LogicMsgId id, uint16_t param1, uint32_t param2, uint32_t param3) {
    if (!initialised || freeCount == 0) {
        return;
    }
    --freeCount;
    const uint16_t index = freeStack[freeCount];
    tagLogicMsg* entry = &pool[index];
    *entry = tagLogicMsg{id, param1, param2, param3};
    // One ring position stays empty so that head == tail can only mean an empty queue: with tail 0
    // and head 2047, next is 0 and the message is dropped.
    const uint32_t next = (head + 1) % static_cast<uint32_t>(ringCapacity);
    if (next == tail) {
        Release(entry);
        return;
    }
    ring[head] = entry;
    head = next;
}

bool KMsgSystem_Manager::PopLogicMsg(tagLogicMsg& out) {
    tagLogicMsg* entry = TakeFromRing();
    if (entry == nullptr) {
        return false;
    }
    out = *entry;
    Release(entry);
    return true;
}

tagLogicMsg* KMsgSystem_Manager::TakeFromRing() {
    if (!initialised || head == tail) {
        return nullptr;
    }
    tagLogicMsg* entry = ring[tail];
    tail = (tail + 1) % static_cast<uint32_t>(ringCapacity);
    return entry;
}

void KMsgSystem_Manager::Release(const tagLogicMsg* entry) {
    freeStack[freeCount++] = static_cast<uint16_t>(entry - pool.get());
}
