#pragma once

#include "platform/serial/SerialDevice.h"

#include <QSet>
#include <utility>

namespace insa::test {

// A serial device for tests: send() delivers bytes as the port would (readyRead on the calling
// thread); ports named in `missing` cannot be opened.
class FakeSerialDevice : public serial::SerialDevice
{
public:
    QSet<QString> missing;
    serial::PortSettings opened; // the settings of the last successful open
    int opens = 0;

    bool open(const serial::PortSettings &settings, QString &error) override
    {
        if (missing.contains(settings.portName)) {
            error = QStringLiteral("No such file or directory");
            return false;
        }
        opened = settings;
        m_open = true;
        ++opens;
        return true;
    }
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    QByteArray readAll() override { return std::exchange(m_pending, {}); }

    // Bytes arriving from the reader (ignored while the port is closed).
    void send(const QByteArray &bytes)
    {
        if (!m_open)
            return;
        m_pending += bytes;
        Q_EMIT readyRead();
    }

private:
    bool m_open = false;
    QByteArray m_pending;
};

} // namespace insa::test
