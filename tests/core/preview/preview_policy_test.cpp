// What the preview policy hands the link, without a link: every load it
// hands over is written down, and the chips' simulator says what they hold
// afterwards.
#include "preview/preview_policy.h"
#include "max7219/max7219_chain.h"
#include "max7219/registers.h"
#include "preview/pending_loads.h"
#include "small_layout.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace quorvel {
namespace {

using Patterns = std::vector<std::uint8_t>;
using Registers = std::vector<int>;

// Segment patterns, no-decode order.
constexpr std::uint8_t k1 = 0x30, k2 = 0x6D, k3 = 0x79, k4 = 0x33, k5 = 0x5B, k6 = 0x5F, k7 = 0x70, k8 = 0x7F;
const Patterns kDigits = {k1, k2, k3, k4, k5, k6, k7, k8};

DisplayLayout Chain(int drivers, int digits, int intensity = 8)
{
    DisplayLayout layout = Small(drivers, digits);
    layout.intensity = intensity;
    return layout;
}

// Positions past the end of `patterns` stay blank.
RegisterImage ImageOf(const DisplayLayout& layout, Patterns patterns)
{
    patterns.resize(static_cast<std::size_t>(layout.Positions()), 0);
    return BuildImage(layout, patterns).image;
}

// The register each load writes (the first driver's word that is not a no-op).
Registers RegistersOf(const std::vector<Load>& loads)
{
    Registers registers;
    for (const Load& load : loads) {
        int address = -1;
        for (std::size_t i = 0; i + 1 < load.size() && address < 0; i += 2)
            if (load[i] != max7219::kNoOp)
                address = load[i];
        registers.push_back(address);
    }
    return registers;
}

// Display test off, scan limit, decode mode, intensity, the digits, shutdown off.
Registers StartUp(int digitRegisters)
{
    Registers registers = {max7219::kDisplayTest, max7219::kScanLimit, max7219::kDecodeMode, max7219::kIntensity};
    for (int k = 1; k <= digitRegisters; ++k)
        registers.push_back(k);
    registers.push_back(max7219::kShutdown);
    return registers;
}

// What freshly powered chips hold after `loads`.
RegisterImage ChipsAfter(const std::vector<Load>& loads, int drivers)
{
    Max7219Chain chain(drivers);
    for (const Load& load : loads)
        chain.Load(load);
    return chain.Chips();
}

// A front end whose link puts every load on the chips at once; it can fail
// while it takes them.
struct Preview {
    std::vector<Load> sent;
    bool failWhileTaking = false;
    PreviewPolicy policy {[this](std::vector<Load> loads) {
        if (failWhileTaking) {
            failWhileTaking = false;
            policy.LinkFailed();
            return;
        }
        for (Load& load : loads)
            sent.push_back(std::move(load));
    }};

