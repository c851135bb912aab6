/*
 * Implements the serial device over QSerialPort: open() configures the port for reading, and the
 * port's readyRead signal is forwarded as the device's own, on which the owner collects the bytes
 * with readAll().
 */
#include "platform/serial/QtSerialDevice.h"

namespace insa::serial {

SerialDevice::~SerialDevice() = default;

QtSerialDevice::QtSerialDevice(QObject *parent)
    : SerialDevice(parent)
{
    connect(&m_port, &QSerialPort::readyRead, this, &SerialDevice::readyRead);
}

bool QtSerialDevice::open(const PortSettings &settings, QString &error)
{
    // Reopening starts from a closed port, since QSerialPort cannot be opened twice.
    close();
    m_port.setPortName(settings.portName);
    if (!m_port.open(QIODevice::ReadOnly)) {
        error = m_port.errorString();
        return false;
    }
    const QSerialPort::Parity parity = settings.parity == PortSettings::Parity::Even ? QSerialPort::EvenParity
        : settings.parity == PortSettings::Parity::Odd                               ? QSerialPort::OddParity
                                                                                     : QSerialPort::NoParity;
    // The framing is set on the open port, so each call reports whether the device took it; the
    // first refusal ends the chain. A stop-bit count other than 2 means one.
    const bool framed = m_port.setBaudRate(settings.baudRate)
        && m_port.setDataBits(QSerialPort::DataBits(settings.dataBits)) && m_port.setParity(parity)
        && m_port.setStopBits(settings.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop)
        && m_port.setFlowControl(QSerialPort::NoFlowControl);
    if (!framed) {
        // The text is read before close(), which resets it.
        error = m_port.errorString();
        m_port.close();
        return false;
    }
    // A device without modem lines (a pseudo terminal, some adapters) refuses these; the reader
    // works without them, so that is no failure.
    m_port.setDataTerminalReady(settings.dtr);
    m_port.setRequestToSend(settings.rts);
    m_port.clearError();
    return true;
}

void QtSerialDevice::close()
{
    if (m_port.isOpen())
        m_port.close();
}

bool QtSerialDevice::isOpen() const
{
    return m_port.isOpen();
}

QByteArray QtSerialDevice::readAll()
{
    return m_port.readAll();
}

} // namespace insa::serial
