#include "pending_loads.h"

#include <algorithm>

namespace quorvel {

bool Supersedes(const Load& newer, const Load& older)
{
    if (newer.size() != older.size() || older.size() % 2 != 0)
        return false;
    for (std::size_t i = 0; i < older.size(); i += 2)
        if (older[i] != 0 && older[i] != newer[i])
            return false;
    return true;
}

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
