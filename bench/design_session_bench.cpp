// Big designs on the core's design session, toolkit-free: what an edit costs
// in processor time and what the undo history holds.
//
//   design_session_bench            the figures below
//   design_session_bench make FILE  writes the 16 MB design (3,900 frames
//                                   of 64 modules in a row, every pixel
//                                   drawn) for bench/run to read with
//                                   quorvel-segments and with Python's json
//
//   pixel_click_500_frames_cpu_ms   one pixel drawn on a frame of a 500-frame
//                                   design of 64 modules in 8 rows, random
//                                   pixels drawn on every frame: the edit and
//                                   the frame shown again
//   undo_1000_pixel_steps_mb        what 1,000 such steps keep
//   keystroke_10000_frames_cpu_ms   a key typed into a frame of a 10,000-frame
//                                   design of 64 modules of text
//   frame_images_10000_frames_ms    every frame's registers of that design,
//                                   made the first time, and again after a
//   frame_images_after_keystroke_ms keystroke (the session keeps them)
//   sketch_10000_frames_ms          the Arduino sketch of that design, made
//                                   once: what a shown Sketch tab would cost
//                                   per keystroke if it were made on each
//   open_16mb_design_ms             the 16 MB design read and opened
#include "BenchFigures.h"

#include "design/design_file_writer.h"
#include "design/design_session.h"
#include "design/played_frames.h"
#include "output/output_format.h"

#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <random>

namespace {

using namespace quorvel;

double CpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double WallMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

DisplayDesign Matrix64(std::size_t frames, int rows = 8)
{
    DisplayDesign design;
    design.layout = AsMatrix(design.layout, kFc16);
    design.layout.drivers = 64;
    design.layout.rows = rows;
    design.frames.assign(frames, Frame{});
    return design;
}

// Every frame with random pixels drawn: a third lit, a third dark, a third
// left to the text; or every pixel drawn.
DisplayDesign Drawn(std::size_t frames, bool everyPixel, int rows = 8)
{
    DisplayDesign design = Matrix64(frames, rows);
    const int width = 512 / rows;
    const int height = 8 * rows;
    std::mt19937 random(7);
    for (Frame& frame : design.frames) {
        frame.text = "Hi!";
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column) {
                const auto kind = random() % 3;
                if (everyPixel || kind != 2)
                    frame.customPixels.Set({row, column}, kind == 0);
            }
    }
    return design;
}

DesignSession::Label Label() { return std::make_shared<TextLabel>("edit"); }

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "make") == 0) {
        std::ofstream(argv[2], std::ios::binary) << SaveDesign(Drawn(3900, true, 1));
        return 0;
    }

    DesignSession session;
    {
        session.Reset(Drawn(500, false));
        session.SetCurrentFrame(250);
        std::vector<double> clicks;
        for (int i = 0; i < 1000; ++i) {
            const double start = CpuMs();
            session.DrawPixel({i % 64, (i * 7) % 64}, i % 2 == 0, Label());
            clicks.push_back(CpuMs() - start);
        }
        Report("pixel_click_500_frames_cpu_ms", Median(clicks));
        Report("undo_1000_pixel_steps_mb", static_cast<double>(session.HistoryBytes()) / (1 << 20));
    }
    {
        DisplayDesign text = Matrix64(10000);
        for (std::size_t i = 0; i < text.frames.size(); ++i)
            text.frames[i].text = "Frame " + std::to_string(i);
        session.Reset(std::move(text));
        session.SetCurrentFrame(5000);
        std::vector<double> keys;
        std::string typed = "Frame";
        for (int i = 0; i < 50; ++i) {
            typed += static_cast<char>('a' + i % 26);
            const double start = CpuMs();
            session.TypeText(typed, Label());
            keys.push_back(CpuMs() - start);
        }
        Report("keystroke_10000_frames_cpu_ms", Median(keys));
        const double start = WallMs();
        const std::vector<PlayedFrame> played = session.Played();
        const double shown = WallMs();
        const std::string sketch = FindOutputFormat("sketch")->writeDesign(played, session.Design().layout);
        Report("frame_images_10000_frames_ms", shown - start);
        session.TypeText(typed + "!", Label());
        const double again = WallMs();
        session.FrameImages();
        Report("frame_images_after_keystroke_ms", WallMs() - again);
        Report("sketch_10000_frames_ms", WallMs() - shown + 0 * static_cast<double>(sketch.size()));
    }
    {
        const std::string path = "/tmp/quorvel-bench-16mb.json";
        std::ofstream(path, std::ios::binary) << SaveDesign(Drawn(3900, true, 1));
        const double start = WallMs();
        if (const auto failure = session.Open(path)) {
            std::fprintf(stderr, "cannot open the 16 MB design: %s\n", failure->error.c_str());
            return 1;
        }
        Report("open_16mb_design_ms", WallMs() - start);
        std::remove(path.c_str());
    }
    return 0;
}
