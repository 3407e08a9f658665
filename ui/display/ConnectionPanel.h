// «Подключение»: the display window's live preview on real chips, through
// the serial bridge or a Linux spidev device. The panel shows the devices
// and the link's state; what the chips get is the LivePreview's to decide.
//
//   device list ─ «Подключить»/«Отключить» ─▶ LivePreview::Connect / Disconnect
//   «при каждом изменении»                 ─▶ LivePreview::SetSendEveryChange
//   «Отправить»                            ─▶ LivePreview::SendAll
//   LivePreview::StateChanged ─▶ the state line, the buttons
#pragma once

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace quorvel {
class DisplayLink;
class LivePreview;
}

class ConnectionPanel : public QGroupBox
{
    Q_OBJECT

public:
    // `preview` outlives the panel.
    explicit ConnectionPanel(quorvel::LivePreview& preview, QWidget* parent = nullptr);
    ~ConnectionPanel() override;

    // The serial ports and spidev devices of this machine, as listed.
    void refreshDevices();
    // Connects to a port ("ttyACM0", "/dev/ttyUSB0") or a spidev device
    // ("/dev/spidev0.0"), dropping any earlier link.
    void connectTo(const QString& device);
    void disconnectLink();

    const quorvel::DisplayLink* link() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    QString chosenDevice() const;
    void showState();

    quorvel::LivePreview& preview_;

    QComboBox* devices_;
    QPushButton* refresh_;
    QPushButton* connect_;
    QLabel* state_;
    QCheckBox* everyChange_;
    QPushButton* send_;
};
