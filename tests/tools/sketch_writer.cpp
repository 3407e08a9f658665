// The sketch output of a whole design, every frame at the design's interval,
// as the sketch format's writeDesign writes it: what the sketch test builds
// and runs.
//
// Usage: sketch_writer DESIGN.json      (the sketch on standard output)
#include "design/design_file_reader.h"
#include "design/display_design.h"
#include "design/played_frames.h"
#include "output/output_format.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

int main(int argc, char** argv)
{
    using namespace quorvel;
    if (argc != 2) {
        std::fputs("usage: sketch_writer DESIGN.json\n", stderr);
        return 1;
    }
    std::ifstream file(argv[1], std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    const DesignOrError loaded = LoadDesign(bytes.str());
    if (!file || !loaded.design) {
        std::fprintf(stderr, "sketch_writer: %s: %s\n", argv[1], file ? loaded.error.c_str() : "cannot read it");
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
    std::cout << FindOutputFormat("sketch")->writeDesign(PlayedFrames(design), design.layout);
    return std::cout.flush() ? 0 : 1;
}
