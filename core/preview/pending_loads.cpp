#include "preview/pending_loads.h"

#include <optional>
#include <utility>

namespace quorvel {

namespace {

// Whether writing `newer` after `older` leaves nothing of `older` on the chips.
bool Supersedes(const Load& newer, const Load& older)
{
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
        // The first load this one makes pointless keeps its place for it;
        // any other goes.
        std::optional<std::size_t> place;
        std::size_t kept = 0;
        for (std::size_t i = 0; i < loads_.size(); ++i) {
            if (Supersedes(load, loads_[i])) {
                if (place)
                    continue;
                place = kept;
            }
            if (kept != i)
                loads_[kept] = std::move(loads_[i]);
            ++kept;
        }
        loads_.resize(kept);
        if (place)
            loads_[*place] = std::move(load);
        else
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
