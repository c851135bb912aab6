#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

namespace insa::serial {

// How a serial port is set up: its name (a device such as "/dev/ttyUSB0"), speed and framing,
// no flow control, and the two modem lines the program drives.
struct PortSettings
{
    enum class Parity { None, Even, Odd };

    QString portName;
    qint32 baudRate = 19200;
    int dataBits = 8;
    Parity parity = Parity::None;
    int stopBits = 1;
    bool dtr = false;
    bool rts = false;
};

// A receive-only serial device: the real port, or a stand-in in tests. Received bytes are
// announced by readyRead() on the thread the device lives on.
class SerialDevice : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~SerialDevice() override;

    // Opens the port for reading with the settings; on failure returns false with the reason in
    // `error`. An open device is closed first.
    virtual bool open(const PortSettings &settings, QString &error) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Everything received and not read yet.
    virtual QByteArray readAll() = 0;

Q_SIGNALS:
    void readyRead();
};

} // namespace insa::serial
