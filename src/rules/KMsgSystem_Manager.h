#pragma once

#include <cstdint>
#include <memory>

#include "rules/tagLogicMsg.h"

// The ring queue that carries logic messages from the rules to the game screen. All messages live in a
// preallocated pool with a stack of free indices, so posting never allocates. Game thread only.
class KMsgSystem_Manager {
public:
    static constexpr int kCapacity = 2048;

    constexpr KMsgSystem_Manager() = default;
    KMsgSystem_Manager(const KMsgSystem_Manager&) = delete;
    KMsgSystem_Manager& operator=(const KMsgSystem_Manager&) = delete;

    // First call: allocates the storage. Later calls: drains the ring up to and including a message
    // with id 0xFFFF.
    void Init();
    // Empties the queue and refills the free stack; allocates the storage first if Init never ran.
    void Reset();
    // Queues a message; a full ring (2047 waiting) or an uninitialised queue drops it.
    void PostLogicMsg(LogicMsgId id, uint16_t param1 = 0, uint32_t param2 = 0, uint32_t param3 = 0);
    // Queues MSG_BOARD_REFRESH with its cause.
    void PostBoardRefresh(RefreshCause cause) {
        PostLogicMsg(LogicMsgId::MSG_BOARD_REFRESH, static_cast<uint16_t>(cause));
    }
    // Takes the oldest message; false when the queue is empty.
    bool PopLogicMsg(tagLogicMsg& out);
    bool IsEmpty() const { return head == tail; }
    // Messages waiting.
    int Count() const {
        const auto cap = static_cast<uint32_t>(ringCapacity);
        return initialised ? static_cast<int>((head + cap - tail) % cap) : 0;
    }

    std::unique_ptr<tagLogicMsg[]> pool;
    std::unique_ptr<uint16_t[]> freeStack;
    uint16_t freeCapacity = 0;
    uint16_t freeCount = 0;
    int32_t poolSize = 0;
    uint32_t head = 0;
    uint32_t tail = 0;
    int32_t ringCapacity = 0;
    std::unique_ptr<tagLogicMsg*[]> ring;
    uint8_t initialised = 0;

private:
    void Allocate();
    void RefillFreeStack();
    tagLogicMsg* TakeFromRing();
    void Release(const tagLogicMsg* entry);
};

extern KMsgSystem_Manager g_MsgManager;
