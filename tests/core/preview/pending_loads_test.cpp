/*
 * Checks the queue that holds loads until a link can take them: a new load that writes every
 * register an older one writes replaces it, so the queue stays short and the newest value wins.
 * Each test fills a PendingLoads through Add, empties it through Drain and compares what comes
 * out, order included.
 */
#include "preview/pending_loads.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

// Empties the caller's queue: the loop ends only because TakeFirst removes what it returns.
std::vector<Load> Drain(PendingLoads& pending)
{
    std::vector<Load> loads;
    while (!pending.Empty())
        loads.push_back(pending.TakeFirst());
    return loads;
}

// Loads for a chain of two drivers: address and data for the last driver,
// then for the first.
TEST(PendingLoads, KeepsOneLoadPerSetOfRegistersInTheOrderTheyWereFirstAsked)
{
    struct Case {
        const char* name;
        std::vector<std::vector<Load>> adds;
        std::vector<Load> expected;
    };
    // A 0x00 address is a no-op, so {0x00, 0x00, 0x03, 0x7E} writes register 3 of the first driver
    // alone. {0x03, 0x30, 0x03, 0x30} writes that register too and may replace it; the other way
    // round the last driver would lose its 0x30, so both loads stay.
    const Case cases[] = {
        {"different registers stay in order",
         {{{0x0F, 0, 0x0F, 0}, {0x0B, 7, 0x0B, 7}}, {{0x01, 0x30, 0x01, 0x6D}}},
         {{0x0F, 0, 0x0F, 0}, {0x0B, 7, 0x0B, 7}, {0x01, 0x30, 0x01, 0x6D}}},
        {"the same registers: the newer takes the older's place",
         {{{0x01, 0x30, 0x01, 0x6D}, {0x02, 0x79, 0x02, 0x33}}, {{0x01, 0x5B, 0x01, 0x5B}}},
         {{0x01, 0x5B, 0x01, 0x5B}, {0x02, 0x79, 0x02, 0x33}}},
        {"a digit typed during start-up goes before shutdown off",
         {{{0x0F, 0, 0x0F, 0}, {0x0B, 1, 0x0B, 1}, {0x01, 0x30, 0x01, 0x6D}, {0x02, 0x79, 0x02, 0x33}, {0x0C, 1, 0x0C, 1}},
          {{0x01, 0x5B, 0x01, 0x5B}}},
         {{0x0F, 0, 0x0F, 0}, {0x0B, 1, 0x0B, 1}, {0x01, 0x5B, 0x01, 0x5B}, {0x02, 0x79, 0x02, 0x33}, {0x0C, 1, 0x0C, 1}}},
        {"a load for both drivers takes the place of the first of two it makes pointless",
         {{{0x00, 0x00, 0x03, 0x7E}, {0x01, 0x30, 0x01, 0x30}, {0x03, 0x30, 0x00, 0x00}}, {{0x03, 0x5B, 0x03, 0x5B}}},
         {{0x03, 0x5B, 0x03, 0x5B}, {0x01, 0x30, 0x01, 0x30}}},
        {"a load for both drivers replaces one for the first driver alone",
         {{{0x00, 0x00, 0x03, 0x7E}}, {{0x03, 0x30, 0x03, 0x30}}},
         {{0x03, 0x30, 0x03, 0x30}}},
        {"a load for one driver leaves one for both",
         {{{0x03, 0x30, 0x03, 0x30}}, {{0x00, 0x00, 0x03, 0x7E}}},
         {{0x03, 0x30, 0x03, 0x30}, {0x00, 0x00, 0x03, 0x7E}}},
        {"another chain length is another load",
         {{{0x01, 0x30, 0x01, 0x30}}, {{0x01, 0x30}}},
         {{0x01, 0x30, 0x01, 0x30}, {0x01, 0x30}}},
        {"bytes that are not words are never dropped",
         {{{0x01, 0x02, 0x03}}, {{0x01, 0x02, 0x03}}},
         {{0x01, 0x02, 0x03}, {0x01, 0x02, 0x03}}},
        {"within one list too", {{{0x01, 1, 0x01, 1}, {0x01, 2, 0x01, 2}}}, {{0x01, 2, 0x01, 2}}},
    };
    for (const Case& c : cases) {
        PendingLoads pending;
        for (const auto& loads : c.adds)
            pending.Add(loads);
        EXPECT_EQ(Drain(pending), c.expected) << c.name;
    }
}

TEST(PendingLoads, TypingFasterThanTheLinkBuildsNoBacklog)
{
    PendingLoads pending;
    for (int key = 0; key < 1000; ++key) {
        const std::uint8_t digit = std::uint8_t(1 + key % 8);
        pending.Add({{digit, std::uint8_t(key), digit, std::uint8_t(key >> 8)}});
        ASSERT_LE(pending.Size(), 8u);
    }
    const std::vector<Load> left = Drain(pending);
    ASSERT_EQ(left.size(), 8u);
    // Key 999 goes to register 1 + 999 % 8 = 8 with the bytes 0xE7 and 0x03. Register 8 was first
    // asked for by key 7, after the other seven, so it keeps the last place.
    EXPECT_EQ(left.back(), (Load {8, std::uint8_t(999), 8, std::uint8_t(999 >> 8)}));
}

}  // namespace
}  // namespace quorvel
