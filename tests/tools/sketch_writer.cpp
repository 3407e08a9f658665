// A program format's output of a whole design, as its writeDesign writes
// it: what the sketch test builds and runs, and the MicroPython test runs.
// --times gives the frames times of their own, one a frame, in place of
// the design's interval; --flash prints, in place of the sketch, the bytes
// of flash it is counted to take (SketchFlashBytes).
//
// Usage: sketch_writer [--format=NAME] [--times=MS,MS,...] [--flash] DESIGN.json
//        (the sketch, or NAME's program, on standard output)
#include "design/design_file_reader.h"
#include "design/display_design.h"
#include "design/played_frames.h"
#include "output/output_format.h"
#include "output/sketch_flash.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    using namespace quorvel;
    std::string formatName = "sketch";
    std::vector<int> times;
    bool flash = false;
    const char* path = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--format=", 9) == 0) {
            formatName = argv[i] + 9;
        } else if (std::strncmp(argv[i], "--times=", 8) == 0) {
            std::istringstream list(argv[i] + 8);
            for (std::string time; std::getline(list, time, ',');)
                times.push_back(std::stoi(time));
        } else if (std::strcmp(argv[i], "--flash") == 0) {
            flash = true;
        } else if (!path) {
            path = argv[i];
        } else {
            path = nullptr;
            break;
        }
    }
    const OutputFormat* format = FindOutputFormat(formatName);
    if (!path || !format || !format->writeDesign) {
        std::fputs("usage: sketch_writer [--format=NAME] [--times=MS,MS,...] [--flash] DESIGN.json\n", stderr);
        return 1;
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    const DesignOrError loaded = LoadDesign(bytes.str());
    if (!file || !loaded.design) {
        std::fprintf(stderr, "sketch_writer: %s: %s\n", path, file ? loaded.error.c_str() : "cannot read it");
        return 1;
    }
    const DisplayDesign& design = *loaded.design;
    for (const Frame& frame : design.frames) {
        const ShownFrame shown = ShowFrame(design, frame);
        if (shown.problem || !shown.text.problems.empty()) {
            std::fprintf(stderr, "sketch_writer: the frame \"%s\" cannot be shown as it is\n", frame.text.c_str());
            return 2;
        }
    }
    std::vector<PlayedFrame> played = PlayedFrames(design);
    if (!times.empty() && times.size() != played.size()) {
        std::fprintf(stderr, "sketch_writer: %zu times for %zu frames\n", times.size(), played.size());
        return 1;
    }
    for (std::size_t i = 0; i < times.size(); ++i)
        played[i].milliseconds = times[i];
    if (flash)
        std::cout << SketchFlashBytes(played, design.layout).bytes << "\n";
    else
        std::cout << format->writeDesign(played, design.layout);
    return std::cout.flush() ? 0 : 1;
}
