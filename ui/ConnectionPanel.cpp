/*
 * Runs the link between the design and the chips from a small box of widgets. connectTo chooses a
 * link by device path, opens it and hands it the start-up loads; after that setImage hands over
 * only differences. What ties them together is sent_, the base of those differences: it is set
 * whenever an image goes to the link and cleared on failure or disconnection, and while it is
 * empty setImage falls back to the whole sequence. Widget texts and enabled states come from the
 * link's state through showState.
 */
#include "ConnectionPanel.h"

#include "serial_bridge_link.h"
#include "spi_loads.h"
#include "spidev_link.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSerialPortInfo>

using quorvel::DisplayLink;

namespace {

// "/dev/spidev0.0" goes to the spidev link; whatever fails this test, such as "ttyACM0", is taken
// for a serial port.
bool IsSpidev(const QString& device) { return device.startsWith(QStringLiteral("/dev/spidev")); }

}  // namespace

ConnectionPanel::ConnectionPanel(QWidget* parent)
    : QGroupBox(parent)
    , devices_(new QComboBox(this))
    , refresh_(new QPushButton(this))
    , connect_(new QPushButton(this))
    , state_(new QLabel(this))
    , everyChange_(new QCheckBox(this))
    , send_(new QPushButton(this))
{
    setObjectName(QStringLiteral("ConnectionBox"));
    devices_->setObjectName(QStringLiteral("DeviceCombo"));
    devices_->setEditable(true);  // a port the list does not know can be typed
    refresh_->setObjectName(QStringLiteral("RefreshDevicesButton"));
    connect_->setObjectName(QStringLiteral("ConnectButton"));
    state_->setObjectName(QStringLiteral("ConnectionStateLabel"));
    state_->setWordWrap(true);
    state_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    everyChange_->setObjectName(QStringLiteral("SendEveryChangeCheck"));
    everyChange_->setChecked(true);
    send_->setObjectName(QStringLiteral("SendButton"));

    auto* grid = new QGridLayout(this);
    grid->addWidget(devices_, 0, 0);
    grid->addWidget(refresh_, 0, 1);
    grid->addWidget(connect_, 1, 0, 1, 2);
    grid->addWidget(state_, 2, 0, 1, 2);
    grid->addWidget(everyChange_, 3, 0);
    grid->addWidget(send_, 3, 1);
    grid->setColumnStretch(0, 1);

    QObject::connect(refresh_, &QPushButton::clicked, this, &ConnectionPanel::refreshDevices);
    // The state is tested as well as the pointer, because a failed or closed link stays in link_.
    // A click then connects anew instead of disconnecting. showState labels the button by the same
    // test, so the two must change together.
    QObject::connect(connect_, &QPushButton::clicked, this, [this] {
        if (link_ && link_->CurrentState() != DisplayLink::State::closed &&
            link_->CurrentState() != DisplayLink::State::failed)
            disconnectLink();
        else
            connectTo(chosenDevice());
    });
    QObject::connect(send_, &QPushButton::clicked, this, &ConnectionPanel::sendAll);
    refreshDevices();
    retranslate();
}

void ConnectionPanel::retranslate()
{
    setTitle(tr("Подключение"));
    devices_->setToolTip(tr("Последовательный порт моста Arduino или устройство spidev "
                            "(/dev/spidevB.C на Raspberry Pi)"));
    refresh_->setText(tr("Обновить"));
    everyChange_->setText(tr("Отправлять при каждом изменении"));
    send_->setText(tr("Отправить"));
    send_->setToolTip(tr("Вся последовательность запуска ещё раз"));
    showState();
}

// Qt sends LanguageChange when a translator is installed or removed.
void ConnectionPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QGroupBox::changeEvent(event);
}

// Defined here, where DisplayLink is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
ConnectionPanel::~ConnectionPanel() = default;

// The entry "/dev/ttyACM0 — Arduino" gives its data, "/dev/ttyACM0"; a typed " ttyACM0 " matches
// no entry and gives "ttyACM0".
QString ConnectionPanel::chosenDevice() const
{
    // A listed entry by its path; a typed one as it stands.
    const int listed = devices_->findText(devices_->currentText());
    return listed >= 0 ? devices_->itemData(listed).toString() : devices_->currentText().trimmed();
}