    std::vector<Load> Since(std::size_t first) const
    {
        return {sent.begin() + static_cast<std::ptrdiff_t>(first), sent.end()};
    }
};

TEST(PreviewPolicy, AnOpenedLinkGetsTheWholeStartUpSequenceInOrder)
{
    const DisplayLayout layout = Chain(2, 4);
    const RegisterImage image = ImageOf(layout, kDigits);
    for (const bool imageFirst : {true, false}) {
        SCOPED_TRACE(imageFirst ? "image, then the link" : "the link, then the image");
        Preview preview;
        if (imageFirst) {
            preview.policy.SetImage(image, layout);
            preview.policy.SendAll();
            EXPECT_TRUE(preview.sent.empty()) << "no link yet";
        }
        preview.policy.LinkOpened();
        if (!imageFirst)
            preview.policy.SetImage(image, layout);
        EXPECT_EQ(RegistersOf(preview.sent), StartUp(4));
        EXPECT_EQ(ChipsAfter(preview.sent, 2), image);
    }
}

TEST(PreviewPolicy, ALaterImageSendsOnlyTheRegistersThatChanged)
{
    struct Case {
        const char* name;
        Patterns after;
        int intensity;
        Registers registers;
    };
    // 1 2 3 4 | 5 6 7 8: register 1 is the rightmost digit of each driver.
    const Case cases[] = {
        {"one digit", {k1, k2, k3, k4, k5, k6, k7, k2}, 8, {1}},
        {"the same digit of both drivers", {k1, k2, k3, k8, k5, k6, k7, k2}, 8, {1}},
        {"two digits of one driver", {k8, k2, k8, k4, k5, k6, k7, k8}, 8, {2, 4}},
        {"intensity", kDigits, 3, {max7219::kIntensity}},
        {"nothing", kDigits, 8, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DisplayLayout before = Chain(2, 4);
        Preview preview;
        preview.policy.SetImage(ImageOf(before, kDigits), before);
        preview.policy.LinkOpened();
        const std::size_t startUp = preview.sent.size();

        const DisplayLayout layout = Chain(2, 4, c.intensity);
        const RegisterImage image = ImageOf(layout, c.after);
        preview.policy.SetImage(image, layout);
        EXPECT_EQ(RegistersOf(preview.Since(startUp)), c.registers);
        EXPECT_EQ(ChipsAfter(preview.sent, 2), image);
    }
}

// After a failure or a close the chips may hold anything: once the link
// takes loads again, the next image goes whole, even where it matches what
// was sent before.
TEST(PreviewPolicy, ALostLinkGetsTheWholeSequenceWhenItTakesLoadsAgain)
{
    const DisplayLayout layout = Chain(2, 4);
    const RegisterImage image = ImageOf(layout, {k1, k2, k3, k4, k5, k6, k7, k1});
    for (const bool failed : {true, false}) {
        SCOPED_TRACE(failed ? "failed" : "closed");
        Preview preview;
        preview.policy.SetImage(ImageOf(layout, kDigits), layout);
        preview.policy.LinkOpened();
        const std::size_t startUp = preview.sent.size();

        if (failed)
            preview.policy.LinkFailed();
        else
            preview.policy.LinkClosed();
        preview.policy.SetImage(ImageOf(layout, {k8}), layout);
        preview.policy.SendAll();
        preview.policy.LinkReady();
        EXPECT_EQ(preview.sent.size(), startUp) << "nothing while lost, nor when ready until the next image";

        preview.policy.SetImage(image, layout);
        EXPECT_EQ(RegistersOf(preview.Since(startUp)), StartUp(4));
        EXPECT_EQ(ChipsAfter(preview.Since(startUp), 2), image);
    }
}

// A link that says it failed while it takes the loads: they never all
// reached the chips, so what goes next is whole again.
TEST(PreviewPolicy, ALinkThatFailsWhileTakingLoadsGetsTheWholeSequenceAfter)
{
    const DisplayLayout layout = Chain(2, 4);
    const RegisterImage image = ImageOf(layout, {k1, k2, k3, k4, k5, k6, k7, k1});
    for (const bool duringStartUp : {true, false}) {
        SCOPED_TRACE(duringStartUp ? "during the start-up sequence" : "during a change");
        Preview preview;
        preview.policy.SetImage(ImageOf(layout, kDigits), layout);
        preview.failWhileTaking = duringStartUp;
        preview.policy.LinkOpened();
        if (!duringStartUp) {
            preview.failWhileTaking = true;
            preview.policy.SetImage(ImageOf(layout, {k8}), layout);
        }
        const std::size_t before = preview.sent.size();

        preview.policy.LinkReady();
        preview.policy.SetImage(image, layout);
        EXPECT_EQ(RegistersOf(preview.Since(before)), StartUp(4));
        EXPECT_EQ(ChipsAfter(preview.Since(before), 2), image);
    }
}

TEST(PreviewPolicy, AnotherShapeOfChainSendsTheWholeSequence)
{
    struct Case {
        const char* name;
        int drivers;
        int digits;
        bool commonAnode;
    };
    const Case cases[] = {
        {"a longer chain", 3, 4, false},
        {"a shorter chain", 1, 4, false},
        // Registers the chips never got come into use.
        {"more digits per driver", 2, 6, false},
        {"common anode", 2, 4, true},
        {"fewer digits per driver", 2, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DisplayLayout before = Chain(2, 4);
        Preview preview;
        preview.policy.SetImage(ImageOf(before, kDigits), before);
        preview.policy.LinkOpened();
        const std::size_t startUp = preview.sent.size();

        DisplayLayout layout = Chain(c.drivers, c.digits);
        layout.commonAnode = c.commonAnode;
        const RegisterImage image = ImageOf(layout, kDigits);
        preview.policy.SetImage(image, layout);
        EXPECT_EQ(RegistersOf(preview.Since(startUp)), StartUp(layout.DigitRegisters()));
        EXPECT_EQ(ChipsAfter(preview.Since(startUp), c.drivers), image);
    }
}

TEST(PreviewPolicy, AnEmptyImageSendsNothing)
{
    const DisplayLayout layout = Chain(2, 4);
    Preview preview;
    preview.policy.LinkOpened();
    preview.policy.SetImage({}, layout);
    preview.policy.SendAll();
    EXPECT_TRUE(preview.sent.empty());

    const RegisterImage image = ImageOf(layout, kDigits);
    preview.policy.SetImage(image, layout);
    EXPECT_EQ(RegistersOf(preview.sent), StartUp(4));
    const std::size_t startUp = preview.sent.size();
    preview.policy.SetImage({}, layout);
    preview.policy.SendAll();
    EXPECT_EQ(preview.sent.size(), startUp);

    // The chips still hold the last image that could be put on them.
    const RegisterImage next = ImageOf(layout, {k1, k2, k3, k4, k5, k6, k7, k1});
    preview.policy.SetImage(next, layout);
    EXPECT_EQ(RegistersOf(preview.Since(startUp)), Registers {1});
    EXPECT_EQ(ChipsAfter(preview.sent, 2), next);
}

TEST(PreviewPolicy, WithEveryChangeOffNothingGoesUntilSendAll)
{
    const DisplayLayout layout = Chain(2, 4);
    Preview preview;
    EXPECT_TRUE(preview.policy.SendsEveryChange());
    preview.policy.SetImage(ImageOf(layout, kDigits), layout);
    preview.policy.LinkOpened();
    const std::size_t startUp = preview.sent.size();

    preview.policy.SetSendEveryChange(false);
    EXPECT_FALSE(preview.policy.SendsEveryChange());
    preview.policy.SetImage(ImageOf(layout, {k8}), layout);
    const RegisterImage edited = ImageOf(layout, {k8, k8});
    preview.policy.SetImage(edited, layout);
    EXPECT_EQ(preview.sent.size(), startUp);

    preview.policy.SendAll();
    EXPECT_EQ(RegistersOf(preview.Since(startUp)), StartUp(4));
    EXPECT_EQ(ChipsAfter(preview.sent, 2), edited);

    // Back on: the next change against what was sent last.
    preview.policy.SetSendEveryChange(true);
    const std::size_t sent = preview.sent.size();
    const RegisterImage next = ImageOf(layout, {k8, k8, k8});
    preview.policy.SetImage(next, layout);
    EXPECT_EQ(RegistersOf(preview.Since(sent)), Registers {2});
    EXPECT_EQ(ChipsAfter(preview.sent, 2), next);
}

// Typing while a slow link still holds the start-up sequence: what the
// policy hands over waits in the link's PendingLoads, and the chips get
// each register once, in start-up order, the newest value, shutdown off
// last, so the display never lights with a register not yet written.
TEST(PreviewPolicy, EditsDuringASlowStartUpKeepShutdownOffLast)
{
    struct Case {
        const char* name;
        int drivers;
        Patterns typed;
        Patterns after;
    };
    const Case cases[] = {
        {"one driver", 1, {k1, k2, k3, k8}, {k1, k2, k3, k7}},
        {"two drivers, a digit of each", 2, {k1, k2, k3, k8, k5, k6, k7, k8}, {k1, k2, k3, k7, k5, k6, k7, k7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DisplayLayout layout = Chain(c.drivers, 4);
        PendingLoads waiting;
        PreviewPolicy policy([&waiting](std::vector<Load> loads) { waiting.Add(std::move(loads)); });
        policy.SetImage(ImageOf(layout, kDigits), layout);
        policy.LinkOpened();
        policy.SetImage(ImageOf(layout, c.typed), layout);
        const RegisterImage image = ImageOf(layout, c.after);
        policy.SetImage(image, layout);

        std::vector<Load> delivered;
        while (!waiting.Empty())
            delivered.push_back(waiting.TakeFirst());
        EXPECT_EQ(RegistersOf(delivered), StartUp(4));
        EXPECT_EQ(ChipsAfter(delivered, c.drivers), image);
    }
}

}  // namespace
}  // namespace quorvel
