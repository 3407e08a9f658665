#include "matrix/library_settings.h"

namespace quorvel {

namespace {

// What each library calls a module type. Found by reading how each turns a
// pixel into a register bit: MD_MAX72XX's setPoint (MD_MAX72xx_pix.cpp),
// luma's max7219.preprocess and display (luma/led_matrix/device.py), and
// ESPHome's send64pixels (components/max7219digit/max7219digit.cpp).
struct TypeNames {
    ModuleType type;
    std::string_view mdMax72xx;  // after MD_MAX72XX::
    std::string_view lumaBlock;  // block_orientation; "" for none
    std::string_view esphomeRotate;  // rotate_chip
    bool esphomeFlipX;
};

constexpr TypeNames kTypeNames[] = {
    {{false, true, false}, "GENERIC_HW", "180", "270", false},
    {{true, false, false}, "FC16_HW", "90", "0", false},
    {{true, true, false}, "PAROLA_HW", "", "0", true},
    {{true, true, true}, "ICSTATION_HW", "-90", "180", false},
    {{false, false, false}, "DR0CR0RR0_HW", "", "90", true},
    {{false, false, true}, "DR0CR0RR1_HW", "0", "90", false},
    {{false, true, true}, "DR0CR1RR1_HW", "", "270", true},
    {{true, false, true}, "DR1CR0RR1_HW", "", "180", true},
};

// ESPHome's num_chips goes up to 255.
constexpr int kEsphomeMaxChips = 255;

// Whether every row of modules is chained from that end; a row of one
// module is chained from both.
bool EveryRowChainedFrom(const MatrixChain& chain, bool right)
{
    if (chain.modulesPerRow == 1)
        return true;
    if (chain.rows > 1 && chain.serpentine)
        return false;
    return chain.entersRight == right;
}

std::string PythonBool(bool value)
{
    return value ? "True" : "False";
}
std::string YamlBool(bool value)
{
    return value ? "true" : "false";
}

}  // namespace

std::vector<LibrarySetting> LibrarySettingsFor(const MatrixChain& chain)
{
    std::vector<LibrarySetting> settings;
    if (chain.modulesPerRow < 1 || chain.rows < 1)
        return settings;
    const TypeNames* names = nullptr;
    for (const TypeNames& entry : kTypeNames)
        if (entry.type == chain.type)
            names = &entry;
    const int modules = chain.modulesPerRow * chain.rows;
    const bool fromLeft = EveryRowChainedFrom(chain, false);
    const bool fromRight = EveryRowChainedFrom(chain, true);

    if (chain.rows == 1 && fromRight)
        settings.push_back({kMdMax72xx, "MD_MAX72XX::" + std::string(names->mdMax72xx)});

    // The reversed order only works on a single row.
    if (!names->lumaBlock.empty() && (fromLeft || chain.rows == 1)) {
        settings.push_back({kLumaLedMatrix,
                            "width=" + std::to_string(8 * chain.modulesPerRow)
                                + ", height=" + std::to_string(8 * chain.rows)
                                + ", block_orientation=" + std::string(names->lumaBlock)
                                + ", blocks_arranged_in_reverse_order=" + PythonBool(!fromLeft)});
    }

    if (chain.rows == 1 && modules <= kEsphomeMaxChips) {
        settings.push_back(
            {kEsphomeMax7219Digit,
             "num_chips: " + std::to_string(modules) + ", rotate_chip: " + std::string(names->esphomeRotate)
                 + ", reverse_enable: " + YamlBool(!fromRight) + ", flip_x: " + YamlBool(names->esphomeFlipX)});
    }
    return settings;
}

}  // namespace quorvel