void ConnectionPanel::refreshDevices()
{
    // Kept aside because clearing and refilling the box replaces its text. It is put back even
    // when the device is no longer listed, so a typed port survives a refresh.
    const QString current = devices_->currentText();
    devices_->clear();
    for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts()) {
        const QString about = port.description().isEmpty() ? port.manufacturer() : port.description();
        // The label may carry a description, but the item's data is the bare path that
        // chosenDevice returns.
        devices_->addItem(about.isEmpty() ? port.systemLocation() : QStringLiteral("%1 — %2").arg(port.systemLocation(), about),
                          port.systemLocation());
    }
    // Device nodes are neither plain files nor directories; QDir lists them only with the System
    // filter.
    const QStringList spidev = QDir(QStringLiteral("/dev")).entryList({QStringLiteral("spidev*")}, QDir::System);
    for (const QString& name : spidev)
        devices_->addItem(QStringLiteral("/dev/") + name, QStringLiteral("/dev/") + name);
    if (!current.isEmpty())
        devices_->setCurrentText(current);
}

void ConnectionPanel::connectTo(const QString& device)
{
    // The earlier link goes even if the new device is empty. This comes before the message below,
    // since disconnectLink ends in showState, which would overwrite it.
    disconnectLink();
    if (device.isEmpty()) {
        state_->setText(tr("Выберите порт или устройство."));
        return;
    }
    if (IsSpidev(device))
        link_ = std::make_unique<quorvel::SpidevLink>(device);
    else
        link_ = std::make_unique<quorvel::SerialBridgeLink>(device);
    // Connected before Open, so that a state change during opening is already seen.
    QObject::connect(link_.get(), &DisplayLink::StateChanged, this, [this] {
        // With sent_ empty the next setImage sends the whole start-up sequence rather than a
        // difference from an unknown state.
        if (link_ && link_->CurrentState() == DisplayLink::State::failed)
            sent_.clear();  // the chips may hold anything now
        showState();
    });
    link_->Open();
    sendAll();  // waits in the link until it is ready
    showState();
}

// Works without a link too: the state is cleared and shown all the same.
void ConnectionPanel::disconnectLink()
{
    if (link_)
        link_->Close();
    link_.reset();
    sent_.clear();
    showState();
}

// The image and layout are stored before any return, so that a later connection or a press of the
// send button has the newest design to send.
void ConnectionPanel::setImage(const quorvel::RegisterImage& image, const quorvel::DisplayLayout& layout)
{
    image_ = image;
    layout_ = layout;
    if (!link_ || !everyChange_->isChecked() || image_.empty())
        return;
    if (sent_.empty()) {
        sendAll();
        return;
    }
    // The difference is taken before sent_ moves on to the new image. sent_ records what was
    // handed to the link, not what has arrived.
    std::vector<quorvel::Load> loads = quorvel::ChangedLoads(sent_, image_, layout_);
    sent_ = image_;
    if (!loads.empty())
        link_->SendLoads(std::move(loads));
}

// Ignores the every-change box, so it serves both the button and a new connection. With no image
// yet it leaves sent_ empty, and the first setImage then starts the chips if the box is checked.
void ConnectionPanel::sendAll()
{
    if (!link_ || image_.empty())
        return;
    link_->SendLoads(quorvel::StartupLoads(image_, layout_));
    sent_ = image_;
}

// The device can be chosen only while no link is open. A failed link counts as not open, so the
// error text appears beside a button that offers to connect again.
void ConnectionPanel::showState()
{
    const bool open = link_ && link_->CurrentState() != DisplayLink::State::closed &&
                      link_->CurrentState() != DisplayLink::State::failed;
    connect_->setText(open ? tr("Отключить") : tr("Подключить"));
    devices_->setEnabled(!open);
    refresh_->setEnabled(!open);
    send_->setEnabled(open);
    if (!link_) {
        state_->setText(tr("Не подключено."));
        return;
    }
    switch (link_->CurrentState()) {
    case DisplayLink::State::closed:
        state_->setText(tr("Не подключено."));
        break;
    case DisplayLink::State::opening:
        state_->setText(tr("Подключение к %1…").arg(link_->Device()));
        break;
    case DisplayLink::State::ready:
        state_->setText(tr("Подключено: %1.").arg(link_->Device()));
        break;
    case DisplayLink::State::sending:
        state_->setText(tr("Подключено: %1, отправка…").arg(link_->Device()));
        break;
    case DisplayLink::State::failed:
        state_->setText(tr("Ошибка: %1").arg(link_->LastError()));
        break;
    }
}
