// pbm: a matrix display's pixels as a plain (P1) bitmap, 1 a lit LED; what
// --pixels reads back.
#include "matrix/matrix_grid.h"
#include "matrix/netpbm.h"
#include "output/output_format.h"

namespace quorvel::formats {

namespace {

std::string Write(const RegisterImage& image, const DisplayLayout& layout)
{
    return WritePlainBitmap(ReadMatrix(image, layout));
}

}  // namespace

extern const OutputFormat pbm{
    .name = "pbm",
    .title = "PBM",
    .help = "a matrix display as a plain (P1) bitmap, 1 a lit LED",
    .aboutRussian = "Картинка матрицы: простой PBM (P1), 1 — светодиод горит",
    .aboutEnglish = "The matrix as a picture: a plain PBM (P1), 1 a lit LED",
    .listOrder = 80,
    .tabOrder = 80,
    .write = Write,
    .forMatrix = true,
};

}  // namespace quorvel::formats
