#pragma once

#include "platform/serial/SerialDevice.h"

#include <QSerialPort>

namespace insa::serial {

// The serial port of the workstation through QSerialPort.
class QtSerialDevice : public SerialDevice
{
    Q_OBJECT
public:
    explicit QtSerialDevice(QObject *parent = nullptr);

    bool open(const PortSettings &settings, QString &error) override;
    void close() override;
    bool isOpen() const override;
    QByteArray readAll() override;

private:
    QSerialPort m_port;
};

} // namespace insa::serial
