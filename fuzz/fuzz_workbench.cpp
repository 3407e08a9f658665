// Any sequence of a user's acts on the workbench (typing, segments, strokes
// that may leave the display, tools, frames, layout, the player, the finder,
// the link, undo and redo): nothing breaks, and
//   - a notice that names frames names a range the design has;
//   - a stroke, however long, is one step;
//   - the player stops at every edit;
//   - undoing every step gives back the design it started from.
#include "FuzzCheck.h"
#include "workbench/workbench.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    Workbench bench;
    DisplayDesign start;
    if (input.ConsumeBool()) {
        start.layout = AsMatrix(start.layout, kFc16);
        start.layout.drivers = input.ConsumeIntegralInRange(1, 8);
        start.layout.rows = input.ConsumeIntegralInRange(1, 2);
    }
    bench.Reset(start);
    const DisplayDesign begun = bench.Design();
    bench.SetObserver([&](const WorkbenchChange& change) {
        if (change.Has(WorkbenchChange::Frames))
            FUZZ_CHECK(change.session.first + change.session.come <= bench.Design().frames.size());
    });
    const auto label = [] { return std::make_shared<TextLabel>("act"); };
    const auto pixel = [&] { return Pixel{input.ConsumeIntegralInRange(-2, 17), input.ConsumeIntegralInRange(-2, 65)}; };
    while (input.remaining_bytes() > 0) {
        const bool wasPlaying = bench.Playing();
        bool edit = true;
        switch (input.ConsumeIntegralInRange(0, 15)) {
        case 0: bench.TypeText(input.ConsumeRandomLengthString(12), label()); break;
        case 1: bench.DrawSegment(input.ConsumeIntegralInRange(-1, 70), input.ConsumeIntegralInRange(-1, 8), label()); break;
        case 2: {
            const std::size_t before = bench.Session().StepsDone();
            bench.BeginStroke(pixel(), input.ConsumeBool(), label());
            for (int moves = input.ConsumeIntegralInRange(0, 6); moves > 0; --moves)
                bench.StrokeTo(pixel());
            bench.EndStroke();
            // One step at most, unless the history was full and dropped its oldest.
            FUZZ_CHECK(bench.Session().StepsDone() <= before + 1);
            break;
        }
        case 3: bench.ApplyTool(static_cast<PictureTool>(input.ConsumeIntegralInRange(0, 7)), label()); break;
        case 4: bench.SetScrolling(input.ConsumeBool(), label()); break;
        case 5: bench.AddFrame(label()); break;
        case 6: bench.DeleteFrames({input.ConsumeIntegralInRange(-1, 6), input.ConsumeIntegralInRange(-1, 6)}, label()); break;
        case 7: bench.MoveFrames({input.ConsumeIntegralInRange(0, 6)}, input.ConsumeIntegralInRange(-2, 2), label()); break;
        case 8:
            bench.EditLayout([&](DisplayLayout& layout) { layout.drivers = input.ConsumeIntegralInRange(1, 8); }, label());
            break;
        case 9: bench.SetMatrix(input.ConsumeBool() ? std::optional<ModuleType>(kFc16) : std::nullopt, label()); break;
        case 10: bench.Undo(); break;
        case 11: bench.Redo(); break;
        case 12:
            edit = false;
            if (bench.CanPlay())
                bench.Play();
            bench.PlayNext();
            break;
        case 13:
            edit = false;
            bench.ShowFrame(input.ConsumeIntegralInRange(-1, 6));
            break;
        case 14:
            edit = false;
            switch (input.ConsumeIntegralInRange(0, 4)) {
            case 0: bench.LinkOpened(); break;
            case 1: bench.LinkReady(); break;
            case 2: bench.LinkFailed(); break;
            case 3: bench.NextLoad(); break;
            case 4: bench.SetSendEveryChange(input.ConsumeBool()); break;
            }
            break;
        case 15:
            edit = false;
            switch (input.ConsumeIntegralInRange(0, 3)) {
            case 0: bench.StartFinder(); break;
            case 1: bench.FinderPick(pixel()); break;
            case 2: bench.ApplyFinder(label()); break;
            case 3: bench.CloseFinder(); break;
            }
            break;
        }
        if (edit && wasPlaying)
            FUZZ_CHECK(!bench.Playing());
    }
    bench.CloseFinder();
    bench.Stop();
    // Every step kept undone: the design as it began, unless the history
    // dropped its oldest steps.
    if (bench.Session().HistorySize() < DesignSession::kUndoSteps &&
        bench.Session().HistoryBytes() < DesignSession::kUndoBytes / 2) {
        while (bench.Session().CanUndo())
            bench.Undo();
        FUZZ_CHECK(bench.Design() == begun);
    }
    return 0;
}
