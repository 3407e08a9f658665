// «Подключение»: the display window's live preview on real chips, through
// the serial bridge or a Linux spidev device.
//
//   device list ─ «Подключить» ─▶ DisplayLink::Open ─▶ the whole start-up sequence
//   every change of the design (setImage) ─▶ only the loads that changed
//                                           (when «при каждом изменении» is on)
//   «Отправить» ─▶ the whole start-up sequence again
//
// Nothing here waits for the link: it sends as fast as the link takes
// loads, and the link keeps only the newest of what waits.
#pragma once

#include "display_layout.h"
#include "register_image.h"

#include <QGroupBox>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace quorvel {
class DisplayLink;
}

class ConnectionPanel : public QGroupBox
{
    Q_OBJECT

public:
    explicit ConnectionPanel(QWidget* parent = nullptr);
    ~ConnectionPanel() override;

    // What the chips should show now.
    void setImage(const quorvel::RegisterImage& image, const quorvel::DisplayLayout& layout);

    // The serial ports and spidev devices of this machine, as listed.
    void refreshDevices();
    // Connects to a port ("ttyACM0", "/dev/ttyUSB0") or a spidev device
    // ("/dev/spidev0.0"), dropping any earlier link.
    void connectTo(const QString& device);
    void disconnectLink();

    const quorvel::DisplayLink* link() const { return link_.get(); }

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    QString chosenDevice() const;
    void sendAll();
    void showState();

    QComboBox* devices_;
    QPushButton* refresh_;
    QPushButton* connect_;
    QLabel* state_;
    QCheckBox* everyChange_;
    QPushButton* send_;

    std::unique_ptr<quorvel::DisplayLink> link_;
    quorvel::RegisterImage image_;
    quorvel::DisplayLayout layout_;
    quorvel::RegisterImage sent_;  // what the chips were last sent; empty: nothing yet
};
