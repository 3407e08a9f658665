/*
 * Queues loads in order, where each new one first removes the waiting loads it would fully
 * overwrite.
 */
#include "pending_loads.h"

#include <algorithm>

namespace quorvel {

namespace {

// Whether writing `newer` after `older` leaves nothing of `older` on the chips.
bool Supersedes(const Load& newer, const Load& older)
{
    // Loads are register and data pairs, compared by position: {1,5, 2,7} gives way to {1,9, 2,7}
    // but not to {1,9, 3,7}. A no-op pair in the older load matches whatever is newer.
    if (newer.size() != older.size() || older.size() % 2 != 0)
        return false;
    for (std::size_t i = 0; i < older.size(); i += 2)
        if (older[i] != max7219::kNoOp && older[i] != newer[i])
            return false;
    return true;
}

}  // namespace

void PendingLoads::Add(std::vector<Load> loads)
{
    for (Load& load : loads) {
        std::erase_if(loads_, [&](const Load& older) { return Supersedes(load, older); });
        loads_.push_back(std::move(load));
    }
}

Load PendingLoads::TakeFirst()
{
    Load first = std::move(loads_.front());
    loads_.pop_front();
    return first;
}

}  // namespace quorvel
