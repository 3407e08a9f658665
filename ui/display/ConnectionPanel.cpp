/*
 * Builds a group box of controls over a LivePreview and mirrors the preview's state back into
 * them. Clicks go to the preview, and the panel redraws when StateChanged arrives, so it keeps no
 * connection state of its own. The device list runs from refreshDevices, which scans the machine,
 * through showDevices, which fills the combo box, to chosenDevice, which turns the visible text
 * back into a path for connectTo. Translated texts are set from retranslate, run by the
 * constructor and again on a language change.
 */
#include "ConnectionPanel.h"

#include "display_link.h"
#include "link/device_order.h"
#include "live_preview.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPortInfo>

using quorvel::DisplayLink;

ConnectionPanel::ConnectionPanel(quorvel::LivePreview& preview, QWidget* parent)
    : QGroupBox(parent)
    , preview_(preview)
    , devices_(new QComboBox(this))
    , refresh_(new QPushButton(this))
    , deviceNote_(new QLabel(this))
    , connect_(new QPushButton(this))
    , state_(new QLabel(this))
    , everyChange_(new QCheckBox(this))
    , send_(new QPushButton(this))
{
    setObjectName(QStringLiteral("ConnectionBox"));
    devices_->setObjectName(QStringLiteral("DeviceCombo"));
    devices_->setEditable(true);  // a port the list does not know can be typed
    refresh_->setObjectName(QStringLiteral("RefreshDevicesButton"));
    deviceNote_->setObjectName(QStringLiteral("DeviceNoteLabel"));
    deviceNote_->setWordWrap(true);
    connect_->setObjectName(QStringLiteral("ConnectButton"));
    state_->setObjectName(QStringLiteral("ConnectionStateLabel"));
    state_->setWordWrap(true);
    state_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    everyChange_->setObjectName(QStringLiteral("SendEveryChangeCheck"));
    // Set before toggled is connected below, so taking over the preview's setting does not send it
    // straight back to the preview.
    everyChange_->setChecked(preview_.SendsEveryChange());
    send_->setObjectName(QStringLiteral("SendButton"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(devices_, 0, 0);
    grid->addWidget(refresh_, 0, 1);
    grid->addWidget(deviceNote_, 1, 0, 1, 2);
    grid->addWidget(connect_, 2, 0, 1, 2);
    grid->addWidget(state_, 3, 0, 1, 2);
    grid->addWidget(everyChange_, 4, 0);
    grid->addWidget(send_, 4, 1);
    grid->setColumnStretch(0, 1);

    QObject::connect(refresh_, &QPushButton::clicked, this, &ConnectionPanel::refreshDevices);
    // One button does both jobs. The preview is asked at the moment of the click, so the action
    // does not depend on the caption.
    QObject::connect(connect_, &QPushButton::clicked, this, [this] {
        if (preview_.IsConnected())
            disconnectLink();
        else
            connectTo(chosenDevice());
    });
    QObject::connect(everyChange_, &QCheckBox::toggled, &preview_, &quorvel::LivePreview::SetSendEveryChange);
    QObject::connect(send_, &QPushButton::clicked, &preview_, &quorvel::LivePreview::SendAll);
    QObject::connect(&preview_, &quorvel::LivePreview::StateChanged, this, &ConnectionPanel::showState);
    // These two run last because they write into the widgets made above; retranslate also gives
    // the state line and the connect button their first texts.
    refreshDevices();
    retranslate();
}

// Fixed texts are set here. The note and the state line depend on the list and the link, so their
// own methods choose those texts again in the new language.
void ConnectionPanel::retranslate()
{
    setTitle(tr("Подключение"));
    devices_->setToolTip(tr("Последовательный порт моста Arduino или устройство spidev "
                            "(/dev/spidevB.C на Raspberry Pi)"));
    refresh_->setText(tr("Обновить"));
    everyChange_->setText(tr("Отправлять при каждом изменении"));
    send_->setText(tr("Отправить"));
    send_->setToolTip(tr("Вся последовательность запуска ещё раз"));
    // lineEdit() is non-null only because the constructor made the combo box editable first.
    devices_->lineEdit()->setPlaceholderText(tr("Нет устройств"));
    showDeviceNote();
    showState();
}

void ConnectionPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QGroupBox::changeEvent(event);
}

ConnectionPanel::~ConnectionPanel() = default;

const DisplayLink* ConnectionPanel::link() const { return preview_.Link(); }

QString ConnectionPanel::chosenDevice() const
{
    // A listed entry by its path; a typed one as it stands.
    const int listed = devices_->findText(devices_->currentText());
    // The visible text decides, not the current index, which can stay on an old entry while the
    // user types. "/dev/ttyUSB0 — Bridge" in the list gives "/dev/ttyUSB0"; an unlisted " ttyACM0
    // " gives "ttyACM0".
    return listed >= 0 ? devices_->itemData(listed).toString() : devices_->currentText().trimmed();
}

void ConnectionPanel::refreshDevices()
{
    QList<Device> devices;
    for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts())
        devices.append({port.systemLocation(), port.description().isEmpty() ? port.manufacturer() : port.description()});
    // QDir::System is needed because device nodes are neither regular files nor folders.
    const QStringList spidev = QDir(QStringLiteral("/dev")).entryList({QStringLiteral("spidev*")}, QDir::System);
    for (const QString& name : spidev)
        devices.append({QStringLiteral("/dev/") + name, QString()});
    showDevices(devices);
}

