// A display link through a Linux SPI device, /dev/spidevB.C, for a tool
// that runs on the board the chips hang on (a Raspberry Pi's SPI0: B = 0,
// C = the chip-select line).
//
//   Open: open(2) -> SPI mode 0, 8 bits per word, the clock -> ready
//         EACCES -> a message naming the device and the spi group
//   Transmit: one SPI_IOC_MESSAGE of one transfer per load, on the link's
//             own thread -> LoadDone, or failed with the system's reason
//
// The Raspberry Pi's driver refuses 16 bits per word, so a driver's word
// goes out as two 8-bit words, address first, under one chip select.
#pragma once

#include <QThread>

#include <cstdint>

#include "display_link.h"

namespace quorvel {

class SpidevLink final : public DisplayLink
{
    Q_OBJECT

public:
    static constexpr std::uint32_t kDefaultClockHz = 1'000'000;
    // The drivers' fastest clock.
    static constexpr std::uint32_t kMaxClockHz = 10'000'000;

    // clockHz over kMaxClockHz is taken as kMaxClockHz.
    explicit SpidevLink(const QString& devicePath, std::uint32_t clockHz = kDefaultClockHz, QObject* parent = nullptr);
    ~SpidevLink() override;

    void Open() override;
    // Waits for a transfer on the way (at most about a millisecond) first.
    void Close() override;

signals:
    void TransferRequested(int fd, const quorvel::Load& load, std::uint32_t clockHz);

protected:
    void Transmit(const Load& load) override;

private:
    void OnTransferred(int error);
    void CloseDevice();
    void StartThread();

    std::uint32_t clockHz_;
    int fd_ = -1;
    QThread thread_;
};

}  // namespace quorvel
