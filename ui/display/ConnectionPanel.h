// «Подключение»: the display window's live preview on real chips, through
// the serial bridge or a Linux spidev device. The panel shows the devices
// and the link's state; what the chips get is the LivePreview's to decide.
//
//   device list (a bridge's USB ports first: link/device_order.h; a line
//   when there is none) ─ «Подключить»/«Отключить» ─▶ LivePreview::Connect / Disconnect
//   «при каждом изменении»                 ─▶ LivePreview::SetSendEveryChange
//   «Отправить»                            ─▶ LivePreview::SendAll
//   LivePreview::StateChanged ─▶ the state line, the buttons
#pragma once

#include <QGroupBox>
#include <QList>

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

    // A device the list offers: its path, and what the system says it is.
    struct Device {
        QString path;
        QString about;
    };
    // The serial ports and spidev devices of this machine, in the list.
    void refreshDevices();
    // These devices in the list, in its order: USB serial ports first.
    void showDevices(QList<Device> devices);
    // The device list, with the keyboard's focus: where the user connects.
    void focusDevices();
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
    void showDeviceNote();

    quorvel::LivePreview& preview_;

    QComboBox* devices_;
    QPushButton* refresh_;
    QLabel* deviceNote_;  // no USB serial port listed: what to do
    QPushButton* connect_;
    QLabel* state_;
    QCheckBox* everyChange_;
    QPushButton* send_;
};