// Descriptions are kept by path in a hash because InListOrder takes and returns bare paths. If a
// path comes twice, the later description is used for both.
void ConnectionPanel::showDevices(QList<Device> devices)
{
    // Read before clear(), which also empties the edit field.
    const QString current = devices_->currentText();
    std::vector<std::string> paths;
    QHash<QString, QString> about;
    for (const Device& device : devices) {
        paths.push_back(device.path.toStdString());
        about.insert(device.path, device.about);
    }
    devices_->clear();
    for (const std::string& listed : quorvel::InListOrder(paths)) {
        const QString path = QString::fromStdString(listed);
        const QString what = about.value(path);
        devices_->addItem(what.isEmpty() ? path : QStringLiteral("%1 — %2").arg(path, what), path);
    }
    // Puts the user's choice or typed port back after a refill. With nothing to restore, the combo
    // box shows the first entry added.
    if (!current.isEmpty())
        devices_->setCurrentText(current);
    showDeviceNote();
}

void ConnectionPanel::showDeviceNote()
{
    bool usb = false;
    // The item data holds the bare path; the visible text may have a description after it.
    for (int i = 0; i < devices_->count(); ++i)
        usb = usb || quorvel::KindOfDevice(devices_->itemData(i).toString().toStdString()) == quorvel::DeviceKind::UsbSerial;
    deviceNote_->setVisible(!usb);
    deviceNote_->setText(devices_->count() == 0
                             ? tr("Устройств не найдено: подключите Arduino с мостом по USB и нажмите «Обновить».")
                             : tr("USB-портов (ttyUSB, ttyACM) не найдено: подключите Arduino с мостом и нажмите "
                                  "«Обновить»."));
}

void ConnectionPanel::focusDevices()
{
    devices_->setFocus(Qt::OtherFocusReason);
}

void ConnectionPanel::connectTo(const QString& device)
{
    if (device.isEmpty()) {
        preview_.Disconnect();
        // Written after Disconnect, because a state change reported during that call runs
        // showState, which would replace this hint.
        state_->setText(tr("Выберите порт или устройство."));
        return;
    }
    preview_.Connect(device);
}

void ConnectionPanel::disconnectLink() { preview_.Disconnect(); }

// Buttons follow IsConnected, while the state line follows the link's own finer state. The device
// list is locked while connected, so the port shown stays the one in use.
void ConnectionPanel::showState()
{
    const DisplayLink* link = preview_.Link();
    const bool open = preview_.IsConnected();
    connect_->setText(open ? tr("Отключить") : tr("Подключить"));
    devices_->setEnabled(!open);
    refresh_->setEnabled(!open);
    send_->setEnabled(open);
    // No link object exists to ask. The controls are already updated above, so this early return
    // leaves only the text to set.
    if (!link) {
        state_->setText(tr("Не подключено."));
        return;
    }
    switch (link->CurrentState()) {
    case DisplayLink::State::Closed:
        state_->setText(tr("Не подключено."));
        break;
    case DisplayLink::State::Opening:
        state_->setText(tr("Подключение к %1…").arg(link->Device()));
        break;
    case DisplayLink::State::Ready:
        state_->setText(tr("Подключено: %1.").arg(link->Device()));
        break;
    case DisplayLink::State::Sending:
        state_->setText(tr("Подключено: %1, отправка…").arg(link->Device()));
        break;
    case DisplayLink::State::Failed:
        state_->setText(tr("Ошибка: %1").arg(link->LastError()));
        break;
    }
}
