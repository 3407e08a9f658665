// The module type of a matrix display, chosen from pictures of the module
// as it is seen from the front: each item draws its 8×8 LEDs with register
// 1's eight lit and its D7 ringed, so the user picks the one that lights
// as the board does.
//
//     ●○○○○○○○   fc16 (dr1cr0rr0): register 1 is the top row, D7 at its left
//     ●●●●●●●●
//     ○○○○○○○○   (● lit by register 1, the ringed one is D7)
//
// An item carries its type's name (display/module_type.h): the board's name
// where there is one, else dr?cr?rr?.
#pragma once

#include "display/module_type.h"

#include <QComboBox>
#include <QIcon>

#include <optional>

class ModuleTypeBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ModuleTypeBox(QWidget* parent = nullptr);

    std::optional<quorvel::ModuleType> type() const;
    // Selects it, sending no signal of its own beyond QComboBox's.
    void setType(quorvel::ModuleType type);

    // The picture of a module of that type, `side` pixels square.
    static QIcon picture(quorvel::ModuleType type, int side);
};
