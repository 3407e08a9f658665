// The loads waiting for a display link: never more than one per set of
// registers.
//
//   Add([digit 1, digit 2, shutdown off]) ... Add([digit 1'])
//     -> [digit 1', digit 2, shutdown off]
//
// A MAX7219 load is a row of 16-bit words, address byte then data byte, one
// word per driver of the chain; address 0 is the no-op. A newer load that
// writes every register an older one writes (same length, and the same
// address in every word where the older one's is not a no-op) makes the
// older one pointless: the newer one takes the older one's place, so a
// start-up sequence still on its way keeps its order and "shutdown off"
// stays last (the display never lights with a register not yet written).
// Further loads that the newer one makes pointless are dropped. Editing
// faster than the link sends therefore never makes the list grow past one
// load per register.
#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "max7219/spi_loads.h"

namespace quorvel {

class PendingLoads
{
public:
    void Add(std::vector<Load> loads);
    bool Empty() const { return loads_.empty(); }
    std::size_t Size() const { return loads_.size(); }
    Load TakeFirst();
    void Clear() { loads_.clear(); }

private:
    std::deque<Load> loads_;
};

}  // namespace quorvel
